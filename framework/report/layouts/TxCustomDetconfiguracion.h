#pragma once

#include "framework/records/TBaseClass.h"

namespace fw::report {

// One row of DETCONFIGURACION: a column of a stored layout, by its position in the layout.
class TxCustomDetconfiguracion : public fw::records::TBaseClass {
public:
    // The properties' positions, in the order of the description.
    struct P {
        enum { Idcontador, Idformcontador, Idformulario, Forgroup, Title, Total, Visible };
    };

    TxCustomDetconfiguracion() : TBaseClass(Description()) {}
    static const fw::records::TableDescription& Description();

    int idcontador() const { return integer(P::Idcontador); }
    void setIdcontador(int value) { setValue(P::Idcontador, value); }
    void setIdformcontador(int value) { setValue(P::Idformcontador, value); }
    void setIdformulario(const QString& value) { setValue(P::Idformulario, value); }
    bool forgroup() const { return boolean(P::Forgroup); }
    void setForgroup(bool value) { setValue(P::Forgroup, value); }
    QString title() const { return text(P::Title); }
    void setTitle(const QString& value) { setValue(P::Title, value); }
    QString total() const { return text(P::Total); }
    void setTotal(const QString& value) { setValue(P::Total, value); }
    bool visible() const { return boolean(P::Visible); }
    void setVisible(bool value) { setValue(P::Visible, value); }
};

}  // namespace fw::report
