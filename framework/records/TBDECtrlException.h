#pragma once

#include <QString>
#include <exception>

#include "framework/util/Errors.h"

namespace fw::records {

// What a failed write of a record object does next.
enum class DataAction { Fail = 0, Abort = 1, Retry = 2 };

// Turns errors into messages for the user: engine errors get a header naming the record class
// at work, the server's error numbers and the engine's text; a lock conflict gets a plain
// warning; a violated constraint is told with the pharmacy's own text from dbo.DbError. One
// instance per process.
class TBDECtrlException {
public:
    // The write that failed: a delete or an insert/update.
    static constexpr int DeleteOperation = 1;
    static constexpr int PostOperation = 2;

    static TBDECtrlException& instance();

    // Shows any error that no window caught.
    void HandleException(const std::exception& error);
    void ShowEngineError(const fw::EngineError& error);
    static QString CleanMessage(const QString& message);
    static QString ErrorCodeText(const fw::EngineErrorEntry& entry);
    // "Código SQLServer: " and the native numbers; sets or clears the lock message.
    QString NativeCodesText(const fw::EngineError& error);
    const QString& lockMessage() const { return m_lockMessage; }
    static QString ConstraintName(const QString& prefix, const QString& message);
    // The pharmacy's texts for the constraints the error names; empty when it has none.
    QString ConstraintMessage(int operation, const fw::EngineError& error);

    // Record objects call these around their database operations; a record saved as part of a
    // collection's batch is never asked about.
    void SetRecordObject(const QString& className, bool inBatch);
    void ClearRecordObject();

    // Decides what a failed delete or insert/update does. For Fail, `message` is the text the
    // error is raised again with.
    DataAction HandleRecordError(int operation, const QString& context, const std::exception& error,
                                 QString& message);
    // Retry/Cancel in a box titled "Aviso": Retry or Abort.
    DataAction AskRetry(const fw::EngineErrorEntry* entry, int operation, const QString& detail,
                        const QString& message);

private:
    TBDECtrlException() = default;

    QString m_lockMessage;
    QString m_recordClassName;
    bool m_inBatch = false;
};

}  // namespace fw::records
