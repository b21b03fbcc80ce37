#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fw::records {

// What a property holds. Booleans are the enumeration False/True.
enum class PropertyType { Integer, Text, Boolean, Float, DateTime, Enumeration, Aggregate };

// How a property takes part in the table's statements.
enum PropertyFlag : unsigned {
    NotStored = 0,      // held in memory only
    Stored = 1,         // a column of the table: loaded, inserted and updated
    Key = 2,            // part of the row's key: loads, updates and deletes name it
    Excluded = 4,       // read, never written (a column the server fills)
    WriteNullOnce = 8,  // written as NULL the next time only
};

// One property of a table class. `column` names the table column when it differs from the
// property (inserts and updates otherwise name the column by the upper-cased property name);
// enumerations list their value names in ordinal order.
struct PropertyColumn {
    QString property;
    PropertyType type = PropertyType::Integer;
    unsigned flags = Stored;
    QString column = {};
    QStringList enumNames = {};

    QString columnName() const { return column.isEmpty() ? property : column; }
};

// The whole description of a table class: its class name (which also gives the table name),
// the base of its property indexes and its properties in registration order, which is the
// column order of an insert. A table class keeps one as a function-local static and exposes
// each property through a position of its own enumeration, in the same order.
struct TableDescription {
    QString className;
    int tagBase = 0;
    std::vector<PropertyColumn> properties;
};

}  // namespace fw::records
