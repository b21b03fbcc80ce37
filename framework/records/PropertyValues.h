#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "framework/records/TableDescription.h"

namespace fw::db {
class SqlDialect;
}

namespace fw::records {

// Conversions between a property's value and the texts and fields it meets. Values are held as
// int (integers and enumeration ordinals), QString, bool, double and QDateTime.

// The value a property has before anything is given to it; a date-time's is the zero date,
// 30/12/1899.
QVariant InitialValue(const PropertyColumn& property);
// Any value given to the property in the type the property holds.
QVariant NormalizedValue(const PropertyColumn& property, const QVariant& value);
// A field of a result set; NULL gives the initial value, date-times written as ISO text are read.
QVariant ValueFromField(const PropertyColumn& property, const QVariant& field);

// Integers in decimal, enumerations by name, floats with the process's decimal separator,
// date-times as "dd/mm/yyyy hh:nn:ss", texts as they are.
QString PropertyText(const PropertyColumn& property, const QVariant& value);
// The reverse: integers 0 when not a number, floats 0 when empty, date-times the zero date when
// not a date; nothing for an enumeration name the property does not have.
std::optional<QVariant> PropertyFromText(const PropertyColumn& property, const QString& text);

// The value as an SQL literal of the dialect: numbers in decimal with ".", enumerations by
// ordinal, texts quoted.
QString PropertyLiteral(const PropertyColumn& property, const QVariant& value,
                        const fw::db::SqlDialect& dialect);

}  // namespace fw::records
