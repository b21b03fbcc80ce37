/*
 * A layout's column collection, whose CreateItem makes each new item a TxDetconfiguracion.
 */
#pragma once

#include "framework/records/TBaseCollection.h"
#include "framework/report/layouts/TxCustomDetconfiguracion.h"

namespace fw::report {

using namespace Qt::StringLiterals;

class TxDetconfiguracion : public TxCustomDetconfiguracion {};

// The columns of one stored layout, owned by it.
class TxDetconfiguracions : public fw::records::TBaseCollection {
public:
    TxDetconfiguracions() : TBaseCollection(u"TxDetconfiguracions"_s) {}

    // The cast relies on items being made through CreateItem, which always creates a
    // TxDetconfiguracion.
    TxDetconfiguracion& Detail(qsizetype index) const {
        return static_cast<TxDetconfiguracion&>(Item(index));
    }

protected:
    std::unique_ptr<fw::records::TBaseClass> CreateItem() const override {
        return std::make_unique<TxDetconfiguracion>();
    }
};

}  // namespace fw::report
