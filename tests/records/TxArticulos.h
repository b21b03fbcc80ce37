/*
 * Collection of article rows. CreateItem makes each item a TxArticulo, which is why Articulo can
 * static_cast the base reference that Item returns.
 */
#pragma once

#include "framework/records/TBaseCollection.h"
#include "tests/records/TxArticulo.h"

namespace test {

using namespace Qt::StringLiterals;

// The rows of ARTICULO.
class TxArticulos : public fw::records::TBaseCollection {
public:
    TxArticulos() : TBaseCollection(u"TxArticulos"_s) {}

    TxArticulo& Articulo(qsizetype index) const { return static_cast<TxArticulo&>(Item(index)); }

protected:
    std::unique_ptr<fw::records::TBaseClass> CreateItem() const override {
        return std::make_unique<TxArticulo>();
    }
};

}  // namespace test
