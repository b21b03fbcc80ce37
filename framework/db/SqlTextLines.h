#pragma once

#include <QString>
#include <QStringList>

namespace fw::db {

// The lines of an SQL text: cut at every line break (CR LF, LF or CR) that lies outside quoted
// literals and quoted names. A break inside a literal is part of the value, so it stays in its
// line as it was written, and a line "GO" inside a literal separates no batches. Comments are
// skipped, so an apostrophe in them opens no literal. The piece after the last break counts
// even when empty.
QStringList SplitSqlLines(const QString& text);

}  // namespace fw::db
