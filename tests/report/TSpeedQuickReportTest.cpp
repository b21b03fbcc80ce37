/*
 * Tests TSpeedQuickReport end to end. ReportRun builds columns in a fixed order and feeds rows
 * through OnNeedData, and Prepare lays them out into pages. The checks read the result back
 * through the PDF's text from pdftotext, painted images, the prepared band geometry or the trace
 * socket. The fit tests compare text widths measured with ShapedTextCache against label widths, to
 * check that headings, figures, titles and the date fit their frames while fonts shrink and the
 * page turns when the columns are too wide.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "framework/report/ColumnFit.h"
#include "framework/report/PdfReportWriter.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/ShapedTextCache.h"
#include "framework/report/TSpeedQuickReport.h"
#include "framework/util/TraceChannel.h"
#include "tests/support/TestEnvironment.h"

using namespace fw::report;
using namespace Qt::StringLiterals;

namespace {

// One column's setup; the defaults give a left-aligned, untotalled, ungrouped column ten
// characters wide.
struct ColumnSetup {
    QString heading;
    int maxLength = 10;
    LabelAlignment alignment = LabelAlignment::Left;
    TSumarization total = TSumarization::tsNone;
    bool grouped = false;
};

// A report built as the report commands build one: headings with their widths, separator 3,
// fitted, then the system's look; rows come from a table.
class ReportRun {
public:
    // Each column is created, captioned and sized before setColumnsBuilt. The separator is set
    // before FitColumns, and the look is applied after fitting. The callback captures this, so a
    // ReportRun must stay where it was built while the report runs.
    ReportRun(const std::vector<ColumnSetup>& columns, std::vector<QStringList> rows)
        : m_rows(std::move(rows)) {
        for (const ColumnSetup& setup : columns) {
            TSQRLabel& column = m_report.addColumn();
            const int index = m_report.columnCount() - 1;
            m_report.setHeaderCaption(index, setup.heading);
            column.Header.Alignment = setup.alignment;
            column.Detail.Alignment = setup.alignment;
            m_report.setHeaderMaxLength(index, setup.maxLength);
            column.Totals.Sumarization = setup.total;
            column.Totals.Grouped = setup.grouped;
            column.Totals.GroupCaption = u"Subtotal..."_s;
            column.Totals.DisplayFormat = u"###,###,##0"_s;
        }
        m_report.setColumnsBuilt();
        m_report.setSeparator(3);
        m_report.FitColumns();
        m_report.ApplyReportLook();
        m_report.Title().Caption = u"Declaración de prueba"_s;
        m_report.DateText = u"12/12/2026"_s;
        // Called once per row. more turns false once every row has been handed out. Each column's
        // detail caption takes the row's cell at that index, or an empty string when the row is
        // shorter than the column count, since QStringList::value returns a default value out of
        // range.
        m_report.OnNeedData = [this](TSpeedQuickReport& report, bool& more) {
            more = m_next < m_rows.size();
            if (!more)
                return;
            const QStringList& row = m_rows[m_next++];
            for (int c = 0; c < report.columnCount(); ++c)
                report.column(c).Detail.Caption = row.value(c);
        };
    }

    TSpeedQuickReport& report() { return m_report; }

private:
    TSpeedQuickReport m_report;
    std::vector<QStringList> m_rows;
    size_t m_next = 0;
};

// The PDF goes into a temporary folder that is removed on return. pdftotext with -layout keeps
// each printed line's cells on one text line, which the tests' " +" patterns rely on, and "-"
// sends the text to standard output.
QString pdfText(const ReportPages& pages) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"informe.pdf"_s);
    PdfReportWriter::write(pages, path);
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::vector<ColumnSetup> declarationColumns() {
    return {{u"Descripción"_s, 24},
            {u"Cod. Nacional"_s, 7},
            {u"Entradas"_s, 6, LabelAlignment::Right, TSumarization::tsSum},
            {u"Salidas"_s, 6, LabelAlignment::Right, TSumarization::tsSum}};
}

}  // namespace

TEST(TSpeedQuickReportTest, PdfHoldsTitleDateHeadingsRowsSubtotalsAndTotal) {
    std::vector<ColumnSetup> columns = declarationColumns();
    // Grouping on the description gives AMOXIVET 1.200 + 100 = 1.300 and 34 + 6 = 40, DOXIVET 5
    // and 1, and a total of 1.305 and 41.
    columns[0].grouped = true;
    ReportRun run(columns, {{u"AMOXIVET"_s, u"123456"_s, u"1.200"_s, u"34"_s},
                            {u"AMOXIVET"_s, u"123457"_s, u"100"_s, u"6"_s},
                            {u"DOXIVET"_s, u"654321"_s, u"5"_s, u"1"_s}});
    const auto pages = run.report().Prepare();
    ASSERT_EQ(pages->pageCount(), 1);
    const QString text = pdfText(*pages);
    EXPECT_TRUE(text.contains(u"Declaración de prueba"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Fecha: 12/12/2026"_s));
    for (const QString& heading : {u"Descripción"_s, u"Cod. Nacional"_s, u"Entradas"_s})
        EXPECT_TRUE(text.contains(heading)) << heading.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(u"AMOXIVET +123456 +1.200 +34"_s)));
    EXPECT_TRUE(text.contains(QRegularExpression(u"Subtotal\\.\\.\\. +1.300 +40"_s)));
    EXPECT_TRUE(text.contains(QRegularExpression(u"Subtotal\\.\\.\\. +5 +1"_s)));
    EXPECT_TRUE(text.contains(QRegularExpression(u"Total\\.\\.\\. +1.305 +41"_s)));
    EXPECT_TRUE(text.contains(u"Página nº: 1"_s));
}

TEST(TSpeedQuickReportTest, LongReportNumbersEveryPageAndPrintsEveryRowOnce) {
    std::vector<QStringList> rows;
    // Zero-padding to four digits makes every product name the same length, so no name contains
    // another and each can be counted on its own in the text.
    for (int i = 0; i < 300; ++i)
        rows.push_back(
            {u"Producto %1"_s.arg(i, 4, 10, QChar(u'0')), u"%1"_s.arg(100000 + i), u"1"_s, u"2"_s});
    ReportRun run(declarationColumns(), rows);
    const auto pages = run.report().Prepare();
    const int perPage = pages->bands().linesPerPage();
    // 300 rows and the total line.
    EXPECT_EQ(pages->pageCount(), (301 + perPage - 1) / perPage);
    ASSERT_GT(pages->pageCount(), 3);
    const QString text = pdfText(*pages);
    // pdftotext ends each page with a form feed, so splitting on it gives one text per page.
    const QStringList pageTexts = text.split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages->pageCount());
    for (int p = 0; p < pageTexts.size(); ++p) {
        EXPECT_TRUE(pageTexts[p].contains(u"Página nº: %1"_s.arg(p + 1))) << p;
        EXPECT_TRUE(pageTexts[p].contains(u"Cod. Nacional"_s)) << p;
    }
    for (const QStringList& row : rows)
        EXPECT_EQ(text.count(row[0]), 1) << row[0].toStdString();
    // 300 rows of 1 and 2 give 300 and 600.
    EXPECT_TRUE(text.contains(QRegularExpression(u"Total\\.\\.\\. +300 +600"_s)));
}

TEST(TSpeedQuickReportTest, EmptySourcePrintsOnePageWithHeadings) {
    ReportRun run(declarationColumns(), {});
    const auto pages = run.report().Prepare();
    EXPECT_EQ(pages->pageCount(), 1);
    const QString text = pdfText(*pages);
    EXPECT_TRUE(text.contains(u"Cod. Nacional"_s));
    EXPECT_TRUE(text.contains(u"Página nº: 1"_s));
}

TEST(TSpeedQuickReportTest, NameAndDateLinesFollowTheirTexts) {
    struct Case {
        QString name, date;
        bool fromHeaderEvent;
        QString nameLine, dateLine;
    };
    // A name gets two leading spaces and a typed date gets the "Fecha: " prefix. The second case's
    // texts are expected to print empty lines, and a date taken from the header event prints as
    // given.
    const Case cases[] = {
        {u"Farmacia Sol"_s, u"01/02/2026"_s, false, u"  Farmacia Sol"_s, u"Fecha: 01/02/2026"_s},
        {u"xxxx"_s, u"*"_s, false, QString(), QString()},
        {QString(), u"Enero 2026"_s, true, QString(), u"Enero 2026"_s},
    };
    for (const Case& c : cases) {
        TSpeedQuickReport report;
        report.NameText = c.name;
        report.DateText = c.date;
        report.DateFromHeaderEvent = c.fromHeaderEvent;
        EXPECT_EQ(report.nameCaption(), c.nameLine);
        EXPECT_EQ(report.dateCaption(), c.dateLine);
    }
    TSpeedQuickReport report;
    // With no date given, the caption still starts with the prefix and holds the automatic date.
    EXPECT_TRUE(report.dateCaption().startsWith(u"Fecha: "_s));
}

TEST(TSpeedQuickReportTest, WideColumnsTurnThePageAndBarCaptionsPrintEmpty) {
    std::vector<ColumnSetup> columns;
    // Eight columns fourteen characters wide, plus their separators, are expected to be too wide
    // for a portrait page.
    for (int i = 0; i < 8; ++i)
        columns.push_back({u"Columna %1"_s.arg(i), 14});
    // The row fills only the first two columns; a caption of "|" is expected to print as an empty
    // cell.
    ReportRun run(columns, {{u"|"_s, u"B"_s}});
    const auto pages = run.report().Prepare();
    EXPECT_TRUE(pages->isLandscape());
    const QString text = pdfText(*pages);
    EXPECT_FALSE(text.contains(u"|"_s));
    EXPECT_TRUE(text.contains(u"Columna 7"_s));
}

TEST(TSpeedQuickReportTest, PreviewAndPdfPaintTheSamePage) {
    ReportRun run(declarationColumns(), {{u"AMOXIVET"_s, u"123456"_s, u"1.200"_s, u"34"_s}});
    const auto pages = run.report().Prepare();
    // The same page at two resolutions: scaled down, the 192-dpi picture is the 96-dpi one.
    QImage screen(pages->pageSize().toSize(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        pages->paintPage(painter, 0);
    }
    QImage fine(pages->pageSize().toSize() * 2, QImage::Format_RGB32);
    fine.fill(Qt::white);
    {
        QPainter painter(&fine);
        painter.scale(2, 2);
        pages->paintPage(painter, 0);
    }
    // Lists the sampled rows, divided by step, that hold any pixel darker than mid-grey; step 2
    // maps the fine image's rows back onto the coarse image's.
    const auto darkRows = [](const QImage& image, int step) {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); y += step) {
            bool dark = false;
            for (int x = 0; x < image.width() && !dark; ++x)
                dark = qGray(image.pixel(x, y)) < 128;
            if (dark)
                rows.push_back(y / step);
        }
        return rows;
    };
    const std::vector<int> coarse = darkRows(screen, 1);
    const std::vector<int> detailed = darkRows(fine, 2);
    ASSERT_FALSE(coarse.empty());
    // Antialiasing can darken rows differently at the two resolutions, so the counts may differ by
    // 15% and the first and last dark rows by two pixels.
    EXPECT_NEAR(double(coarse.size()), double(detailed.size()), coarse.size() * 0.15);
    EXPECT_NEAR(coarse.front(), detailed.front(), 2);
    EXPECT_NEAR(coarse.back(), detailed.back(), 2);
}

TEST(TSpeedQuickReportTest, EveryCellOfARowIsTracedForTheGroupBreaks) {
    const QString runtime = test::TestEnvironment::instance().makeFolder(u"runtime"_s);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QByteArray path = QFile::encodeName(fw::util::TraceChannel::socketPath());
    const int viewer = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The initialiser zeroes sun_path, so the copied path keeps a terminating zero as long as it
    // is shorter than the field.
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(viewer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    ReportRun run({{u"Producto"_s, 10}, {u"Unidades"_s, 6}}, {{u"AMOXIVET"_s, u"12"_s}});
    run.report().Prepare();
    QList<QByteArray> traces;
    char buffer[256] = {};
    // MSG_DONTWAIT ends the loop once no datagram is waiting, because recv then returns -1; each
    // datagram's last byte is left out of the stored text.
    for (ssize_t size; (size = ::recv(viewer, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
        traces << QByteArray(buffer, int(size) - 1);
    ::close(viewer);
    // The row's two cells, then the captions left when the source has no more rows.
    ASSERT_GE(traces.size(), 2);
    EXPECT_EQ(traces[0], QByteArray("ProcessGrouped:AMOXIVET"));
    EXPECT_EQ(traces[1], QByteArray("ProcessGrouped:12"));
}

namespace {

// The title band's labels and the frame around them.
struct TitleBand {
    // Copies the title band's labels and its first frame out of the prepared bands.
    explicit TitleBand(const PreparedReport& pages)
        : date(pages.bands().titleLabels.date),
          title(pages.bands().titleLabels.title),
          headings(pages.bands().titleLabels.headings),
          frame(pages.bands().titleFrames.front()) {}
    TQRLabelProps date;
    std::vector<TQRLabelProps> title;
    std::vector<TQRLabelProps> headings;
    QRectF frame;
};

double measured(const QFont& font, const QString& text) {
    // A fresh cache on every call, so each width is measured on its own.
    ShapedTextCache texts;
    return texts.shaped(font, text).width;
}

// The declaration grid's own nineteen columns, as wide as their longest texts, and rows as a
// real list fills them.
std::vector<ColumnSetup> gridColumns() {
    return {{u"Código"_s, 4},
            {u"Periodo"_s, 4},
            {u"Declaración"_s, 1},
            {u"Num. Def."_s, 16},
            {u"Desc. Korvella"_s, 40},
            {u"Descripción"_s, 62},
            {u"Cod. Nacional"_s, 6},
            {u"Forma Farmac."_s, 22},
            {u"Entradas"_s, 5, LabelAlignment::Right, TSumarization::tsSum},
            {u"Salidas"_s, 7, LabelAlignment::Right, TSumarization::tsSum},
            {u"En Almacén"_s, 1},
            {u"A. Forma Farmac."_s, 8},
            {u"Laboratorio"_s, 41},
            {u"Dispositivo"_s, 18},
            {u"Contenido"_s, 8},
            {u"Material"_s, 14},
            {u"Dosis"_s, 3, LabelAlignment::Right},
            {u"Unidad"_s, 6},
            {u"ATC"_s, 8}};
}

// Row i as the grid fills it: the Salidas figure is 10.000 + 3.917 × i in Spanish grouping, so 60
// rows total 60 × 10.000 + 3.917 × 1.770 = 7.533.090.
QStringList gridRow(int i) {
    return {QString::number(i + 1),
            u"2025"_s,
            u"S"_s,
            u"%1/ESP/VET"_s.arg(i + 1),
            u"AMOXICILINA CLAVULANICO 500 MG COMPR"_s,
            u"AMOXICILINA/ACIDO CLAVULANICO %1 MG SUSPENSION INYECTABLE BOVINO"_s.arg(100 + i),
            QString::number(700000 + i),
            u"Suspensión inyectable"_s,
            QString::number(200 + i),
            u"%1"_s.arg(QLocale(QLocale::Spanish).toString(10000 + 3917 * i)),
            u"S"_s,
            u"SUSPINY"_s,
            u"LABORATORIOS VETERINARIOS DEL NORTE, S.A."_s,
            u"Vial multidosis"_s,
            u"250 ml"_s,
            u"Vidrio tipo II"_s,
            u"150"_s,
            u"mg/ml"_s,
            u"QJ01CR02"_s};
}

}  // namespace

// Columns the specified widths hold whole are printed in those widths, at the report's size.
TEST(TSpeedQuickReportFitTest, ColumnsThatFitTheirWidthsKeepThem) {
    ReportRun run(declarationColumns(), {{u"AMOXIVET"_s, u"123456"_s, u"1.200"_s, u"34"_s}});
    const auto pages = run.report().Prepare();
    const ReportLayout& layout = run.report().layout();
    ASSERT_EQ(pages->bands().cells.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const TQRLabelProps& cell = pages->bands().cells[size_t(i)];
        // Each cell keeps its fitted column's left edge, and its width is the cell width plus the
        // column separator.
        EXPECT_EQ(cell.Left, layout.column(i).cellLeft) << i;
        EXPECT_EQ(cell.Width, layout.column(i).cellWidth + layout.ColumnSeparator()) << i;
        EXPECT_EQ(cell.Font.pixelSize(), ReportFont(8, false).pixelSize());
    }
    EXPECT_FALSE(pages->isLandscape());
}

// The grid's own report of all its columns is wider than any page at the report's size: the
// fonts shrink, the widest texts are cut, and every heading and figure still prints whole,
// the totals included, inside the page.
TEST(TSpeedQuickReportFitTest, TheGridsNineteenColumnsFitTheLandscapePage) {
    std::vector<QStringList> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back(gridRow(i));
    ReportRun run(gridColumns(), rows);
    const auto pages = run.report().Prepare();
    ASSERT_TRUE(pages->isLandscape());
    const PageBands& bands = pages->bands();
    const TitleBand band(*pages);
    const TQRLabelProps& last = bands.cells.back();
    // The last cell's right edge plus the separator stays within the landscape column space,
    // measured from the first cell's left edge.
    EXPECT_LE(last.Left + last.Width + run.report().Separator(),
              bands.cells.front().Left + ReportLayout::LandscapeColSpace);
    EXPECT_LE(band.frame.right(), bands.bandWidth);
    // The font shrinks below the report's 8-point size but no lower than the fitting floor.
    EXPECT_LT(bands.cells.front().Font.pixelSize(), ReportFont(8, false).pixelSize());
    EXPECT_GE(bands.cells.front().Font.pixelSize(), ColumnFit::FloorPixelSize);
    const ReportTable& table = pages->table();
    for (int c = 0; c < 19; ++c) {
        const TQRLabelProps& heading = band.headings[size_t(c)];
        EXPECT_LE(measured(heading.Font, heading.Caption), heading.Width) << c;
        QFont bold = bands.cells[size_t(c)].Font;
        bold.setBold(true);
        for (const ReportLine& line : table.lines) {
            // Plain text that is not a figure may be cut to fit, so only figures and emphasised
            // cells are measured, the emphasised ones in bold.
            const QString text = ReportTable::cellText(line, c);
            const bool emphasised = ReportTable::isEmphasised(line, c);
            if (!emphasised && !ColumnFit::isFigure(text))
                continue;
            EXPECT_LE(measured(emphasised ? bold : bands.cells[size_t(c)].Font, text),
                      bands.cells[size_t(c)].Width)
                << c << " " << text.toStdString();
        }
    }
    // 60 × 10.000 + 3.917 × (0 + ... + 59)
    EXPECT_EQ(table.lines.back().cells.value(9), u"7.533.090"_s);
}

TEST(TSpeedQuickReportFitTest, ATitleTooWideShrinksOrWrapsCentredInsideTheFrame) {
    struct Case {
        const char* why;
        QString title;
        size_t lines;
    };
    const Case cases[] = {
        {"fits", u"Declaración anual"_s, 1},
        {"shrinks", u"Declaración anual de antibióticos veterinarios de la Farmacia del Sol"_s, 1},
        {"wraps", QString(u"Declaración anual de antibióticos veterinarios "_s).repeated(4), 2},
    };
    for (const Case& c : cases) {
        ReportRun run({{u"Producto"_s, 10}, {u"Unidades"_s, 6, LabelAlignment::Right}},
                      {{u"AMOXIVET"_s, u"12"_s}});
        run.report().Title().Caption = c.title;
        const auto pages = run.report().Prepare();
        const TitleBand band(*pages);
        // A title that fits or shrinks keeps one label; a wrapped one needs at least two.
        if (c.lines == 1)
            EXPECT_EQ(band.title.size(), 1u) << c.why;
        else
            EXPECT_GE(band.title.size(), c.lines) << c.why;
        QStringList printed;
        for (const TQRLabelProps& line : band.title) {
            const double width = measured(line.Font, line.Caption);
            EXPECT_LE(width, line.Width) << c.why;
            EXPECT_GE(line.Left, band.frame.left()) << c.why;
            EXPECT_LE(line.Left + line.Width, band.frame.right()) << c.why;
            EXPECT_FALSE(line.AlignToBand);
            EXPECT_EQ(line.Alignment, LabelAlignment::Center);
            printed << line.Caption;
        }
        // Joining the lines with single spaces must give back the title, so wrapping breaks only
        // between words and loses none.
        EXPECT_EQ(printed.join(u' '), c.title.simplified()) << c.why;
        // The headings start below the title's last line.
        const TQRLabelProps& lastLine = band.title.back();
        EXPECT_GE(band.headings.front().Top, lastLine.Top + lastLine.Height) << c.why;
        EXPECT_GE(band.frame.bottom(), lastLine.Top + lastLine.Height) << c.why;
    }
}

TEST(TSpeedQuickReportFitTest, TheDateEndsInsideTheFrame) {
    // Covers a narrow and a wide column set, each with no rows, so the date is checked in both a
    // portrait and a landscape frame.
    for (const auto& columns : {declarationColumns(), gridColumns()}) {
        ReportRun run(columns, {});
        const auto pages = run.report().Prepare();
        const TitleBand band(*pages);
        EXPECT_EQ(band.date.Alignment, LabelAlignment::Right);
        EXPECT_LT(band.date.Left + band.date.Width, band.frame.right());
        EXPECT_GT(band.date.Left, band.frame.left());
        EXPECT_LE(measured(band.date.Font, band.date.Caption), band.date.Width);
    }
}

// The date printed when none is given reads as a typed one does, with the hour after it.
TEST(TSpeedQuickReportFitTest, TheAutomaticDateHasTheTypedDatesFormat) {
    // Day, month and four-digit year, then hour and minute, each zero-padded: 3 February 2026 at
    // 9:05 gives 03/02/2026 09:05.
    EXPECT_EQ(TSpeedQuickReport::PrintedDate(QDateTime(QDate(2026, 2, 3), QTime(9, 5))),
              u"03/02/2026 09:05"_s);
    TSpeedQuickReport report;
    EXPECT_TRUE(report.dateCaption().contains(
        QRegularExpression(u"^Fecha: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"_s)))
        << report.dateCaption().toStdString();
}
