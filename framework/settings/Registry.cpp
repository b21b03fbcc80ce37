/*
 * Stores settings in one SQLite file per root. Keys form a tree in the keys table, each row
 * pointing at its parent, and values sit in vals under their key's id; both are looked up by
 * case-folded name. ensureOpen opens the hive lazily: read-only for reads, and again read-write on
 * the first write. openKey or openKeyReadOnly must then put a key id in m_key, which every value
 * method needs. Each write runs in a Transaction that rolls back on any early return or throw.
 */
#include "framework/settings/Registry.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "framework/util/Errors.h"
#include "framework/util/SettingsFolders.h"

using namespace Qt::StringLiterals;

namespace fw::util {

namespace {

// The root's row id, which the schema inserts as 1; findKey starts every walk there.
constexpr qint64 kRootKey = 1;
constexpr int kStringValue = 1;
constexpr int kIntegerValue = 2;
// Long enough for another process to finish its write; each write is a single short
// transaction.
constexpr int kBusyTimeoutMs = 5000;

// The rollback journal (not WAL) keeps a hive readable by users who cannot write its folder.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY,"
    " parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, folded TEXT NOT NULL);"
    "CREATE UNIQUE INDEX IF NOT EXISTS keys_by_parent ON keys(parent, folded);"
    "INSERT OR IGNORE INTO keys(id, parent, name, folded) VALUES(1, NULL, '', '');"
    "CREATE TABLE IF NOT EXISTS vals(key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, folded TEXT NOT NULL, kind INTEGER NOT NULL, data,"
    " PRIMARY KEY(key, folded));";

// Finalizes its statement when it goes out of scope. With a null database or a failed prepare it
// stays empty, and row() and run() then answer false, so a hive that is not open reads as holding
// nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (db && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
            m_statement.reset(statement);
    }
    bool prepared() const { return m_statement != nullptr; }
    Statement& bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // when bind returns.
        sqlite3_bind_text(m_statement.get(), index, utf8.constData(), int(utf8.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, qint64 number) {
        sqlite3_bind_int64(m_statement.get(), index, number);
        return *this;
    }
    // True when a row is there to read.
    bool row() { return prepared() && sqlite3_step(m_statement.get()) == SQLITE_ROW; }
    // True when the statement ran to its end.
    bool run() { return prepared() && sqlite3_step(m_statement.get()) == SQLITE_DONE; }
    qint64 integer(int column) const { return sqlite3_column_int64(m_statement.get(), column); }
    // SQLite converts an integer column to its decimal text, which is how readString answers
    // integer values; the length is read after that conversion.
    QString text(int column) const {
        const auto* data =
            reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_statement.get(), column));
    }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> m_statement;
};

// A write transaction, rolled back unless committed. IMMEDIATE takes the write lock at once,
// so two processes never both read and then fail to upgrade.
class Transaction {
public:
    // When BEGIN fails, for example because another process held the lock past the busy timeout,
    // the transaction stays inactive and commit() answers false.
    explicit Transaction(sqlite3* db) : m_db(db) {
        m_active = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (m_active)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool active() const { return m_active; }
    bool commit() {
        if (!m_active)
            return false;
        m_active = false;
        return sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* m_db;
    bool m_active = false;
};

// A repeated folded name changes only kind and data, so the name keeps the case of its first
// write: writing Color and then COLOR keeps Color.
constexpr const char* kUpsertValue =
    "INSERT INTO vals(key, name, folded, kind, data) VALUES(?, ?, ?, ?, ?)"
    " ON CONFLICT(key, folded) DO UPDATE SET kind = excluded.kind, data = excluded.data";

QStringList keyNames(const QString& path) {
    return path.split(u'\\', Qt::SkipEmptyParts);
}

QString folded(const QString& name) {
    return name.toCaseFolded();
}

QString rootFolder(RootKey root) {
    return root == RootKey::CurrentUser ? UserSettingsFolder() : MachineSettingsFolder();
}

QString hivePath(RootKey root) {
    switch (root) {
        case RootKey::CurrentUser:
            return QDir(UserSettingsFolder()).filePath(u"user.hive"_s);
        case RootKey::LocalMachine:
            return QDir(MachineSettingsFolder()).filePath(u"machine.hive"_s);
        case RootKey::Users:
            break;
    }
    return QDir(MachineSettingsFolder()).filePath(u"users.hive"_s);
}

// Tested with the effective user's rights, as the hive will be opened with them.
bool writable(const QString& path, int mode) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

// The user hive holds a stored password: only its owner may read it. The machine hives are
// read by every user.
bool createHiveFile(const QString& path, RootKey root) {
    // The mode applies only when the file is created, and the umask may narrow it. Without O_TRUNC
    // an existing hive is left untouched; SQLite opens the file itself later.
    const mode_t mode =
        root == RootKey::CurrentUser ? S_IRUSR | S_IWUSR : S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A user hive made by an older version, copied in or made under a loose umask may be open to
// others; it holds a stored password, so its folder and file are closed to them whenever it is
// opened. Only what the user owns is changed, and never through a link.
void keepUserHivePrivate(const QString& path) {
    const uid_t user = ::geteuid();
    struct stat info {};
    const QByteArray folder = QFile::encodeName(UserSettingsFolder());
    if (::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == user &&
        (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod(folder.constData(), S_IRWXU);
    // fstat on the descriptor opened with O_NOFOLLOW checks the same file that fchmod then
    // changes; a missing hive simply returns.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == user &&
        (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}

}  // namespace

void Registry::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

Registry::Registry(RootKey root) : m_root(root) {}

Registry::~Registry() = default;

// The folder needs write and search rights so the hive and SQLite's journal beside it can be
// created; an existing hive must also be readable and writable.
bool Registry::canWriteRoot(RootKey root) {
    const QString file = hivePath(root);
    if (!writable(rootFolder(root), W_OK | X_OK))
        return false;
    return !QFile::exists(file) || writable(file, W_OK | R_OK);
}

bool Registry::ensureOpen(bool forWriting) const {
    // A read-write handle also serves reads. Any other case opens a new handle, which replaces
    // m_db only on success, so a failed reopen for writing keeps the read-only handle.
    if (m_db && (m_dbWritable || !forWriting))
        return true;
    const QString path = hivePath(m_root);
    // Rights are tightened before every open, so a loose user hive is closed before SQLite reads
    // it.
    if (m_root == RootKey::CurrentUser)
        keepUserHivePrivate(path);
    // Only writing creates the hive; a read with no file opens nothing, and the reads then find
    // nothing.
    if (forWriting) {
        if (!canWriteRoot(m_root) || !createHiveFile(path, m_root))
            return false;
    } else if (!QFile::exists(path)) {
        return false;
    }
    sqlite3* handle = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                        forWriting ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, Closer> opened(handle);  // closed also when the open failed
    if (rc != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(opened.get(), kBusyTimeoutMs);
    // With foreign keys on for this connection, deleting a key cascades to its sub-keys and
    // values.
    sqlite3_exec(opened.get(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    if (forWriting) {
        // The schema runs only on a writable open, in its own transaction; IF NOT EXISTS and
        // INSERT OR IGNORE leave an existing hive unchanged.
        Transaction transaction(opened.get());
        if (!transaction.active() ||
            sqlite3_exec(opened.get(), kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
            !transaction.commit())
            return false;
    }
    m_db = std::move(opened);
    m_dbWritable = forWriting;
    return true;
}

// Walks from the root one name per level: for Soft, App it finds Soft under key 1, then App under
// Soft. An empty list answers the root; a missing level, or a hive without the schema, answers
// nullopt.
std::optional<qint64> Registry::findKey(const QStringList& names) const {
    Statement root(m_db.get(), "SELECT id FROM keys WHERE id = ?");
    if (!root.bind(1, kRootKey).row())
        return std::nullopt;
    qint64 id = kRootKey;
    for (const QString& name : names) {
        Statement child(m_db.get(), "SELECT id FROM keys WHERE parent = ? AND folded = ?");
        if (!child.bind(1, id).bind(2, folded(name)).row())
            return std::nullopt;
        id = child.integer(0);
    }
    return id;
}

bool Registry::openKey(const QString& path, bool canCreate) {
    // Closing first means a failure leaves no key open. The hive is opened for writing even
    // without canCreate, so a hive the user cannot write fails here.
    closeKey();
    if (!ensureOpen(true))
        return false;
    const QStringList names = keyNames(path);
    std::optional<qint64> id = findKey(names);
    if (!id && canCreate) {
        // The path is walked again under the write lock, since another process may have created
        // some levels after findKey: existing levels are reused and only missing ones inserted,
        // all or none.
        Transaction transaction(m_db.get());
        if (!transaction.active())
            return false;
        qint64 parent = kRootKey;
        for (const QString& name : names) {
            Statement child(m_db.get(), "SELECT id FROM keys WHERE parent = ? AND folded = ?");
            if (child.bind(1, parent).bind(2, folded(name)).row()) {
                parent = child.integer(0);
                continue;
            }
            Statement insert(m_db.get(), "INSERT INTO keys(parent, name, folded) VALUES(?, ?, ?)");
            if (!insert.bind(1, parent).bind(2, name).bind(3, folded(name)).run())
                return false;
            // The new row's id is the parent of the next level; after the loop it is the key's own
            // id.
            parent = sqlite3_last_insert_rowid(m_db.get());
        }
        if (!transaction.commit())
            return false;
        id = parent;
    }
    if (!id)
        return false;
    m_key = id;
    m_keyWritable = true;
    // Rebuilt from the split names, so \Soft\\App is kept as Soft\App, in the case it was asked
    // in.
    m_path = names.join(u'\\');
    return true;
}

bool Registry::openKeyReadOnly(const QString& path) {
    closeKey();
    const QStringList names = keyNames(path);
    std::optional<qint64> id;
    // Without a hive only the empty path opens, as the root; m_db then stays null and every value
    // lookup finds nothing.
    if (ensureOpen(false))
        id = findKey(names);
    else if (names.isEmpty())
        id = kRootKey;  // The root exists even before its hive file does.
    if (!id)
        return false;
    m_key = id;
    m_keyWritable = false;
    m_path = names.join(u'\\');
    return true;
}

void Registry::closeKey() {
    m_key.reset();
    m_keyWritable = false;
    m_path.clear();
}

bool Registry::keyExists(const QString& path) const {
    const QStringList names = keyNames(path);
    if (!ensureOpen(false))
        return names.isEmpty();
    return findKey(names).has_value();
}

bool Registry::valueExists(const QString& name) const {
    if (!m_key)
        return false;
    Statement query(m_db.get(), "SELECT 1 FROM vals WHERE key = ? AND folded = ?");
    return query.bind(1, *m_key).bind(2, folded(name)).row();
}

QString Registry::readString(const QString& name) const {
    if (!m_key)
        return {};
    Statement query(m_db.get(), "SELECT data FROM vals WHERE key = ? AND folded = ?");
    // Reads data whatever its kind; a missing value and an empty string both give an empty result.
    return query.bind(1, *m_key).bind(2, folded(name)).row() ? query.text(0) : QString();
}

bool Registry::readInteger(const QString& name, int& out) const {
    if (!m_key)
        return false;
    Statement query(m_db.get(), "SELECT kind, data FROM vals WHERE key = ? AND folded = ?");
    // The kind check keeps a string value such as 12 from being read as an integer.
    if (!query.bind(1, *m_key).bind(2, folded(name)).row() || query.integer(0) != kIntegerValue)
        return false;
    out = int(query.integer(1));
    return true;
}

int Registry::readInteger(const QString& name) const {
    int value = 0;
    if (!readInteger(name, value))
        throw RegistryError(u"Tipo de dato no válido para '%1'."_s.arg(name));
    return value;
}

void Registry::writeValue(const QString& name, int kind, const QString& text, int number) {
    // Strings go through writeStrings; only integers use the upsert below, bound as 64-bit
    // numbers.
    if (kind == kStringValue) {
        writeStrings({{name, text}});
        return;
    }
    const RegistryError failure(u"No se pudo guardar el valor '%1' en el registro."_s.arg(name));
    if (!m_key || !m_keyWritable || !ensureOpen(true))
        throw failure;
    Transaction transaction(m_db.get());
    Statement upsert(m_db.get(), kUpsertValue);
    upsert.bind(1, *m_key).bind(2, name).bind(3, folded(name)).bind(4, qint64(kind));
    upsert.bind(5, qint64(number));
    // Short-circuiting runs the upsert only inside an active transaction; a throw leaves the
    // Transaction to roll back.
    if (!transaction.active() || !upsert.run() || !transaction.commit())
        throw failure;
}

void Registry::writeStrings(const QList<std::pair<QString, QString>>& values) {
    // An empty list returns before any check, so it succeeds even with no key open.
    if (values.isEmpty())
        return;
    const RegistryError failure(
        u"No se pudo guardar el valor '%1' en el registro."_s.arg(values.first().first));
    if (!m_key || !m_keyWritable || !ensureOpen(true))
        throw failure;
    Transaction transaction(m_db.get());
    if (!transaction.active())
        throw failure;
    // A failing value throws with its own name and rolls everything back, so none is written; the
    // other failures name the first value.
    for (const auto& [name, text] : values) {
        Statement upsert(m_db.get(), kUpsertValue);
        upsert.bind(1, *m_key).bind(2, name).bind(3, folded(name)).bind(4, qint64(kStringValue));
        upsert.bind(5, text);
        if (!upsert.run())
            throw RegistryError(u"No se pudo guardar el valor '%1' en el registro."_s.arg(name));
    }
    if (!transaction.commit())
        throw failure;
}

void Registry::writeString(const QString& name, const QString& value) {
    writeValue(name, kStringValue, value, 0);
}

void Registry::writeInteger(const QString& name, int value) {
    writeValue(name, kIntegerValue, QString(), value);
}

bool Registry::deleteValue(const QString& name) {
    if (!m_key || !m_keyWritable || !ensureOpen(true))
        return false;
    Transaction transaction(m_db.get());
    Statement remove(m_db.get(), "DELETE FROM vals WHERE key = ? AND folded = ?");
    if (!transaction.active() || !remove.bind(1, *m_key).bind(2, folded(name)).run())
        return false;
    // sqlite3_changes counts the DELETE's rows and is read before COMMIT; a missing value answers
    // false after committing the empty transaction.
    const bool removed = sqlite3_changes(m_db.get()) > 0;
    return transaction.commit() && removed;
}

bool Registry::deleteKey(const QString& path) {
    const QStringList names = keyNames(path);
    if (names.isEmpty() || !ensureOpen(true))
        return false;
    Transaction transaction(m_db.get());
    if (!transaction.active())
        return false;
    // The lookup runs under the write lock, so the key cannot vanish before it is deleted; the
    // cascade removes its sub-keys and values.
    const std::optional<qint64> id = findKey(names);
    if (!id)
        return false;
    Statement remove(m_db.get(), "DELETE FROM keys WHERE id = ?");
    return remove.bind(1, *id).run() && transaction.commit();
}

QStringList Registry::subKeyNames() const {
    QStringList names;
    if (!m_key)
        return names;
    // Ordered by folded name, so the order ignores case while the names keep their stored case.
    Statement query(m_db.get(), "SELECT name FROM keys WHERE parent = ? ORDER BY folded");
    query.bind(1, *m_key);
    while (query.row())
        names.append(query.text(0));
    return names;
}

QString Registry::currentPath() const {
    return m_path;
}

}  // namespace fw::util
