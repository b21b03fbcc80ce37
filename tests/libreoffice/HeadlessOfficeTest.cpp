#include <QDir>
#include <QProcess>
#include <com/sun/star/text/XText.hpp>

#include "framework/export/libreoffice/UnoText.h"
#include "tests/libreoffice/OfficeTest.h"
#include "tests/support/PharmacyFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The program run without windows, exporting its complete report through the test office.
class HeadlessOffice : public test::OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        if (IsSkipped())
            return;
        QStringList list{u"$ANYO=2025"_s,
                         u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;"
                         "DISPOSITIVO;CONTENIDO;MATERIAL;DOSIS;UNIDAD;ATC"_s};
        for (int i = 0; i < Products; ++i) {
            const QString code = u"0%1"_s.arg(60000 + i);
            list << u"%1;2025;S;%1 ESP;PRODUCTO %1;Laboratorios Norte;%2;Susp;SUS;Vial;100 ml;"
                    "Vidrio;250;mg;QJ01CA04"_s.arg(i + 1).arg(code);
            pharmacy.addArticle(code, u"PRODUCTO %1"_s.arg(i + 1));
            pharmacy.addSale(code, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), 10 + i);
        }
        listFile = pharmacy.writeListFile(u"lista.csv"_s, list);
    }
    void TearDown() override {
        for (auto& document : documents)
            test::CloseDocument(document);
    }

    QString output(const QString& name) const { return QDir(pharmacy.folder()).filePath(name); }

    static constexpr int Products = 12;
    test::PharmacyFixture pharmacy;
    QString listFile;
    std::vector<css::uno::Reference<css::lang::XComponent>> documents;
};

}  // namespace

TEST_F(HeadlessOffice, TheCompleteReportGoesToAWriterTableAndACalcSheet) {
    QProcess program;
    program.start(QStringLiteral(QUORVIAL_BINARY),
                  {u"--headless"_s, u"--list"_s, listFile, u"--informe"_s, u"completo"_s,
                   u"--suma"_s, u"Salidas"_s, u"--formato-tabla"_s, u"Default"_s, u"--odt"_s,
                   output(u"d.odt"_s), u"--ods"_s, output(u"d.ods"_s)});
    ASSERT_TRUE(program.waitForFinished(120000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    documents.push_back(test::LoadDocument(output(u"d.odt"_s)));
    const auto table = test::FirstTable(documents.back());
    // The headings, a row per product and the total.
    ASSERT_EQ(test::RowCount(table), 1 + Products + 1);
    EXPECT_EQ(test::CellText(table, 0, test::RowCount(table) - 1), u"Total..."_s);

    documents.push_back(test::LoadDocument(output(u"d.ods"_s)));
    const auto& sheet = documents.back();
    const auto text = [&sheet](int column, int row) {
        const css::uno::Reference<css::text::XText> cell(test::SheetCell(sheet, column, row),
                                                         css::uno::UNO_QUERY_THROW);
        return fw::office::FromUno(cell->getString());
    };
    EXPECT_FALSE(text(0, 0).isEmpty());
    EXPECT_FALSE(text(0, Products).isEmpty());
    // No total row in a sheet.
    EXPECT_TRUE(text(0, Products + 1).isEmpty());
}
