#pragma once

#include <QString>

namespace fw::records {

// One entry of a record object's property registry: how its property maps to the table.
struct TPropertyField {
    int propertyIndex = 0;  // the class's tag base + the property's position
    int position = 0;       // the property's position in the class's description
    QString columnName;
    bool stored = true;
    bool key = false;
    bool excluded = false;       // never written
    bool writeNullOnce = false;  // the next write gives NULL and clears it
};

}  // namespace fw::records
