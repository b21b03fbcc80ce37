/*
 * Describes the DETCONFIGURACION row once: the record name, the number 7900 and seven properties
 * in the order of the header's enum P. Idcontador, Idformcontador and Idformulario form the stored
 * key.
 */
#include "framework/report/layouts/TxCustomDetconfiguracion.h"

using namespace Qt::StringLiterals;

namespace fw::report {

const fw::records::TableDescription& TxCustomDetconfiguracion::Description() {
    using namespace fw::records;
    static const TableDescription description{
        u"TxDetconfiguracion"_s,
        7900,
        {{u"Idcontador"_s, PropertyType::Integer, Stored | Key},
         {u"Idformcontador"_s, PropertyType::Integer, Stored | Key},
         {u"Idformulario"_s, PropertyType::Text, Stored | Key},
         {u"Forgroup"_s, PropertyType::Boolean},
         {u"Title"_s, PropertyType::Text},
         {u"Total"_s, PropertyType::Text},
         {u"Visible"_s, PropertyType::Boolean}}};
    return description;
}

}  // namespace fw::report
