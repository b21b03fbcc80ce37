/*
 * Gives typed access to a CONFIGURACION row over the generic record base. Each getter and setter
 * reads or writes the property at its position in P, which is its position in Description. Load by
 * number and key fetches the row through LoadKeys, with the values given in the key order of the
 * description.
 */
#pragma once

#include "framework/records/TBaseClass.h"

namespace fw::report {

// One row of CONFIGURACION: a stored report layout of a grid, numbered over the whole table.
class TxCustomConfiguracion : public fw::records::TBaseClass {
public:
    // The properties' positions, in the order of the description.
    struct P {
        // Adding or moving a property in Description needs the same change here, or every accessor
        // after it reads its neighbour.
        enum {
            Idformcontador,
            Idformulario,
            Auxiliar,
            Descripcion,
            Fecha,
            Fechamanual,
            Orientacion,
            Titulo,
            Titulomanual
        };
    };

    TxCustomConfiguracion() : TBaseClass(Description()) {}
    static const fw::records::TableDescription& Description();

    using TBaseClass::Load;
    // The using declaration keeps the base class's other Load overloads visible beside this one.
    bool Load(int number, const QString& key) { return LoadKeys({number, key}); }

    int Idformcontador() const { return integer(P::Idformcontador); }
    void setIdformcontador(int value) { setValue(P::Idformcontador, value); }
    QString Idformulario() const { return text(P::Idformulario); }
    void setIdformulario(const QString& value) { setValue(P::Idformulario, value); }
    QString Descripcion() const { return text(P::Descripcion); }
    void setDescripcion(const QString& value) { setValue(P::Descripcion, value); }
    QString Fecha() const { return text(P::Fecha); }
    void setFecha(const QString& value) { setValue(P::Fecha, value); }
    QString Fechamanual() const { return text(P::Fechamanual); }
    void setFechamanual(const QString& value) { setValue(P::Fechamanual, value); }
    QString Orientacion() const { return text(P::Orientacion); }
    void setOrientacion(const QString& value) { setValue(P::Orientacion, value); }
    QString Titulo() const { return text(P::Titulo); }
    void setTitulo(const QString& value) { setValue(P::Titulo, value); }
    QString Titulomanual() const { return text(P::Titulomanual); }
    void setTitulomanual(const QString& value) { setValue(P::Titulomanual, value); }
};

}  // namespace fw::report
