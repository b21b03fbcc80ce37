#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "framework/report/ReportFile.h"
#include "framework/report/ReportPages.h"
#include "framework/util/Errors.h"

using namespace fw::report;
using namespace Qt::StringLiterals;

namespace {

constexpr double InchesPerMeter = 1 / 0.0254;

ReportLine line(ReportLine::Kind kind, const QStringList& cells, std::vector<bool> emphasised) {
    ReportLine result;
    result.kind = kind;
    result.cells = cells;
    result.emphasised = std::move(emphasised);
    return result;
}

ReportTable declarationTable() {
    ReportTable table;
    table.title = u"Declaración 2025"_s;
    table.date = u"12/12/2026"_s;
    table.columns = {{u"Código"_s, CellAlignment::Left, false},
                     {u"Descripción"_s, CellAlignment::Center, false},
                     {u"Unidades"_s, CellAlignment::Right, true}};
    table.lines = {
        line(ReportLine::Kind::Detail, {u"000123"_s, u"Amoxicilina"_s, u"1.234"_s}, {}),
        line(ReportLine::Kind::Detail, {u"000124"_s, u"Doxiciclina"_s, u"56"_s},
             {false, false, false}),
        line(ReportLine::Kind::Subtotal, {u"Subtotal..."_s, QString(), u"1.290"_s},
             {true, false, true}),
        line(ReportLine::Kind::Total, {u"Total..."_s}, {true}),
    };
    return table;
}

// Pages as a renderer paints them: a frame and the table's texts in a point-size font, one line
// of the table per page after the title.
class TablePages : public ReportPages {
public:
    explicit TablePages(ReportTable table) : m_table(std::move(table)) {}

    int pageCount() const override { return static_cast<int>(m_table.lines.size()); }
    QSizeF pageSize() const override { return {A4LongSide, A4ShortSide}; }
    const ReportTable& table() const override { return m_table; }

    void paintPage(QPainter& painter, int index) const override {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(QRectF(QPointF(20, 20), pageSize() - QSizeF(40, 40)));
        QFont font(u"DejaVu Sans"_s);
        font.setPointSize(14);
        painter.setFont(font);
        painter.drawText(QPointF(60, 80), m_table.title);
        font.setPointSize(10);
        painter.setFont(font);
        painter.drawText(QPointF(60, 110), m_table.lines.at(index).cells.join(u" | "_s));
    }

private:
    ReportTable m_table;
};

// The page on a white image of resolution dpi, the painter scaled from the pages' 96 dpi.
QImage paint(const ReportPages& pages, int index, int dpi) {
    const double scale = dpi / 96.0;
    QImage image((pages.pageSize() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpi * InchesPerMeter));
    image.setDotsPerMeterY(qRound(dpi * InchesPerMeter));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    pages.paintPage(painter, index);
    return image;
}

// The smallest rectangle holding every pixel that is not white inside area.
QRect inkWithin(const QImage& image, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

void expectSameTable(const ReportTable& actual, const ReportTable& expected) {
    EXPECT_EQ(actual.title, expected.title);
    EXPECT_EQ(actual.date, expected.date);
    ASSERT_EQ(actual.columns.size(), expected.columns.size());
    for (size_t c = 0; c < expected.columns.size(); ++c) {
        EXPECT_EQ(actual.columns.at(c).heading, expected.columns.at(c).heading);
        EXPECT_EQ(actual.columns.at(c).alignment, expected.columns.at(c).alignment);
        EXPECT_EQ(actual.columns.at(c).numeric, expected.columns.at(c).numeric);
    }
    ASSERT_EQ(actual.lines.size(), expected.lines.size());
    for (size_t l = 0; l < expected.lines.size(); ++l) {
        EXPECT_EQ(actual.lines.at(l).kind, expected.lines.at(l).kind);
        EXPECT_EQ(actual.lines.at(l).cells, expected.lines.at(l).cells);
        EXPECT_EQ(actual.lines.at(l).emphasised, expected.lines.at(l).emphasised);
    }
}

class ReportFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QByteArray savedBytes() const {
        const QString file = path(u"guardado.qri"_s);
        ReportFile::save(m_pages, file);
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        return saved.readAll();
    }

    QTemporaryDir m_dir;
    TablePages m_pages{declarationTable()};
};

TEST_F(ReportFileTest, LoadedReportHasTheSavedPagesTableAndPixels) {
    const QString file = path(u"informe.qri"_s);
    ReportFile::save(m_pages, file);
    const std::unique_ptr<ReportPages> loaded = ReportFile::load(file);
    ASSERT_EQ(loaded->pageCount(), m_pages.pageCount());
    EXPECT_EQ(loaded->pageSize(), m_pages.pageSize());
    EXPECT_TRUE(loaded->isLandscape());
    expectSameTable(loaded->table(), m_pages.table());
    for (int index = 0; index < m_pages.pageCount(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(paint(*loaded, index, 96) == paint(m_pages, index, 96));
    }

    // A loaded report saved again keeps its pages; text played back twice may move by a
    // fraction of a pixel.
    const QString again = path(u"otra-vez.qri"_s);
    ReportFile::save(*loaded, again);
    const std::unique_ptr<ReportPages> reloaded = ReportFile::load(again);
    ASSERT_EQ(reloaded->pageCount(), m_pages.pageCount());
    expectSameTable(reloaded->table(), m_pages.table());
    for (int index = 0; index < m_pages.pageCount(); ++index) {
        SCOPED_TRACE(index);
        const QImage original = paint(m_pages, index, 96);
        const QRect originalInk = inkWithin(original, original.rect());
        const QImage image = paint(*reloaded, index, 96);
        const QRect ink = inkWithin(image, image.rect());
        EXPECT_LE((ink.topLeft() - originalInk.topLeft()).manhattanLength(), 1);
        EXPECT_LE((ink.bottomRight() - originalInk.bottomRight()).manhattanLength(), 1);
    }
}

// On a printer or in a PDF the painter is scaled to the device's resolution; the stored text
// must scale with it and not be sized again for the device.
TEST_F(ReportFileTest, LoadedPagesScaleToAHigherResolution) {
    const QString file = path(u"informe.qri"_s);
    ReportFile::save(m_pages, file);
    const std::unique_ptr<ReportPages> loaded = ReportFile::load(file);
    constexpr int Factor = 3;
    // Inside the frame, where there is only text.
    const QRect textArea(30, 30, 700, 200);
    const QRect screenInk = inkWithin(paint(m_pages, 0, 96), textArea);
    const QRect printerInk =
        inkWithin(paint(*loaded, 0, 96 * Factor),
                  QRect(textArea.topLeft() * Factor, textArea.size() * Factor));
    ASSERT_FALSE(screenInk.isEmpty());
    EXPECT_NEAR(printerInk.left(), screenInk.left() * Factor, 2 * Factor);
    EXPECT_NEAR(printerInk.top(), screenInk.top() * Factor, 2 * Factor);
    EXPECT_NEAR(printerInk.width(), screenInk.width() * Factor, 3 * Factor);
    EXPECT_NEAR(printerInk.height(), screenInk.height() * Factor, 2 * Factor);
}

TEST_F(ReportFileTest, EmptyReportRoundTrips) {
    const QString file = path(u"vacio.qri"_s);
    TablePages empty{ReportTable{}};
    ReportFile::save(empty, file);
    const std::unique_ptr<ReportPages> loaded = ReportFile::load(file);
    EXPECT_EQ(loaded->pageCount(), 0);
    EXPECT_EQ(loaded->pageSize(), empty.pageSize());
    expectSameTable(loaded->table(), ReportTable{});
}

// A file that starts like a report up to the title and date, then whatever follows.
QByteArray reportStart(const std::function<void(QDataStream&)>& rest) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out.writeRawData("QUORVIAL-INFORME", 16);
    out << quint32(1) << double(793.7) << double(1122.5) << u"Título"_s << u"Fecha"_s;
    rest(out);
    return bytes;
}

struct LoadFailureCase {
    const char* name;
    // The file's bytes from a valid saved report.
    std::function<QByteArray(const QByteArray&)> content;
    const char* message;
};

void PrintTo(const LoadFailureCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class ReportFileLoadFailureTest : public ReportFileTest,
                                  public testing::WithParamInterface<LoadFailureCase> {};

TEST_P(ReportFileLoadFailureTest, RaisesAMessageNamingTheFile) {
    const QString file = path(u"malo.qri"_s);
    QFile bad(file);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(GetParam().content(savedBytes()));
    bad.close();
    try {
        ReportFile::load(file);
        ADD_FAILURE() << "no error raised";
    } catch (const fw::Error& error) {
        EXPECT_EQ(error.message().toStdString(),
                  QString::fromUtf8(GetParam().message).arg(file).toStdString());
    }
}

const char* const NotAReport = "El fichero \"%1\" no es un informe guardado.";
const char* const Incomplete = "El fichero \"%1\" está incompleto.";
const char* const Damaged = "El fichero \"%1\" está dañado.";

INSTANTIATE_TEST_SUITE_P(
    Files, ReportFileLoadFailureTest,
    testing::Values(
        LoadFailureCase{"Garbage", [](const QByteArray&) { return QByteArray("%PDF-1.4\n..."); },
                        NotAReport},
        LoadFailureCase{"Empty", [](const QByteArray&) { return QByteArray(); }, NotAReport},
        LoadFailureCase{"MagicOnly", [](const QByteArray& saved) { return saved.left(16); },
                        Incomplete},
        LoadFailureCase{"LaterVersion",
                        [](const QByteArray& saved) {
                            QByteArray later = saved;
                            later[19] = 2;
                            return later;
                        },
                        "El fichero \"%1\" es un informe guardado por una versión posterior del "
                        "programa."},
        LoadFailureCase{"VersionZero",
                        [](const QByteArray& saved) {
                            QByteArray zero = saved;
                            zero[19] = 0;
                            return zero;
                        },
                        Damaged},
        LoadFailureCase{"CutInTheTable", [](const QByteArray& saved) { return saved.left(60); },
                        Incomplete},
        LoadFailureCase{"CutInThePictures",
                        [](const QByteArray& saved) { return saved.left(saved.size() - 10); },
                        Incomplete},
        LoadFailureCase{"TrailingBytes",
                        [](const QByteArray& saved) { return saved + QByteArray("x"); }, Damaged},
        LoadFailureCase{"PictureNotAPicture",
                        [](const QByteArray&) {
                            return reportStart([](QDataStream& out) {
                                out << quint32(0) << quint32(0) << quint32(1)
                                    << QByteArray("no es una imagen");
                            });
                        },
                        Damaged},
        LoadFailureCase{"UnknownAlignment",
                        [](const QByteArray&) {
                            return reportStart([](QDataStream& out) {
                                out << quint32(1) << u"Columna"_s << quint8(7) << false
                                    << quint32(0) << quint32(0);
                            });
                        },
                        Damaged},
        LoadFailureCase{"HugePageSize",
                        [](const QByteArray& saved) {
                            QByteArray huge = saved;
                            QDataStream out(&huge, QIODevice::ReadWrite);
                            out.device()->seek(20);
                            out << double(1e300);
                            return huge;
                        },
                        Damaged},
        // Counts the rest of the file cannot hold are refused before anything is allocated.
        LoadFailureCase{"HugeColumnCount",
                        [](const QByteArray&) {
                            return reportStart(
                                [](QDataStream& out) { out << quint32(0xFFFFFFF0); });
                        },
                        Incomplete},
        LoadFailureCase{"HugeCellCount",
                        [](const QByteArray&) {
                            return reportStart([](QDataStream& out) {
                                out << quint32(0) << quint32(1) << quint8(0) << quint32(0x7FFFFFFF);
                            });
                        },
                        Incomplete},
        LoadFailureCase{"HugePageCount",
                        [](const QByteArray&) {
                            return reportStart([](QDataStream& out) {
                                out << quint32(0) << quint32(0) << quint32(0xFFFFFFFF);
                            });
                        },
                        Incomplete},
        LoadFailureCase{"HugeStringLength",
                        [](const QByteArray&) {
                            return reportStart(
                                [](QDataStream& out) { out << quint32(1) << quint32(0xFFFFFFF0); });
                        },
                        Incomplete}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(ReportFileTest, MissingFileRaises) {
    const QString file = path(u"no-existe.qri"_s);
    try {
        ReportFile::load(file);
        ADD_FAILURE() << "no error raised";
    } catch (const fw::Error& error) {
        EXPECT_EQ(error.message(), u"No se puede abrir el fichero \"%1\": no existe."_s.arg(file));
    }
}

TEST_F(ReportFileTest, SaveIntoAMissingFolderRaisesAndLeavesNoFile) {
    const QString file = path(u"falta/informe.qri"_s);
    try {
        ReportFile::save(m_pages, file);
        ADD_FAILURE() << "no error raised";
    } catch (const fw::Error& error) {
        EXPECT_TRUE(error.message().contains(file)) << error.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace
