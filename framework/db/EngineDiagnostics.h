#pragma once

#include <QList>
#include <QString>

#include "framework/util/Errors.h"

class QSqlError;

namespace fw::db {

// The code of the engine's own entry, which heads every engine error: the category in the high
// byte and the subcode in the low one.
namespace EngineCode {
inline constexpr int KeyViolation = 0x2601;
inline constexpr int RequiredValue = 0x2604;
inline constexpr int ForeignKey = 0x2606;
inline constexpr int Locked = 0x2801;
inline constexpr int GeneralSql = 0x3303;
}  // namespace EngineCode

// Native numbers of the pharmacy server that the system tells apart.
namespace ServerCode {
inline constexpr int NullValue = 515;
inline constexpr int ReferenceConflict = 547;
inline constexpr int LockTimeout = 1222;
inline constexpr int DuplicateIndexKey = 2601;
inline constexpr int DuplicateKey = 2627;
}  // namespace ServerCode

// An engine error from the diagnostics of the server (or of the embedded engine standing in for
// it): the engine's own entry, chosen by the first native number it recognises, comes first;
// the message is the diagnostics' texts, one a line.
fw::EngineError MakeEngineError(const QList<fw::EngineErrorEntry>& diagnostics);

// The server's diagnostic records as the ODBC driver layer hands them over: every record's text
// joined by a blank into one text, each beginning with the driver's bracketed names, and the
// native numbers either of the last record alone or of every record, separated by ";". Records
// whose number is not given get 0.
QList<fw::EngineErrorEntry> ServerDiagnostics(const QString& text, const QString& nativeCodes);

// An error the server connection reported.
fw::EngineError ServerEngineError(const QSqlError& error);

}  // namespace fw::db
