/*
 * Turns exceptions into messages and, for record operations, into a retry, abort or fail decision.
 * One shared instance keeps the current record class name, a batch flag and the last lock warning.
 * SetRecordObject and ClearRecordObject bracket a record operation; with a name set outside a
 * batch, the user is asked Retry or Cancel instead of the text being handed back. Key violations
 * are replaced by descriptions looked up in dbo.DbError.
 */
#include "framework/records/TBDECtrlException.h"

#include "framework/db/SqlHelpers.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/messages/MessageStyle.h"
#include "framework/util/CarriageReturn.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::records {

namespace {

using fw::util::CR;

// Uppercase and zero-padded: 300 with 4 digits gives "012C"; a longer value is not cut.
QString hex(int value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// Framework errors give their own message; others give their what() text read in the local 8-bit
// encoding.
QString messageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const fw::Error*>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

fw::records::DataAction retryOrAbort(int answer) {
    return answer == fw::forms::MessageAnswer::Retry ? DataAction::Retry : DataAction::Abort;
}

}  // namespace

// A function-local static, so every caller shares the record name, batch flag and lock message.
TBDECtrlException& TBDECtrlException::instance() {
    static TBDECtrlException translator;
    return translator;
}

void TBDECtrlException::HandleException(const std::exception& error) {
    // An abort ends an operation whose message was shown already.
    if (dynamic_cast<const fw::AbortError*>(&error))
        return;
    if (const auto* engine = dynamic_cast<const fw::EngineError*>(&error)) {
        ShowEngineError(*engine);
        return;
    }
    fw::forms::ShowError(CleanMessage(messageOf(error)));
}

void TBDECtrlException::ShowEngineError(const fw::EngineError& error) {
    const QString header =
        m_recordClassName.isEmpty()
            ? u"Excepción General"_s + CR + CR
            : u"Excepción en Base de Datos: ["_s + m_recordClassName + QLatin1Char(']') + CR + CR;
    // Computed before the check below because NativeCodesText resets m_lockMessage and sets it for
    // native code 1222; in that case, only the warning is shown.
    const QString body = NativeCodesText(error) + CR + error.message();
    if (!m_lockMessage.isEmpty())
        fw::forms::ShowWarning(u"Atención"_s, m_lockMessage);
    else
        fw::forms::ShowError(header + body);
}

// Only the first bracketed part is cut, brackets included: "[X] Key" gives " Key", blank kept; an
// unclosed "[" stays.
QString TBDECtrlException::CleanMessage(const QString& message) {
    QString result = message;
    const qsizetype open = result.indexOf(QLatin1Char('['));
    if (open >= 0) {
        const qsizetype close = result.indexOf(QLatin1Char(']'), open);
        if (close >= 0)
            result.remove(open, close - open + 1);
    }
    if (result.contains(u"Access violation at"_s))
        return u"Operación no aplicable"_s;
    return result;
}

QString TBDECtrlException::ErrorCodeText(const fw::EngineErrorEntry& entry) {
    return u"CodigoErr: $"_s + hex(entry.code, 4) + u", "_s + u"Categoría: $"_s +
           hex(entry.category, 2) + u", "_s + u"SubCódigo: $"_s + hex(entry.subcode, 2) + CR;
}

QString TBDECtrlException::NativeCodesText(const fw::EngineError& error) {
    // Cleared on each call so that a lock warning never outlives the error that set it.
    m_lockMessage.clear();
    QStringList numbers;
    for (const fw::EngineErrorEntry& entry : error.entries()) {
        // Entries without a positive native code are skipped; if none are left, the text ends
        // right after the label.
        if (entry.nativeError <= 0)
            continue;
        numbers << QString::number(entry.nativeError);
        if (entry.nativeError == 1222)
            m_lockMessage =
                u"C1222: La operación no se pudo realizar porque los datos se están utilizando en "
                "este momento..."_s;
    }
    return u"Código SQLServer: "_s + numbers.join(u", "_s);
}

QString TBDECtrlException::ConstraintName(const QString& prefix, const QString& message) {
    // The capitalised prefix is found in an uppercased copy, and the name is cut from the original
    // text up to a blank, dot or quote: "constraint 'FK_A_B'." gives "FK_A_B".
    const qsizetype start = message.toUpper().indexOf(prefix);
    if (start < 0)
        return {};
    qsizetype end = start;
    while (end < message.size() && message[end] != u' ' && message[end] != u'.' &&
           message[end] != u'\'' && message[end] != u'"')
        ++end;
    const QString name = message.mid(start, end - start);
    // The pharmacy's texts know this key by its former name.
    if (name == u"FK_ALBARAN_FAMILIA")
        return u"FK_ALBARAN_IDPROVEE"_s;
    return name;
}

QString TBDECtrlException::ConstraintMessage(int operation, const fw::EngineError& error) {
    QString result;
    // A delete looks descriptions up under "D", and any other operation under "P".
    const QString code = operation == DeleteOperation ? u"D"_s : u"P"_s;
    const QList<fw::EngineErrorEntry>& entries = error.entries();
    // The first entry is skipped, and FK_ is looked for before PK_; an entry with no name or no
    // stored description adds nothing, and the descriptions found are joined by line breaks.
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const QString upper = entries[i].message.toUpper();
        QString name;
        if (upper.contains(u"FK_"_s))
            name = ConstraintName(u"FK_"_s, entries[i].message);
        else if (upper.contains(u"PK_"_s))
            name = ConstraintName(u"PK_"_s, entries[i].message);
        if (name.isEmpty())
            continue;
        const auto query = fw::db::OpenSQLOn(
            u"RERARAZ"_s, u"SELECT Descripcion FROM dbo.DbError"_s + CR + u" WHERE IdError = "_s +
                              fw::util::QuotedSQL(name) + CR + u"   AND IdOperacion = "_s +
                              fw::util::QuotedSQL(code));
        if (query->dataset().isEmpty())
            continue;
        if (!result.isEmpty())
            result += CR;
        result += query->dataset().value(u"Descripcion"_s).toString();
    }
    return result;
}

void TBDECtrlException::SetRecordObject(const QString& className, bool inBatch) {
    m_recordClassName = className;
    m_inBatch = inBatch;
}

void TBDECtrlException::ClearRecordObject() {
    m_recordClassName.clear();
    m_inBatch = false;
}

DataAction TBDECtrlException::HandleRecordError(int operation, const QString& context,
                                                const std::exception& error, QString& message) {
    // The user is asked only when a record class is set and the operation is outside a batch;
    // otherwise the text goes back through message with Fail.
    const bool mayAsk = !m_recordClassName.isEmpty() && !m_inBatch;
    if (const auto* engine = dynamic_cast<const fw::EngineError*>(&error)) {
        const QString text = ConstraintMessage(operation, *engine);
        if (!text.isEmpty()) {
            if (!mayAsk) {
                message = text;
                return DataAction::Fail;
            }
            return AskRetry(nullptr, operation, QString(), text);
        }
        const QString engineText = engine->message() + CR;
        const QString detail = NativeCodesText(*engine);
        // With no entries there is no code to show, so this also fails.
        if (!mayAsk || engine->entries().isEmpty()) {
            message = engineText;
            return DataAction::Fail;
        }
        return AskRetry(&engine->entries().first(), operation, detail, engineText);
    }
    if (const auto* database = dynamic_cast<const fw::DatabaseError*>(&error)) {
        // Always asks, whatever the record state: a context "ctx" gives "[ ctx ] EDatabaseError:"
        // and then the message.
        const QString text =
            u"[ %1 ] EDatabaseError:\r\n\r\n%2"_s.arg(context, database->message());
        return retryOrAbort(fw::forms::ShowMessageBox(
            text, u"EDatabaseError"_s,
            fw::forms::MessageStyle::IconWarning | fw::forms::MessageStyle::RetryCancel));
    }
    // Not a database error: nothing to retry, the error goes on as it is.
    message = messageOf(error);
    return DataAction::Fail;
}

DataAction TBDECtrlException::AskRetry(const fw::EngineErrorEntry* entry, int /*operation*/,
                                       const QString& detail, const QString& message) {
    QString text = message;
    if (entry) {
        // The hex code is right-aligned in four places with blanks (0x2C gives "$  2C"), followed
        // by the class name, a blank line, the native codes, the code line and the engine text.
        text = u"[ $%1,%2 ] EDBEngineError: \r\n\r\n%3"_s
                   .arg(QString::number(entry->code, 16).toUpper(), 4)
                   .arg(m_recordClassName, detail + CR + ErrorCodeText(*entry) + CR + message);
    }
    return retryOrAbort(fw::forms::ShowMessageBox(
        text, u"Aviso"_s,
        fw::forms::MessageStyle::IconWarning | fw::forms::MessageStyle::RetryCancel));
}

}  // namespace fw::records
