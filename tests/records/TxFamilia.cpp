/*
 * Builds the family table description once, as a function-local static with a key integer and a
 * text name, returned by reference.
 */
#include "tests/records/TxFamilia.h"

using namespace Qt::StringLiterals;
using namespace fw::records;

namespace test {

const TableDescription& TxFamilia::Description() {
    static const TableDescription description{
        u"TxFamilia"_s,
        8200,
        {
            {u"IdFamilia"_s, PropertyType::Integer, Stored | Key},
            {u"Nombre"_s, PropertyType::Text},
        }};
    return description;
}

}  // namespace test
