/*
 * TCQuery keeps an SQL text as lines, the values of its parameters and the dataset of its last
 * open, and runs them against a database of the session looked up by name. setSQL keeps only the
 * first text as the original and trims the parameter map to the names still in the text;
 * SetFilterText starts again from that original, merges the filter through the clause model and
 * reopens. open always closes first, so display formats of numeric and date-time fields move from
 * the old dataset to the new one by position. ExecScript sends the text whole, or batch by batch
 * at "GO" lines, reporting progress through the session's script handlers.
 */
#include "framework/db/TCQuery.h"

#include "framework/db/Connections.h"
#include "framework/db/DatabaseSession.h"
#include "framework/db/GlobalDataBase.h"
#include "framework/db/ScriptProgress.h"
#include "framework/db/SqlTextLines.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/Errors.h"
#include "framework/util/TraceChannel.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

// The whole line is compared, letter case aside: "go" separates, while " GO" or "GO;" does not.
bool isBatchSeparator(const QString& line) {
    return line.compare(u"GO"_s, Qt::CaseInsensitive) == 0;
}

}  // namespace

TCQuery::TCQuery(QString databaseName) : m_databaseName(std::move(databaseName)) {}

void TCQuery::setSQL(const QStringList& lines) {
    // Later calls never replace the original, so SetFilterText can always go back to the first
    // text.
    if (m_originalSql.isEmpty())
        m_originalSql = lines;
    m_sql = lines;
    // With the check on, each name found keeps its old value, or gets an invalid QVariant when
    // new, and names no longer in the text are dropped; with it off the map ends empty.
    QVariantMap params;
    if (m_paramCheck) {
        for (const QString& name : parameterNames(lines))
            params[name] = m_params.value(name);
    }
    m_params = params;
}

// Looks for ":" followed by a letter or underscore, outside single-quoted literals; a doubled
// quote flips the flag twice and leaves it as it was. Each name is listed once, letter case aside,
// in order of first appearance: "a = :Id AND b = ':x' OR c = :id" gives only "Id".
QStringList TCQuery::parameterNames(const QStringList& lines) {
    QStringList names;
    const QString text = lines.join(fw::util::CR);
    bool inLiteral = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\''))
            inLiteral = !inLiteral;
        if (inLiteral || c != QLatin1Char(':') || i + 1 >= text.size())
            continue;
        if (!text[i + 1].isLetter() && text[i + 1] != QLatin1Char('_'))
            continue;
        qsizetype end = i + 1;
        while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == QLatin1Char('_')))
            ++end;
        const QString name = text.mid(i + 1, end - i - 1);
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
        // The loop's ++i then resumes at the first character after the name.
        i = end - 1;
    }
    return names;
}

void TCQuery::setSQL(const QString& text) {
    setSQL(SplitSqlLines(text));
}

QString TCQuery::sqlText() const {
    return m_sql.join(fw::util::CR);
}

Database& TCQuery::database() const {
    // A database missing from the session is connected once and looked up again; if either step
    // fails, DatabaseError names the database.
    const QString name = m_databaseName.isEmpty() ? GlobalDataBase().MainAlias : m_databaseName;
    DatabaseSession& session = DatabaseSession::instance();
    if (Database* database = session.findDatabase(name))
        return *database;
    if (ConnectNamedDatabase(name) == Connected) {
        if (Database* database = session.findDatabase(name))
            return *database;
    }
    throw DatabaseError(u"No hay conexión con la base de datos \"%1\"."_s.arg(name));
}

QString TCQuery::traceName() const {
    return m_objectName + QLatin1Char('(') + m_moduleName + QLatin1Char(')');
}

void TCQuery::open() {
    // Closing first saves the previous dataset's formats, so restoreDisplayFormats below can put
    // them on the new one.
    close();
    fw::util::TraceText(u"Query.Open_BEGIN: "_s + traceName());
    fw::util::TraceText(sqlText());
    // If select throws, the query stays closed, since close already ran and m_active is set only
    // afterwards.
    m_dataset = database().connection().select(sqlText(), m_params);
    m_active = true;
    restoreDisplayFormats();
    fw::util::TraceText(u"Query.Open_END: "_s + traceName());
}

void TCQuery::OpenCached() {
    try {
        open();
    } catch (const fw::Error&) {
        // Each line is traced with the prefix, then the same exception is rethrown unchanged.
        for (const QString& line : std::as_const(m_sql))
            fw::util::TraceText(u"Excepcion OpenCached."_s + line);
        throw;
    }
}

void TCQuery::close() {
    if (!m_active)
        return;
    saveDisplayFormats();
    m_dataset = Dataset();
    m_active = false;
}

void TCQuery::saveDisplayFormats() {
    const QList<Field>& fields = m_dataset.fields();
    // Only the first kKeptFormats fields that are numeric or date-time are saved, by position;
    // other slots keep what an earlier close left.
    for (int i = 0; i < fields.size() && i < kKeptFormats; ++i) {
        if (fields[i].isNumeric() || fields[i].isDateTime())
            m_savedFormats[size_t(i)] = fields[i].displayFormat;
    }
}

void TCQuery::restoreDisplayFormats() {
    QList<Field>& fields = m_dataset.fields();
    bool anySaved = false;
    // Formats go back by position, and only onto fields that are numeric or date-time in the new
    // dataset.
    for (int i = 0; i < fields.size() && i < kKeptFormats; ++i) {
        const QString& saved = m_savedFormats[size_t(i)];
        if (saved.isEmpty())
            continue;
        anySaved = true;
        if (fields[i].isNumeric() || fields[i].isDateTime())
            fields[i].displayFormat = saved;
    }
    // Once any slot held a format, the default below is skipped, even for date-time fields that
    // got none.
    if (anySaved)
        return;
    for (Field& field : fields) {
        if (field.isDateTime() && field.displayFormat.isEmpty())
            field.displayFormat = u"dd/mm/yyyy"_s;
    }
}

void TCQuery::ParseClauses() {
    m_clauses.parse(m_sql);
}

void TCQuery::RebuildSQL() {
    m_sql = m_clauses.rebuild();
}

QString TCQuery::FirstFromTable() {
    ParseClauses();
    return m_clauses.firstFromTable();
}

// Starting from the original makes each filter replace the last; the reparse must come before the
// merge, and the rebuild before open.
void TCQuery::SetFilterText(const QString& filter) {
    m_sql = m_originalSql;
    ParseClauses();
    m_clauses.mergeFilter(filter);
    RebuildSQL();
    open();
}

void TCQuery::execute(const QString& sql) const {
    database().connection().execute(sql, m_params);
}

void TCQuery::traced(const QString& sql) const {
    fw::util::TraceText(u"ExecScript_BEGIN"_s);
    // Parameters are listed only when the text itself was traced and the map has entries.
    if (fw::util::TraceText(sql) && !m_params.isEmpty()) {
        fw::util::TraceText(u"Parámetros query anterior..."_s);
        for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
            fw::util::TraceText(u"Parámetro "_s + it.key() + u" = "_s + it.value().toString());
    }
    execute(sql);
    fw::util::TraceText(u"ExecScript_END"_s);
}

void TCQuery::ExecScript() {
    // Without any separator line the text runs as one statement and no progress handler is called.
    if (std::none_of(m_sql.cbegin(), m_sql.cend(), isBatchSeparator)) {
        traced(sqlText());
        return;
    }
    const ScriptProgressHandlers& progress = ScriptProgress();
    auto call = [](const auto& handler, auto&&... arguments) {
        if (handler)
            handler(arguments...);
    };
    // Closes whatever progress window is open when the script ends, also on error.
    struct EndProgress {
        const ScriptProgressHandlers& progress;
        // end runs for every script that has separators, even when start was never called.
        ~EndProgress() {
            if (progress.end)
                progress.end();
        }
    } endProgress{progress};

    int batches = 0;
    QString title;
    for (const QString& line : std::as_const(m_sql)) {
        if (line == u"GO"_s)
            ++batches;
        if (line.startsWith(u"/*$T="_s))
            title = line.mid(5).chopped(std::min<qsizetype>(2, line.size() - 5));
    }
    // Progress starts only with at least one counted batch and a non-empty title.
    if (batches > 0 && !title.isEmpty())
        call(progress.start, title, batches);

    QStringList batch;
    for (const QString& line : std::as_const(m_sql)) {
        if (line.startsWith(u"/*$M="_s) && progress.active && progress.active())
            call(progress.detail, line.mid(5).chopped(std::min<qsizetype>(2, line.size() - 5)));
        if (isBatchSeparator(line)) {
            // step is called for every separator, even when the batch before it is empty; blank
            // lines never enter a batch.
            call(progress.step);
            if (!batch.isEmpty())
                traced(batch.join(fw::util::CR));
            batch.clear();
        } else if (!line.isEmpty()) {
            batch << line;
        }
    }
    // Text after the last separator runs as a final batch with its own step.
    if (!batch.isEmpty()) {
        call(progress.step);
        traced(batch.join(fw::util::CR));
    }
}

}  // namespace fw::db
