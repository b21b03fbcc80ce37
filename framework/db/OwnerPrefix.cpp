/*
 * Removes the owner prefix from statement text by copying it one character at a time. While
 * copying it tracks whether it is inside a quoted literal, a quoted name or a bracketed name, and
 * drops the prefix only outside those.
 */
#include "framework/db/OwnerPrefix.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'@' || c == u'#';
}

}  // namespace

QString WithoutOwnerPrefix(const QString& sql) {
    static const QString owner = u"dbo."_s;
    // Returns early, without copying, when the prefix appears nowhere in the text.
    if (!sql.contains(owner, Qt::CaseInsensitive))
        return sql;
    QString result;
    result.reserve(sql.size());
    QChar closing;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Inside a quote, only the matching closing character ends it. A doubled quote closes and
        // reopens, so the text comes through unchanged.
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'\'' || c == u'"') {
            closing = c;
        } else if (c == u'[') {
            closing = u']';
        } else if ((i == 0 || !isNameCharacter(sql[i - 1])) &&
                   QStringView(sql).mid(i, owner.size()).compare(owner, Qt::CaseInsensitive) == 0) {
            // Skips the prefix; the loop's ++i moves past its last character. A prefix that
            // follows a name character, as in "xdbo.t", is kept.
            i += owner.size() - 1;
            continue;
        }
        result += c;
    }
    return result;
}

}  // namespace fw::db
