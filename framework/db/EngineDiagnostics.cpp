/*
 * Turns the server's diagnostic records into one engine error. ServerEngineError takes the
 * database text (or the driver text when that is empty) and the native codes from a QSqlError.
 * ServerDiagnostics splits them into one entry per record, each with its native number.
 * MakeEngineError then puts a built head entry before those records; the head's code comes from
 * the first native number it recognises and its message is a fixed Spanish text. The error's
 * message joins the records' own texts with the carriage return.
 */
#include "framework/db/EngineDiagnostics.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

#include "framework/util/CarriageReturn.h"

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

// Returns 0 for an unrecognised number, which the loop in MakeEngineError reads as false and
// skips. Both DuplicateKey and DuplicateIndexKey map to KeyViolation.
int engineCodeOf(int native) {
    switch (native) {
        case ServerCode::ReferenceConflict:
            return EngineCode::ForeignKey;
        case ServerCode::DuplicateKey:
        case ServerCode::DuplicateIndexKey:
            return EngineCode::KeyViolation;
        case ServerCode::NullValue:
            return EngineCode::RequiredValue;
        case ServerCode::LockTimeout:
            return EngineCode::Locked;
        default:
            return 0;
    }
}

// Any code without its own text, GeneralSql included, gets the general SQL text.
QString engineText(int code) {
    switch (code) {
        case EngineCode::KeyViolation:
            return u"Infracción de clave."_s;
        case EngineCode::RequiredValue:
            return u"Falta un valor obligatorio."_s;
        case EngineCode::ForeignKey:
            return u"Infracción de clave externa."_s;
        case EngineCode::Locked:
            return u"Registro bloqueado por otro usuario."_s;
        default:
            return u"Error general de SQL."_s;
    }
}

}  // namespace

fw::EngineError MakeEngineError(const QList<fw::EngineErrorEntry>& diagnostics) {
    int code = EngineCode::GeneralSql;
    for (const fw::EngineErrorEntry& diagnostic : diagnostics) {
        // Only the first record with a recognised number decides, even if a later one maps to
        // another code. With no records, or none recognised, the code stays GeneralSql.
        if (const int known = engineCodeOf(diagnostic.nativeError)) {
            code = known;
            break;
        }
    }
    fw::EngineErrorEntry head;
    head.code = code;
    // Splits the code by bytes, as the header describes: KeyViolation 0x2601 gives category 0x26
    // and subcode 0x01.
    head.category = code >> 8;
    head.subcode = code & 0xFF;
    head.message = engineText(code);

    // The head comes first, followed by every record unchanged and in its given order.
    QList<fw::EngineErrorEntry> entries{head};
    QStringList texts;
    for (const fw::EngineErrorEntry& diagnostic : diagnostics) {
        entries << diagnostic;
        texts << diagnostic.message;
    }
    // Only an empty list falls back to the head's text; records with empty texts are still joined
    // as they are.
    return fw::EngineError(texts.isEmpty() ? head.message : texts.join(fw::util::CR), entries);
}

QList<fw::EngineErrorEntry> ServerDiagnostics(const QString& text, const QString& nativeCodes) {
    // Newer driver layers add ", " and the records' states after the texts.
    static const QRegularExpression states(uR"(, [0-9A-Z]{5}(;[0-9A-Z]{5})*$)"_s);
    QString joined = text.trimmed();
    // Stripped only when several numbers were given. For example, "text, S0001;S0002" becomes
    // "text".
    if (nativeCodes.contains(QLatin1Char(';')))
        joined.remove(states);

    // Every record begins with the same bracketed driver names; a bracket inside a record's
    // text does not start a new one.
    static const QRegularExpression driverNames(uR"(^(\[[^\]]*\])+)"_s);
    QStringList texts;
    // The whole run of bracketed names at the very start, such as "[A][B]" from "[A][B]one
    // [A][B]two". With none, the text is a single record.
    const QString prefix = driverNames.match(joined).captured(0);
    if (prefix.isEmpty()) {
        texts << joined;
    } else {
        // A new record starts only where a blank is followed by the full prefix. For "[A]x [A]y",
        // the separator " [A]" is found at 4, giving "[A]x" and then "[A]y".
        const QString separator = QLatin1Char(' ') + prefix;
        qsizetype start = 0;
        for (qsizetype at = joined.indexOf(separator, prefix.size()); at >= 0;
             at = joined.indexOf(separator, start + prefix.size())) {
            texts << joined.mid(start, at - start);
            // Moves past the blank, so each later text begins with its prefix; the texts are
            // trimmed below.
            start = at + 1;
        }
        texts << joined.mid(start);
    }

    // SkipEmptyParts makes "547;;2627" two numbers, which then no longer line up one to one with
    // the records.
    const QStringList numbers = nativeCodes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QList<fw::EngineErrorEntry> entries;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        fw::EngineErrorEntry entry;
        entry.message = texts[i].trimmed();
        // With one number for several records, it is the last record's.
        const qsizetype numberIndex = numbers.size() == texts.size() ? i
                                      : i == texts.size() - 1        ? numbers.size() - 1
                                                                     : -1;
        if (numberIndex >= 0 && numberIndex < numbers.size())
            entry.nativeError = std::max(0, numbers[numberIndex].trimmed().toInt());
        entries << entry;
    }
    return entries;
}

fw::EngineError ServerEngineError(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return MakeEngineError(ServerDiagnostics(text, error.nativeErrorCode()));
}

}  // namespace fw::db
