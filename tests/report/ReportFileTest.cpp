/*
 * Checks ReportFile's saved-report format. Pages painted from a table are saved and loaded back,
 * then compared by table fields, by pixels at 96 dpi and at a higher resolution, and by re-saved
 * bytes. Bad files are hand-built inside an envelope of a 16-byte magic, version, content size and
 * checksums, with helpers that write content through ByteWriter, and each one must raise a
 * fw::Error whose message names the file. Other tests lay out a full declaration and compare its
 * size with a PDF, swap the stored font face, and cover a missing file and a save into a missing
 * folder.
 */
#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "framework/report/ByteWriter.h"
#include "framework/report/PdfReportWriter.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/ReportFile.h"
#include "framework/report/ReportPages.h"
#include "framework/report/TSpeedQuickReport.h"
#include "framework/util/Errors.h"

using namespace fw::report;
using namespace Qt::StringLiterals;

namespace {

// Inches per meter, about 39.37, used for the images' dots per meter: 96 dpi gives qRound(3779.5)
// = 3780.
constexpr double InchesPerMeter = 1 / 0.0254;

// emphasised may hold fewer entries than cells, and it is stored exactly as given.
ReportLine line(ReportLine::Kind kind, const QStringList& cells, std::vector<bool> emphasised) {
    ReportLine result;
    result.kind = kind;
    result.cells = cells;
    result.emphasised = std::move(emphasised);
    return result;
}

// The four lines carry emphasised vectors of different shapes: empty, all false, mixed, and a
// single entry beside a single cell. A round trip must therefore keep each vector as it was, with
// empty distinct from all false.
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

    // One page per table line, so the declaration table gives 4 pages and an empty table gives 0.
    int pageCount() const override { return static_cast<int>(m_table.lines.size()); }
    QSizeF pageSize() const override { return {A4LongSide, A4ShortSide}; }
    const ReportTable& table() const override { return m_table; }

    // index must be below pageCount, because lines.at throws otherwise. The frame is inset 20
    // pixels on every side, the title sits at baseline 80 in 14 points and the joined cells at 110
    // in 10 points, which are the bands the face-swap test measures.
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
    // At 288 dpi the scale is 3 and the image is three times the page size each way, with toSize
    // rounding the fractional size.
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
    // Starts as a null rectangle and unites in each non-white pixel, so an all-white area gives an
    // empty rectangle. The opaque white fill compares equal to qRgb(255, 255, 255), so even faint
    // antialiased pixels count. area must lie within the image.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Sizes are ASSERTed before the loops so that a count mismatch stops the test before at() could
// run past the shorter vector.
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
    // A temporary directory that failed to be created would make every path below invalid.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Saves the fixture's pages and returns the file's raw bytes, which the failure cases then
    // alter.
    QByteArray savedBytes() const {
        const QString file = path(u"guardado.qri"_s);
        ReportFile::save(m_pages, file);
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        return saved.readAll();
    }

    QTemporaryDir m_dir;
    // Built afresh for each test from declarationTable, giving four pages.
    TablePages m_pages{declarationTable()};
};

TEST_F(ReportFileTest, LoadedReportHasTheSavedPagesTableAndPixels) {
    const QString file = path(u"informe.qri"_s);
    ReportFile::save(m_pages, file);
    const std::unique_ptr<ReportPages> loaded = ReportFile::load(file);
    // Asserted, so the pixel loop below never asks the loaded report for a page it lacks.
    ASSERT_EQ(loaded->pageCount(), m_pages.pageCount());
    EXPECT_EQ(loaded->pageSize(), m_pages.pageSize());
    // TablePages is sized long side by short side, and the loaded copy must keep that orientation.
    EXPECT_TRUE(loaded->isLandscape());
    expectSameTable(loaded->table(), m_pages.table());
    for (int index = 0; index < m_pages.pageCount(); ++index) {
        SCOPED_TRACE(index);
        // Whole images are compared with ==, so a single pixel out of place fails.
        EXPECT_TRUE(paint(*loaded, index, 96) == paint(m_pages, index, 96));
    }

    // A loaded report saved again is the same file.
    EXPECT_EQ(ReportFile::bytes(*loaded), ReportFile::bytes(m_pages));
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
    // The screen reference comes from the pages as built and the high-resolution image from the
    // loaded copy, so one comparison covers both the round trip and the scaling.
    const QRect screenInk = inkWithin(paint(m_pages, 0, 96), textArea);
    // The same area scaled by 3: origin (90, 90), 2,100 by 600 pixels at 288 dpi.
    const QRect printerInk =
        inkWithin(paint(*loaded, 0, 96 * Factor),
                  QRect(textArea.topLeft() * Factor, textArea.size() * Factor));
    ASSERT_FALSE(screenInk.isEmpty());
    // Tolerances are 2 screen pixels times Factor, so 6 pixels, for position and height, and 9
    // pixels for width.
    EXPECT_NEAR(printerInk.left(), screenInk.left() * Factor, 2 * Factor);
    EXPECT_NEAR(printerInk.top(), screenInk.top() * Factor, 2 * Factor);
    EXPECT_NEAR(printerInk.width(), screenInk.width() * Factor, 3 * Factor);
    EXPECT_NEAR(printerInk.height(), screenInk.height() * Factor, 2 * Factor);
}

TEST_F(ReportFileTest, EmptyReportRoundTrips) {
    const QString file = path(u"vacio.qri"_s);
    // An empty table still has a page size, which is stored and restored even though there are no
    // pages.
    TablePages empty{ReportTable{}};
    ReportFile::save(empty, file);
    const std::unique_ptr<ReportPages> loaded = ReportFile::load(file);
    EXPECT_EQ(loaded->pageCount(), 0);
    EXPECT_EQ(loaded->pageSize(), empty.pageSize());
    expectSameTable(loaded->table(), ReportTable{});
}

// The file's envelope around `content`: magic, version, the content's size and checksum, and
// the checksum of those, as the program writes them.
quint32 crc32(QByteArrayView bytes) {
    // Bitwise reflected CRC-32: it starts with every bit set, shifts each byte's bits out lowest
    // first and inverts the result. Files enveloped with it load, as the face-swap test shows.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

// Writes the lowest size bytes of value, most significant first, so version 2 in 4 bytes becomes
// 00 00 00 02.
void appendBigEndian(QByteArray& out, quint64 value, int size) {
    for (int i = size - 1; i >= 0; --i)
        out.append(char(quint8(value >> (8 * i))));
}

// 16 magic bytes, 16 bytes of fields and a 4-byte checksum of those fields make the 36 bytes ahead
// of the content, the HeaderSize below.
QByteArray envelope(quint32 version, const QByteArray& content) {
    QByteArray fields;
    appendBigEndian(fields, version, 4);
    appendBigEndian(fields, quint64(content.size()), 8);
    appendBigEndian(fields, crc32(content), 4);
    QByteArray file("QUORVIAL-INFORME");
    file += fields;
    appendBigEndian(file, crc32(fields), 4);
    return file + content;
}

constexpr qsizetype HeaderSize = 36;

// A saved file whose content `change` rewrote, with its checksums made right again: what
// anyone can write.
QByteArray rewritten(const QByteArray& saved, const std::function<void(QByteArray&)>& change) {
    // Assumes saved has the 36-byte header. The new version-2 envelope makes both checksums agree
    // with the changed content, so only the loader's checks on the values themselves can refuse
    // it.
    QByteArray content = saved.mid(HeaderSize);
    change(content);
    return envelope(2, content);
}

// A content that starts like a report on A4 with the strings "", "Arial", then what `rest`
// writes: fonts, styles, table, pages.
QByteArray crafted(const std::function<void(ByteWriter&)>& rest) {
    ByteWriter out;
    out.f64(793.7);
    out.f64(1122.5);
    // The string count, matching the two text calls that follow; HugeStringCount replaces it.
    out.varint(2);
    out.text(QString());
    out.text(u"Arial"_s);
    rest(out);
    return envelope(2, out.data());
}

// One font, one style, an empty table and one page holding `items` items written by `page`
// after a coordinate table of 0 and 10.
QByteArray craftedPage(quint32 items, const std::function<void(ByteWriter&)>& page) {
    return crafted([&](ByteWriter& out) {
        out.varint(1);
        out.varint(1);
        out.f64(12);
        out.varint(400);
        out.byte(0);
        out.byte(0);
        out.f64(10);
        out.varint(1);
        out.u32(0xff000000);
        out.f64(1);
        for (quint8 field : {0, 1, 1, 2, 0})
            out.byte(field);
        out.u32(0);
        out.varint(0);
        out.varint(0);
        out.varint(0);
        out.varint(0);
        // Coordinate table: count 2, then the values 0 and 10, so the valid coordinate indexes are
        // 0 and 1.
        out.varint(1);
        out.varint(2);
        out.f64(0);
        out.f64(10);
        // The declared item count. ItemsMissing declares 2 but writes one box, and HugeItemCount
        // declares 4,294,967,280.
        out.varint(items);
        page(out);
    });
}

// A box of style 0 at (0, 0), 10 by 10.
void box(ByteWriter& out) {
    // Item kind 0, then a style index and four coordinate-table indexes, where 0 and 1 select 0
    // and 10 from the table.
    out.byte(0);
    for (quint32 field : {0, 0, 0, 1, 1})
        out.varint(field);
}

// message is a format string whose %1 is replaced by the bad file's path.
struct LoadFailureCase {
    const char* name;
    // The file's bytes from a valid saved report.
    std::function<QByteArray(const QByteArray&)> content;
    const char* message;
};

void PrintTo(const LoadFailureCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

// Inherits the fixture for its temporary directory and savedBytes, and the parameter interface for
// the case.
class ReportFileLoadFailureTest : public ReportFileTest,
                                  public testing::WithParamInterface<LoadFailureCase> {};

TEST_P(ReportFileLoadFailureTest, RaisesAMessageNamingTheFile) {
    const QString file = path(u"malo.qri"_s);
    QFile bad(file);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Every case starts from a fresh valid save, so its own change is the only thing wrong with
    // the file.
    bad.write(GetParam().content(savedBytes()));
    bad.close();
    try {
        ReportFile::load(file);
        // Reached only if load returned; an exception of a type other than fw::Error escapes and
        // fails the test.
        ADD_FAILURE() << "no error raised";
    } catch (const fw::Error& error) {
        EXPECT_EQ(error.message().toStdString(),
                  QString::fromUtf8(GetParam().message).arg(file).toStdString());
    }
}

const char* const NotAReport = "El fichero \"%1\" no es un informe guardado.";
const char* const Incomplete = "El fichero \"%1\" está incompleto.";
const char* const Damaged = "El fichero \"%1\" está dañado.";

// A report of version 1: each page a picture, here one that names composition mode 40.
QByteArray pictureReport() {
    // Version 1 is written straight after the magic, without the size and checksums that envelope
    // adds.
    QByteArray file("QUORVIAL-INFORME");
    appendBigEndian(file, 1, 4);
    file += QByteArray::fromHex("4081d99999999999409189999999999900000000");
    return file + QByteArray(170, '\x28');
}

// Garbage and Empty lack the magic. MagicOnly (16 bytes), CutInTheHeader (30 of 36) and
// CutInThePages (ten bytes short) end before the declared content does, so they count as
// incomplete. TrailingBytes and AChangedByte disagree with the stored size or checksum. Version 3
// is reported as later, 1 as earlier, and 0 as damaged. From HugePageSize on, the checksums are
// right, so a short content such as ItemsMissing's reads as damaged, not incomplete.
INSTANTIATE_TEST_SUITE_P(
    Files, ReportFileLoadFailureTest,
    testing::Values(
        LoadFailureCase{"Garbage", [](const QByteArray&) { return QByteArray("%PDF-1.4\n..."); },
                        NotAReport},
        LoadFailureCase{"Empty", [](const QByteArray&) { return QByteArray(); }, NotAReport},
        LoadFailureCase{"MagicOnly", [](const QByteArray& saved) { return saved.left(16); },
                        Incomplete},
        LoadFailureCase{"CutInTheHeader", [](const QByteArray& saved) { return saved.left(30); },
                        Incomplete},
        LoadFailureCase{"CutInThePages",
                        [](const QByteArray& saved) { return saved.left(saved.size() - 10); },
                        Incomplete},
        LoadFailureCase{"TrailingBytes",
                        [](const QByteArray& saved) { return saved + QByteArray("x"); }, Damaged},
        LoadFailureCase{"LaterVersion",
                        [](const QByteArray& saved) { return envelope(3, saved.mid(HeaderSize)); },
                        "El fichero \"%1\" es un informe guardado por una versión posterior del "
                        "programa."},
        LoadFailureCase{"PicturesOfTheFirstVersion",
                        [](const QByteArray&) { return pictureReport(); },
                        "El fichero \"%1\" es un informe guardado por una versión anterior del "
                        "programa, que ya no se puede abrir."},
        LoadFailureCase{"VersionZero",
                        [](const QByteArray& saved) { return envelope(0, saved.mid(HeaderSize)); },
                        Damaged},
        // Random bytes after the magic are no later version's file.
        LoadFailureCase{"RandomBytesAfterTheMagic",
                        [](const QByteArray& saved) {
                            QByteArray random = saved.left(16);
                            // A fixed seed and multiply-add step give the same 400 bytes on every
                            // run.
                            quint32 state = 12345;
                            for (int i = 0; i < 400; ++i) {
                                state = state * 1103515245u + 12345u;
                                // char keeps bits 16 to 23 of the state as the byte.
                                random.append(char(state >> 16));
                            }
                            return random;
                        },
                        Damaged},
        LoadFailureCase{"AChangedByte",
                        [](const QByteArray& saved) {
                            QByteArray changed = saved;
                            // Flips bit 4 of the middle byte and leaves the length alone.
                            changed[saved.size() / 2] = char(changed[saved.size() / 2] ^ 0x10);
                            return changed;
                        },
                        Damaged},
        LoadFailureCase{"HugePageSize",
                        [](const QByteArray& saved) {
                            return rewritten(saved, [](QByteArray& content) {
                                // Overwrites the content's first 8 bytes, the slot where crafted
                                // writes its first f64.
                                content.replace(0, 8, QByteArray::fromHex("9c7500883ce4377e"));
                            });
                        },
                        Damaged},
        LoadFailureCase{"PageTwoPixelsWide",
                        [](const QByteArray& saved) {
                            return rewritten(saved, [](QByteArray& content) {
                                content.replace(0, 8, QByteArray::fromHex("0000000000000040"));
                            });
                        },
                        Damaged},
        // Counts the rest of the file cannot hold are refused before anything is allocated.
        LoadFailureCase{"HugeStringCount",
                        [](const QByteArray&) {
                            ByteWriter out;
                            out.f64(793.7);
                            out.f64(1122.5);
                            // Stands where crafted writes the string count 2: it declares
                            // 4,294,967,280 strings with no bytes after it.
                            out.varint(0xfffffff0u);
                            return envelope(2, out.data());
                        },
                        Damaged},
        LoadFailureCase{"HugeItemCount",
                        [](const QByteArray&) {
                            return craftedPage(0xfffffff0u, [](ByteWriter& out) { box(out); });
                        },
                        Damaged},
        LoadFailureCase{
            "UnknownItem",
            [](const QByteArray&) { return craftedPage(1, [](ByteWriter& out) { out.byte(40); }); },
            Damaged},
        LoadFailureCase{"StyleThatDoesNotExist",
                        [](const QByteArray&) {
                            return craftedPage(1, [](ByteWriter& out) {
                                // Style index 1, where only style 0 exists.
                                out.byte(0);
                                for (quint32 field : {1, 0, 0, 1, 1})
                                    out.varint(field);
                            });
                        },
                        Damaged},
        LoadFailureCase{"CoordinateThatDoesNotExist",
                        [](const QByteArray&) {
                            return craftedPage(1, [](ByteWriter& out) {
                                // Item kind 1 whose last coordinate index is 2, past the table's
                                // two entries.
                                out.byte(1);
                                for (quint32 field : {0, 0, 0, 1, 2})
                                    out.varint(field);
                            });
                        },
                        Damaged},
        LoadFailureCase{
            "ItemsMissing",
            [](const QByteArray&) { return craftedPage(2, [](ByteWriter& out) { box(out); }); },
            Damaged},
        LoadFailureCase{"NotANumber",
                        [](const QByteArray&) {
                            return crafted([](ByteWriter& out) {
                                // The same opening as craftedPage, with NaN in the place of its
                                // 12.
                                out.varint(1);
                                out.varint(1);
                                out.f64(std::numeric_limits<double>::quiet_NaN());
                            });
                        },
                        Damaged},
        LoadFailureCase{"FontOfAMillionPixels",
                        [](const QByteArray&) {
                            return crafted([](ByteWriter& out) {
                                // 1e6 in that same place, followed by the values craftedPage
                                // writes next, up to its f64 10.
                                out.varint(1);
                                out.varint(1);
                                out.f64(1e6);
                                out.varint(400);
                                out.byte(0);
                                out.byte(0);
                                out.f64(10);
                            });
                        },
                        Damaged},
        LoadFailureCase{"InvalidUtf8",
                        [](const QByteArray&) {
                            // String count 1, then 2 and two bytes that are not valid UTF-8.
                            ByteWriter out;
                            out.f64(793.7);
                            out.f64(1122.5);
                            out.varint(1);
                            out.varint(2);
                            out.bytes("\xc3\x28");
                            return envelope(2, out.data());
                        },
                        Damaged}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) {
        // Names each instantiated test after its case.
        return std::string(info.param.name);
    });

// A file far larger than any report is refused without being read.
TEST_F(ReportFileTest, AnOversizedFileIsRefusedBeforeItIsRead) {
    const QString file = path(u"enorme.qri"_s);
    QFile huge(file);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(savedBytes().left(HeaderSize));
    // Grows the file to 2^31 bytes (2,147,483,648) behind a valid 36-byte header whose content
    // size no longer matches.
    ASSERT_TRUE(huge.resize(qint64(1) << 31));
    huge.close();
    try {
        ReportFile::load(file);
        ADD_FAILURE() << "no error raised";
    } catch (const fw::Error& error) {
        EXPECT_EQ(error.message(), u"El fichero \"%1\" está dañado."_s.arg(file));
    }
}

// The complete declaration as the renderer lays it out: 17 columns on landscape pages, 1,700
// products, the units summed.
std::unique_ptr<PreparedReport> declarationReport() {
    // One entry per column. maxLength goes to setHeaderMaxLength, and only the last two columns
    // right-align and sum.
    struct Column {
        QString heading;
        int maxLength;
        LabelAlignment alignment = LabelAlignment::Left;
        TSumarization total = TSumarization::tsNone;
    };
    const Column columns[] = {
        {u"Código"_s, 5},
        {u"Periodo"_s, 4},
        {u"Declaración"_s, 1},
        {u"Num. Def."_s, 8},
        {u"Descripción"_s, 30},
        {u"Cod. Nacional"_s, 6},
        {u"Forma Farmac."_s, 6},
        {u"A. Forma Farmac."_s, 4},
        {u"Laboratorio"_s, 18},
        {u"Dispositivo"_s, 6},
        {u"Contenido"_s, 7},
        {u"Material"_s, 6},
        {u"Dosis"_s, 4},
        {u"Unidad"_s, 3},
        {u"ATC"_s, 8},
        {u"Entradas"_s, 6, LabelAlignment::Right, TSumarization::tsSum},
        {u"Salidas"_s, 6, LabelAlignment::Right, TSumarization::tsSum},
    };
    TSpeedQuickReport report;
    for (const Column& setup : columns) {
        TSQRLabel& column = report.addColumn();
        const int index = report.columnCount() - 1;
        report.setHeaderCaption(index, setup.heading);
        column.Header.Alignment = setup.alignment;
        column.Detail.Alignment = setup.alignment;
        report.setHeaderMaxLength(index, setup.maxLength);
        column.Totals.Sumarization = setup.total;
        // Every column gets the same totals format, though only Entradas and Salidas sum.
        column.Totals.DisplayFormat = u"###,###,##0"_s;
    }
    report.setColumnsBuilt();
    report.setSeparator(3);
    report.FitColumns();
    report.ApplyReportLook();
    report.Title().Caption = u"Declaración de Antibióticos Veterinarios 2025"_s;
    report.DateText = u"12/12/2026"_s;
    int next = 0;
    // Called once per row. It sets more to false after 2,200 rows (next 0 to 2199) and otherwise
    // fills each column's detail caption from row; row.value gives an empty string for any column
    // past the list's 17 entries.
    report.OnNeedData = [&next](TSpeedQuickReport& filled, bool& more) {
        more = next < 2200;
        if (!more)
            return;
        const int i = next++;
        // For i = 0 this gives code 1, description number 0000 padded to four digits, national
        // code 570000, and units "1.000" with Spanish grouping.
        const QStringList row{QString::number(i + 1),
                              u"2025"_s,
                              u"S"_s,
                              u"%1 ESP"_s.arg(i + 1),
                              u"PRODUCTO VETERINARIO %1 SUSPENSIÓN"_s.arg(i, 4, 10, QChar(u'0')),
                              QString::number(570000 + i * 7),
                              u"Susp"_s,
                              u"SUS"_s,
                              i % 3 == 0 ? u"Laboratorios Norte"_s : u"Laboratorios del Sur"_s,
                              u"Vial"_s,
                              u"%1 ml"_s.arg(50 + i % 5 * 50),
                              u"Vidrio"_s,
                              QString::number(100 + i % 7 * 50),
                              u"mg"_s,
                              u"QJ01CA0%1"_s.arg(i % 9),
                              QString::number(i % 40),
                              QLocale(QLocale::Spanish).toString(1000 + i * 3)};
        for (int c = 0; c < filled.columnCount(); ++c)
            filled.column(c).Detail.Caption = row.value(c);
    };
    // Prepare lays the rows out into pages; the test below requires more than 30 of them.
    return report.Prepare();
}

// Paints at 96 dpi, a scale of 1, for whole-image comparisons.
QImage paintPage(const ReportPages& pages, int index) {
    return paint(pages, index, 96);
}

// The renderer's texts read back where they were painted, glyph for glyph, in a file a few
// times the size of the same report's PDF.
TEST_F(ReportFileTest, RenderedPagesReadBackPixelForPixelInAFileNearThePdfsSize) {
    const std::unique_ptr<PreparedReport> report = declarationReport();
    ASSERT_GT(report->pageCount(), 30);
    const QString file = path(u"declaracion.QR"_s);
    ReportFile::save(*report, file);
    const std::unique_ptr<ReportPages> loaded = ReportFile::load(file);
    ASSERT_EQ(loaded->pageCount(), report->pageCount());
    expectSameTable(loaded->table(), report->table());
    // Samples the first, middle and last pages rather than painting all of them.
    for (int index : {0, report->pageCount() / 2, report->pageCount() - 1}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(paintPage(*loaded, index) == paintPage(*report, index));
    }
    EXPECT_EQ(ReportFile::bytes(*loaded), ReportFile::bytes(*report));

    const QString pdf = path(u"declaracion.pdf"_s);
    PdfReportWriter::write(*report, pdf);
    const qint64 fileSize = QFileInfo(file).size();
    const qint64 pdfSize = QFileInfo(pdf).size();
    // The report file may be up to ten times the size of the PDF.
    EXPECT_LE(fileSize, 10 * pdfSize) << fileSize << " bytes against a PDF of " << pdfSize;
    // Printed to standard output so the two sizes appear in the test log.
    std::cout << "[ figures  ] " << report->pageCount() << " pages: report file " << fileSize
              << " bytes, PDF " << pdfSize << " bytes\n";
}

// Another machine may lack the face a report was laid out in: its texts still start and end
// where they did, so columns and cut texts stay as they were.
TEST_F(ReportFileTest, OnAMachineWithoutTheFaceTextsKeepTheirPlaces) {
    const QByteArray saved = savedBytes();
    ASSERT_TRUE(saved.contains("DejaVu Sans"));
    // Both face names are 11 bytes, so string lengths and the content size stay the same and only
    // the face changes; rewritten then makes the checksums agree.
    QByteArray elsewhere = rewritten(
        saved, [](QByteArray& content) { content.replace("DejaVu Sans", "Nimbus Sans"); });
    const QString file = path(u"otra-maquina.qri"_s);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(elsewhere);
    written.close();
    const std::unique_ptr<ReportPages> loaded = ReportFile::load(file);
    for (int index = 0; index < m_pages.pageCount(); ++index) {
        SCOPED_TRACE(index);
        const QImage original = paint(m_pages, index, 96);
        const QImage moved = paint(*loaded, index, 96);
        // The substituted face must change the pixels, otherwise matching positions would prove
        // nothing.
        EXPECT_FALSE(moved == original);
        // The title's line and the line of cells, each alone in its band.
        for (const QRect band : {QRect(30, 55, 1000, 35), QRect(30, 95, 1000, 25)}) {
            const QRect expected = inkWithin(original, band);
            const QRect ink = inkWithin(moved, band);
            ASSERT_FALSE(expected.isEmpty());
            // Text must begin within 1 pixel of where it began and end within 2.
            EXPECT_NEAR(ink.left(), expected.left(), 1);
            EXPECT_NEAR(ink.right(), expected.right(), 2);
        }
    }
}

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
    // No temporary or partial file may remain in the directory, hidden entries included.
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace
