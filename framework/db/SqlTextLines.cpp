#include "framework/db/SqlTextLines.h"

namespace fw::db {

namespace {

bool isLineBreak(QChar c) {
    return c == QChar(13) || c == QChar(10);
}

// The character that closes a quoted text opened by c, or a null character.
QChar closingQuote(QChar c) {
    switch (c.unicode()) {
        case u'\'':
        case u'"':
        case u'`':
            return c;
        case u'[':
            return QLatin1Char(']');
        default:
            return {};
    }
}

}  // namespace

QStringList SplitSqlLines(const QString& text) {
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    // A doubled quote inside a literal closes it and opens it again at once, which is all the
    // scan needs to know about escapes.
    QChar closing;
    bool lineComment = false;
    bool blockComment = false;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < size ? text[i + 1] : QChar();
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            continue;
        }
        if (isLineBreak(c)) {
            lines << text.mid(start, i - start);
            if (c == QChar(13) && next == QChar(10))
                ++i;
            start = i + 1;
            lineComment = false;
            continue;
        }
        if (lineComment)
            continue;
        if (blockComment) {
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                blockComment = false;
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            lineComment = true;
            ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            blockComment = true;
            ++i;
        } else {
            closing = closingQuote(c);
        }
    }
    lines << text.mid(start);
    return lines;
}

}  // namespace fw::db
