#pragma once

#include "framework/records/TBaseCollection.h"
#include "tests/records/TxArticulo.h"

namespace test {

// The rows of ARTICULO.
class TxArticulos : public fw::records::TBaseCollection {
public:
    TxArticulos() : TBaseCollection(QStringLiteral("TxArticulos")) {}

    TxArticulo& Articulo(qsizetype index) const { return static_cast<TxArticulo&>(Item(index)); }

protected:
    std::unique_ptr<fw::records::TBaseClass> CreateItem() const override {
        return std::make_unique<TxArticulo>();
    }
};

}  // namespace test
