#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// What every fuzz target needs: its input as bytes or text, and a way to fail on a broken
// property so that libFuzzer keeps the input that broke it.
namespace fuzz {

QByteArrayView bytesOf(const uint8_t* data, size_t size);
// The input read as UTF-8; invalid sequences become U+FFFD.
QString textOf(const uint8_t* data, size_t size);
// Prints the property and aborts when it does not hold.
void require(bool holds, const char* property);
// A text literal as SQL writes it: in single quotes, each quote inside doubled.
QString quoted(const QString& value);
// The input cut into the pieces a structured target builds its statement from: tabs separate
// them, so a seed file stays readable.
QStringList piecesOf(const QString& text);

}  // namespace fuzz
