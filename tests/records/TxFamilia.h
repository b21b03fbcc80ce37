#pragma once

#include "framework/records/TBaseClass.h"

namespace test {

// A second table class, reached from an article as its aggregate property "Familia".
class TxFamilia : public fw::records::TBaseClass {
public:
    enum Property { IdFamilia, Nombre };

    TxFamilia() : TBaseClass(Description()) {}
    static const fw::records::TableDescription& Description();

    int idFamilia() const { return integer(IdFamilia); }
    void setIdFamilia(int value) { setValue(IdFamilia, value); }
    QString nombre() const { return text(Nombre); }
    void setNombre(const QString& value) { setValue(Nombre, value); }
};

}  // namespace test
