#pragma once

#include <memory>

#include "framework/records/TBaseClass.h"
#include "tests/records/TxFamilia.h"

namespace test {

// A row of the test table ARTICULO: one property of every kind the record objects know.
class TxArticulo : public fw::records::TBaseClass {
public:
    // In the order of Description().
    enum Property { IdArticulo, Descripcion, Precio, FechaAlta, Activo, Tipo, Modificado, Familia };
    enum class TipoArticulo { Normal, Especial, Veterinario };

    TxArticulo() : TBaseClass(Description()) {}
    static const fw::records::TableDescription& Description();

    int idArticulo() const { return integer(IdArticulo); }
    void setIdArticulo(int value) { setValue(IdArticulo, value); }
    QString descripcion() const { return text(Descripcion); }
    void setDescripcion(const QString& value) { setValue(Descripcion, value); }
    double precio() const { return floating(Precio); }
    void setPrecio(double value) { setValue(Precio, value); }
    QDateTime fechaAlta() const { return dateTime(FechaAlta); }
    void setFechaAlta(const QDateTime& value) { setValue(FechaAlta, value); }
    bool activo() const { return boolean(Activo); }
    void setActivo(bool value) { setValue(Activo, value); }
    TipoArticulo tipo() const { return TipoArticulo(enumeration(Tipo)); }
    void setTipo(TipoArticulo value) { setValue(Tipo, int(value)); }
    QString modificado() const { return text(Modificado); }

    using TBaseClass::Load;
    using TBaseClass::LoadForUpdate;
    bool Load(int id) { return LoadKeys({id}); }
    bool LoadForUpdate(int id) { return LoadKeysForUpdate({id}); }

    // The aggregate holds nothing until it is created.
    TxFamilia& CreateFamilia();

    // A price below zero is refused.
    void ValidateProperty(int propertyIndex) override;

private:
    std::unique_ptr<TxFamilia> m_familia;
};

}  // namespace test
