/*
 * Shared helpers for the benchmark programs. They keep a cache folder of demo databases, which the
 * external demo tool builds once and later runs reuse. They make list files repeated up to a
 * wanted number of lines, and run a child process, returning its first printed number, its output
 * and its peak resident memory. They also time a callable by wall clock and connect the
 * framework's database session to a demo folder. demoFolder and listOfLines first look for the
 * file they would produce, so only the first run pays for building it.
 */
#include "bench/BenchSupport.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/util/GlobalSettings.h"

using namespace Qt::StringLiterals;

// The whole parent environment is copied into each child that runChild starts, with the caller's
// extra entries appended after it.
extern char** environ;

namespace bench {

QString cacheFolder() {
    // QUORVIAL_BENCH_DIR overrides the default folder, and an empty value counts as unset. mkpath
    // runs on every call, so callers can write into the folder straight away.
    const QByteArray configured = qgetenv("QUORVIAL_BENCH_DIR");
    const QString folder =
        configured.isEmpty() ? u"/tmp/quorvial-bench"_s : QString::fromLocal8Bit(configured);
    QDir().mkpath(folder);
    return folder;
}

QString demoFolder(const QString& name, const QStringList& toolArguments) {
    const QString folder = QDir(cacheFolder()).filePath(name);
    // The presence of Korvella.db is the only test of a finished demo. If a build stopped before
    // writing it, that folder is built again.
    if (QFile::exists(QDir(folder).filePath(u"Korvella.db"_s)))
        return folder;
    std::fprintf(stderr, "making demo %s ...\n", qPrintable(folder));
    QProcess tool;
    // Forwarded channels send the tool's own messages to this process's terminal while it builds.
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QString::fromUtf8(MAKE_DEMO_DB), QStringList{u"--out"_s, folder} + toolArguments);
    // A timeout of -1 means no time limit. A crash or a non-zero exit ends the whole benchmark,
    // since no figure can be measured without the demo.
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0) {
        std::fprintf(stderr, "the demo tool failed\n");
        std::exit(1);
    }
    return folder;
}

QString largeDemoFolder() {
    return demoFolder(u"view-2m"_s,
                      {u"--sale-lines-per-year"_s, u"666667"_s, u"--receipt-lines-per-year"_s,
                       u"166667"_s, u"--years"_s, u"3"_s, u"--list-lines"_s, u"3000"_s});
}

QString listFileIn(const QString& folder) {
    return QDir(folder).filePath(u"Listado_Antibioticos_Veterinarios_ESVAC.csv"_s);
}

QString listOfLines(const QString& folder, int lines) {
    // 3000 returns the demo's own list unchanged, because that is the list size largeDemoFolder
    // asks the tool for.
    if (lines == 3000)
        return listFileIn(folder);
    const QString path = QDir(folder).filePath(u"lista-%1.csv"_s.arg(lines));
    if (QFile::exists(path))
        return path;
    QFile source(listFileIn(folder));
    source.open(QIODevice::ReadOnly);
    QList<QByteArray> all = source.readAll().split('\n');
    // The first two lines are kept as the heading. The remaining lines, with blank ones dropped,
    // are cycled: with 3,000 data lines and lines = 30000, line i is all[i % 3000], so each data
    // line appears ten times.
    QByteArray text = all.takeFirst() + '\n';
    text += all.takeFirst() + '\n';
    all.removeIf([](const QByteArray& line) { return line.trimmed().isEmpty(); });
    for (int i = 0; i < lines; ++i)
        text += all[i % all.size()] + '\n';
    QFile target(path);
    target.open(QIODevice::WriteOnly);
    target.write(text);
    return path;
}

ChildRun runChild(const QString& program, const QStringList& arguments,
                  const QStringList& environment) {
    // storage and envStorage own the bytes, and argv and envp only point into them. The storage
    // vectors are complete before any pointer is taken, so no reallocation moves the bytes, and
    // they live until posix_spawn has returned.
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& item : storage)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> envStorage;
    for (char** entry = environ; *entry; ++entry)
        envStorage.emplace_back(*entry);
    for (const QString& entry : environment)
        envStorage.push_back(entry.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& item : envStorage)
        envp.push_back(item.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    // If the pipe cannot be made, the result is a ChildRun of zeros and an empty output.
    if (pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, and the child closes its copy of the read
    // end.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that the read loop sees end of file once the child exits;
    // otherwise read would wait forever.
    close(pipeFds[1]);
    ChildRun run;
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    QByteArray output;
    char buffer[4096];
    ssize_t count = 0;
    // All output is read before wait4, so a child that writes more than the pipe can hold is not
    // left blocked on a write.
    while ((count = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, count);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 returns the child's resource usage; ru_maxrss is the peak resident set, counted in
    // kilobytes on Linux.
    wait4(pid, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    run.output = QString::fromLocal8Bit(output);
    // The child is expected to print its own seconds as its first line. If that line is not a
    // number, seconds is 0.
    run.seconds = run.output.section(QLatin1Char('\n'), 0, 0).toDouble();
    return run;
}

double wallSeconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    // nsecsElapsed is in nanoseconds, so dividing by 1e9 gives seconds.
    return double(timer.nsecsElapsed()) / 1e9;
}

void connectDemo(const QString& folder) {
    // The variable is set before reloadAliases, so the aliases are read from the demo folder.
    qputenv("KORVELLA_MACHINE_DIR", QFile::encodeName(folder));
    fw::util::ForceNumberAndDateSeparators();
    fw::db::DatabaseSession::instance().reloadAliases();
    // Any result other than Connected ends the benchmark with exit code 1.
    if (fw::db::ConnectAlias(u"RERARAZ"_s, u"sa"_s, QString(), false) != fw::db::Connected) {
        std::fprintf(stderr, "cannot connect to the demo in %s\n", qPrintable(folder));
        std::exit(1);
    }
}

}  // namespace bench
