/*
 * Describes the CONFIGURACION row once, in a function-local static: the record name, the number
 * 7800 and nine properties whose order must match the position enum P. Idformcontador and
 * Idformulario form the stored key, in that order.
 */
#include "framework/report/layouts/TxCustomConfiguracion.h"

using namespace Qt::StringLiterals;

namespace fw::report {

const fw::records::TableDescription& TxCustomConfiguracion::Description() {
    using fw::records::PropertyType;
    using namespace fw::records;
    static const TableDescription description{
        u"TxConfiguracion"_s,
        7800,
        {{u"Idformcontador"_s, PropertyType::Integer, Stored | Key},
         {u"Idformulario"_s, PropertyType::Text, Stored | Key},
         {u"Auxiliar"_s, PropertyType::Integer},
         {u"Descripcion"_s, PropertyType::Text},
         {u"Fecha"_s, PropertyType::Text},
         {u"Fechamanual"_s, PropertyType::Text},
         {u"Orientacion"_s, PropertyType::Text},
         {u"Titulo"_s, PropertyType::Text},
         {u"Titulomanual"_s, PropertyType::Text}}};
    return description;
}

}  // namespace fw::report
