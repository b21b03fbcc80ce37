/*
 * Checks, in the test process itself, that a headless report run creates no widget. It compares
 * QApplication::allWidgets before the HeadlessReport is built, after it is built, after run(), and
 * after it is destroyed. The session comes from AnsweredSession's makeSession, using a two-row
 * list, and must have started before the report is made. The written HTML is then checked for the
 * title, the laboratory order and a subtotal.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include "declaration/HeadlessReport.h"
#include "tests/declaration/AnsweredSession.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTitles =
    u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;AFORFAR;DISPOSITIVO;CONTENIDO;"
    "MATERIAL;DOSIS;UNIDAD;ATC"_s;

// Builds one list row with the 15 fields in kTitles order. The national code also fills the first
// field.
QString product(const QString& name, const QString& maker, const QString& nationalCode) {
    return QStringList{nationalCode, u"2025"_s,    u"S"_s,    u"1 ESP"_s, name,
                       maker,        nationalCode, u"Susp"_s, u"SUS"_s,   u"Vial"_s,
                       u"100 ml"_s,  u"Vidrio"_s,  u"250"_s,  u"mg"_s,    u"QJ01CA04"_s}
        .join(QLatin1Char(';'));
}

class HeadlessReportWidgets : public test::AnsweredSession {};

}  // namespace

// The run without windows reshapes, orders and prints the declaration through the grid's
// content alone: no widget exists at any point of it.
TEST_F(HeadlessReportWidgets, AReportRunWithoutWindowsMakesNoWidget) {
    pharmacy.addArticle(u"578001"_s, u"CLAMOXYL"_s);
    pharmacy.addSale(u"578001"_s, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), 7);
    pharmacy.addArticle(u"578002"_s, u"BAYTRIL"_s);
    pharmacy.addSale(u"578002"_s, QDateTime(QDate(2025, 6, 1), QTime(10, 0)), 3);
    auto session =
        makeSession({list(u"lista.csv"_s, {u"$ANYO=2025"_s, kTitles,
                                           product(u"CLAMOXYL 250"_s, u"Sur"_s, u"578001"_s),
                                           product(u"BAYTRIL 50"_s, u"Norte"_s, u"578002"_s)})});
    ASSERT_TRUE(session->start());
    const QWidgetList before = QApplication::allWidgets();

    quorvial::ReportRequest request;
    request.shape = quorvial::ReportRequest::Shape::Short;
    request.orderBy = u"Laboratorio"_s;
    request.groupBy = u"Laboratorio"_s;
    request.sum = {u"Salidas"_s};
    request.htmlPath = QDir(pharmacy.folder()).filePath(u"informe.html"_s);
    {
        // The inner scope destroys the report before the check at the end. Its destructor must
        // create no widget either.
        quorvial::HeadlessReport report(*session, request);
        EXPECT_EQ(QApplication::allWidgets(), before);
        // run() must report Written, so the widget checks cover a run that really wrote the file.
        EXPECT_EQ(report.run(), quorvial::HeadlessReport::Written);
        EXPECT_EQ(QApplication::allWidgets(), before);
    }
    EXPECT_EQ(QApplication::allWidgets(), before);

    QFile html(request.htmlPath);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.contains(u"Declaración 2025 de Antibióticos Veterinarios"_s));
    // Ordered by laboratory: Norte's product comes first.
    const qsizetype norte = text.indexOf(u"BAYTRIL 50"_s);
    const qsizetype sur = text.indexOf(u"CLAMOXYL 250"_s);
    ASSERT_GE(norte, 0);
    EXPECT_LT(norte, sur);
    EXPECT_TRUE(text.contains(u"Subtotal..."_s));
    session->close();
}
