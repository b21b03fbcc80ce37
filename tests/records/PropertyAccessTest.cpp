/*
 * Exercises the record layer through the test classes TxArticulo and TxArticulos. It covers
 * reading and writing properties by text name, including dotted names into an aggregate, and the
 * error text for each bad name. It covers how setters notify observers, validate and mark changes,
 * both alone and inside BeginUpdate or a bulk update. It also covers copying between records,
 * passing a key to details, and the table name derived from a class name.
 */
#include <gtest/gtest.h>

#include <optional>

#include "framework/records/RecordErrors.h"
#include "framework/records/TBaseCollection.h"
#include "framework/util/GlobalSettings.h"
#include "tests/records/TxArticulo.h"
#include "tests/records/TxArticulos.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;
using fw::records::ECheckError;
using fw::records::ECustomError;
using test::TxArticulo;

namespace {

// One text-access case: when fails is set, expected holds the ECustomError message instead of a
// value, and familiaCreated false leaves the aggregate uncreated.
struct PropTextCase {
    const char* label;
    QString name;
    std::optional<QString> typed;  // given with SetPropText first
    QString expected;              // the text read back, or the error's text
    bool familiaCreated = true;
    bool fails = false;
};

void PrintTo(const PropTextCase& row, std::ostream* os) {
    *os << row.label;
}

class PropText : public ::testing::TestWithParam<PropTextCase> {};

TEST_P(PropText, ReadsWritesOrNamesTheMissingProperty) {
    const PropTextCase& row = GetParam();
    TxArticulo articulo;
    if (row.familiaCreated)
        articulo.CreateFamilia().setNombre(u"Antibióticos"_s);
    if (row.fails) {
        // A failing case runs only the write when typed is set, otherwise only the read, and
        // reaching FAIL means nothing was thrown.
        try {
            if (row.typed)
                articulo.SetPropText(row.name, *row.typed);
            else
                articulo.GetPropText(row.name);
            FAIL() << "no error";
        } catch (const ECustomError& error) {
            EXPECT_EQ(error.message(), row.expected);
        }
        return;
    }
    // With no typed value the read shows the property's initial value, as in the enumeration
    // initial and date-time initial cases.
    if (row.typed)
        articulo.SetPropText(row.name, *row.typed);
    EXPECT_EQ(articulo.GetPropText(row.name), row.expected);
}

// Builds the number with the separator the settings report, so the float case matches whatever
// separator is configured.
QString decimal(const char* integral, const char* fraction) {
    return QString::fromUtf8(integral) + fw::util::DecimalSeparator() + QString::fromUtf8(fraction);
}

// Names match in any case, and a dotted name steps into Familia. An integer is trimmed, and one
// that doesn't parse reads back as 0. An empty float reads 0, true reads back as True, and an
// untouched FechaAlta reads 30/12/1899 00:00:00.
INSTANTIATE_TEST_SUITE_P(
    Records, PropText,
    ::testing::Values(
        PropTextCase{"text", u"Descripcion"_s, u"L'ÓVULO 5"_s, u"L'ÓVULO 5"_s},
        PropTextCase{"name in any case", u"DESCRIPCION"_s, u"x"_s, u"x"_s},
        PropTextCase{"integer", u"IdArticulo"_s, u" 42 "_s, u"42"_s},
        PropTextCase{"integer not a number", u"IdArticulo"_s, u"abc"_s, u"0"_s},
        PropTextCase{"float", u"Precio"_s, decimal("2", "5"), decimal("2", "5")},
        PropTextCase{"float empty", u"Precio"_s, QString(), u"0"_s},
        PropTextCase{"boolean by name", u"Activo"_s, u"true"_s, u"True"_s},
        PropTextCase{"enumeration by name", u"Tipo"_s, u"taVeterinario"_s, u"taVeterinario"_s},
        PropTextCase{"enumeration initial", u"Tipo"_s, std::nullopt, u"taNormal"_s},
        PropTextCase{"date-time", u"FechaAlta"_s, u"25/03/2024 10:30:15"_s,
                     u"25/03/2024 10:30:15"_s},
        PropTextCase{"date-time initial", u"FechaAlta"_s, std::nullopt, u"30/12/1899 00:00:00"_s},
        PropTextCase{"aggregate read", u"Familia.Nombre"_s, std::nullopt, u"Antibióticos"_s},
        PropTextCase{"aggregate written", u"familia.nombre"_s, u"Otros"_s, u"Otros"_s},
        PropTextCase{"unknown enumeration name", u"Tipo"_s, u"taOtro"_s,
                     u"El valor 'taOtro' no es válido para la Property TxArticulo.Tipo"_s, true,
                     true},
        PropTextCase{"missing on read", u"Nada"_s, std::nullopt,
                     u"Property TxArticulo.Nada no declarada"_s, true, true},
        PropTextCase{"missing on write", u"Nada"_s, u"1"_s,
                     u"Property TxArticulo.Nada no declarada"_s, true, true},
        PropTextCase{"aggregate named alone", u"Familia"_s, std::nullopt,
                     u"Property TxArticulo.Familia no declarada"_s, true, true},
        PropTextCase{"missing aggregate", u"Nada.Nombre"_s, std::nullopt,
                     u"Property Agregada TxArticulo.Nada no declarada"_s, true, true},
        PropTextCase{"plain property used as aggregate", u"Descripcion.Nombre"_s, u"x"_s,
                     u"Property Agregada TxArticulo.Descripcion no declarada"_s, true, true},
        PropTextCase{"aggregate not created on read", u"Familia.Nombre"_s, std::nullopt,
                     u"Acceso a Property Agregada TxArticulo.Familia no creada"_s, false, true},
        PropTextCase{"aggregate not created on write", u"Familia.Nombre"_s, u"x"_s,
                     u"Acceso a Property Agregada TxArticulo.Familia no creada"_s, false, true},
        PropTextCase{"missing in the aggregate", u"Familia.Nada"_s, std::nullopt,
                     u"Property TxFamilia.Nada no declarada"_s, true, true}));

TEST(RecordChanges, NotifyValidateAndMarkAsThePropertyChanges) {
    TxArticulo articulo;
    QStringList told;
    articulo.AddObserver([&told](const QString& name) { told << name; });

    articulo.setPrecio(2.5);
    articulo.setPrecio(2.5);  // unchanged: nothing happens
    EXPECT_EQ(told, QStringList{u"Precio"_s});
    // A New object is Modified but has no changed columns: its insert writes them all.
    EXPECT_TRUE(articulo.Modified());
    EXPECT_FALSE(articulo.Changed(u"Precio"_s));

    // A refused value is put back.
    EXPECT_THROW(articulo.setPrecio(-1), ECheckError);
    EXPECT_EQ(articulo.precio(), 2.5);

    // Within an update nothing is validated or told; the end tells once.
    told.clear();
    articulo.BeginUpdate();
    articulo.setPrecio(-3);
    articulo.setDescripcion(u"x"_s);
    EXPECT_TRUE(told.isEmpty());
    articulo.EndUpdate();
    // EndUpdate tells observers once with an empty name, and the -3 that is refused outside an
    // update is kept.
    EXPECT_EQ(told, QStringList{QString()});
    EXPECT_EQ(articulo.precio(), -3);

    // Once the record is Stored and its changes are cleared, changes are tracked per column, so
    // only Descripcion counts as changed.
    articulo.setState(TxArticulo::TState::Stored);
    articulo.ClearChanges();
    articulo.setDescripcion(u"y"_s);
    EXPECT_TRUE(articulo.Changed(u"Descripcion"_s));
    EXPECT_FALSE(articulo.Changed(u"Precio"_s));
    EXPECT_TRUE(articulo.Modified());
}

TEST(RecordChanges, ADetailMarksItsOwnerAndTellsItsCollection) {
    TxArticulo owner;
    test::TxArticulos details;
    details.setOwningRecord(&owner);
    QStringList told;
    details.AddObserver([&told](fw::records::TBaseCollection::Change change,
                                fw::records::TBaseClass* item, const QString& name) {
        if (change == fw::records::TBaseCollection::Change::Item)
            told << item->GetPropText(u"IdArticulo"_s) + u':' + name;
        else if (change == fw::records::TBaseCollection::Change::Refresh)
            told << u"refresh"_s;
    });
    // Add makes the collection tell Refresh, then the setter on the new item tells Item with the
    // property name, and the owner becomes Modified.
    auto& first = static_cast<TxArticulo&>(details.Add());
    first.setIdArticulo(1);
    EXPECT_TRUE(owner.Modified());
    EXPECT_EQ(told, (QStringList{u"refresh"_s, u"1:IdArticulo"_s}));

    told.clear();
    // Inside a bulk update, item changes and adds are held back, and EndBulkUpdate sends a single
    // Refresh.
    details.BeginBulkUpdate();
    first.setDescripcion(u"a"_s);
    static_cast<TxArticulo&>(details.Add()).setIdArticulo(2);
    details.EndBulkUpdate();
    EXPECT_EQ(told, QStringList{u"refresh"_s});
}

TEST(RecordChanges, AssignCopiesQuietlyAndSincronizeHandsTheKeyToTheDetails) {
    TxArticulo source;
    source.setIdArticulo(7);
    source.setDescripcion(u"ÓVULOS"_s);
    source.setPrecio(1.5);

    TxArticulo target;
    target.setState(TxArticulo::TState::Stored);
    QStringList told;
    target.AddObserver([&told](const QString& name) { told << name; });
    // AssignNoId copies every value except the id, without telling observers, so idArticulo stays
    // 0; AssignId then copies the id as well.
    target.AssignNoId(source);
    EXPECT_EQ(target.idArticulo(), 0);
    EXPECT_EQ(target.descripcion(), u"ÓVULOS"_s);
    EXPECT_TRUE(told.isEmpty());
    // Still written by the next save.
    EXPECT_TRUE(target.Changed(u"Precio"_s));
    target.AssignId(source);
    EXPECT_EQ(target.idArticulo(), 7);

    test::TxArticulos details;
    details.Add();
    details.Add();
    source.setDetails(&details);
    // Sincronize puts the source's id, 7, on each of its details.
    source.Sincronize();
    EXPECT_EQ(details.Articulo(0).idArticulo(), 7);
    EXPECT_EQ(details.Articulo(1).idArticulo(), 7);

    // Load with one key name and an empty list of values throws EParamError.
    EXPECT_THROW(source.Load({u"IdArticulo"_s}, {}), fw::records::EParamError);
}

TEST(RecordChanges, TableNamesFollowTheClassNames) {
    // The Tx prefix is dropped and the rest is upper-cased. For collections, a final s and a
    // Collection prefix are dropped too, so TxDetconfiguracions gives DETCONFIGURACION and
    // TxCollectionArticulo gives ARTICULO.
    EXPECT_EQ(fw::records::TBaseClass::TableNameOf(u"TxConfiguracion"_s), u"CONFIGURACION"_s);
    EXPECT_EQ(fw::records::TBaseCollection::TableNameOf(u"TxDetconfiguracions"_s),
              u"DETCONFIGURACION"_s);
    EXPECT_EQ(fw::records::TBaseCollection::TableNameOf(u"TxCollectionArticulo"_s), u"ARTICULO"_s);
}

}  // namespace
