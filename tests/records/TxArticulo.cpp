/*
 * Supplies the article test record's table description, built once as a function-local static and
 * returned by reference, plus creation of its family aggregate and a price check run per property.
 */
#include "tests/records/TxArticulo.h"

#include "framework/records/RecordErrors.h"

using namespace Qt::StringLiterals;
using namespace fw::records;

namespace test {

const TableDescription& TxArticulo::Description() {
    static const TableDescription description{
        u"TxArticulo"_s,
        8100,
        {
            {u"IdArticulo"_s, PropertyType::Integer, Stored | Key},
            {u"Descripcion"_s, PropertyType::Text},
            {u"Precio"_s, PropertyType::Float},
            {u"FechaAlta"_s, PropertyType::DateTime},
            {u"Activo"_s, PropertyType::Boolean},
            {u"Tipo"_s,
             PropertyType::Enumeration,
             Stored,
             {},
             {u"taNormal"_s, u"taEspecial"_s, u"taVeterinario"_s}},
            {u"Modificado"_s, PropertyType::Text, Stored | Excluded, u"FechaModificacion"_s},
            {u"Familia"_s, PropertyType::Aggregate, NotStored},
        }};
    return description;
}

// Each call replaces the previous family object, which the unique_ptr then deletes. The article
// keeps ownership, and the base class gets the raw pointer.
TxFamilia& TxArticulo::CreateFamilia() {
    m_familia = std::make_unique<TxFamilia>();
    setAggregate(Familia, m_familia.get());
    return *m_familia;
}

void TxArticulo::ValidateProperty(int propertyIndex) {
    // propertyIndex arrives offset by the description's tagBase, so Precio is matched as tagBase
    // plus its enum position 2. Every other property passes unchecked.
    if (propertyIndex == Description().tagBase + Precio && precio() < 0)
        throw ECheckError(u"El precio no puede ser negativo"_s);
}

}  // namespace test
