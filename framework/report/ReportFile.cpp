#include "framework/report/ReportFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <cmath>
#include <vector>

#include "framework/report/SavedReportPages.h"
#include "framework/util/Errors.h"
#include "framework/util/WholeFileWriter.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

constexpr char Magic[] = "QUORVIAL-INFORME";
constexpr int MagicSize = sizeof(Magic) - 1;
constexpr quint32 FormatVersion = 1;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
// Pages are coordinates at 96 dpi.
constexpr int PageDpi = 96;
// Far beyond any paper; a larger page is a damaged file, not a report.
constexpr double LargestPageSide = 100000;
// The fewest bytes each stored item takes, to tell a count the file cannot hold.
constexpr qint64 BytesPerColumn = 4 + 1 + 1;
constexpr qint64 BytesPerLine = 1 + 4 + 4;
constexpr qint64 BytesPerString = 4;
constexpr qint64 BytesPerFlag = 1;
constexpr qint64 BytesPerPage = 4;

// A picture at 96 dpi rather than the screen's. Fonts resolve against the painting device, and
// the picture keeps the resolution they were resolved at; recording at the pages' own 96 dpi
// makes text come back at the size the pages' coordinates assume on every device.
class PageRecording : public QPicture {
protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return PageDpi;
            default:
                return QPicture::metric(metric);
        }
    }
};

QByteArray recordPage(const ReportPages& pages, int index, const QString& path) {
    PageRecording picture;
    QPainter painter;
    if (!painter.begin(&picture)) {
        throw Error(
            u"No se puede escribir el fichero \"%1\": no se ha podido dibujar la página %2."_s
                .arg(path)
                .arg(index + 1));
    }
    pages.paintPage(painter, index);
    painter.end();
    return QByteArray(picture.data(), picture.size());
}

void writeTable(QDataStream& out, const ReportTable& table) {
    out << table.title << table.date;
    out << quint32(table.columns.size());
    for (const ReportTableColumn& column : table.columns)
        out << column.heading << quint8(column.alignment) << column.numeric;
    out << quint32(table.lines.size());
    for (const ReportLine& line : table.lines) {
        out << quint8(line.kind);
        out << quint32(line.cells.size());
        for (const QString& cell : line.cells)
            out << cell;
        out << quint32(line.emphasised.size());
        for (bool emphasised : line.emphasised)
            out << emphasised;
    }
}

// Reads a report file's stream, raising the file's error at the first thing that is wrong.
class ReportReader {
public:
    ReportReader(QDataStream& in, const QString& path) : m_in(in), m_path(path) {}

    template <typename T>
    T read() {
        T value{};
        m_in >> value;
        checkStatus();
        return value;
    }

    // A count of items that take at least minimumBytes each: more than the rest of the file
    // could hold means the file was cut short, and nothing is allocated for them.
    qsizetype count(qint64 minimumBytes) {
        const quint32 value = read<quint32>();
        if (qint64(value) * minimumBytes > m_in.device()->bytesAvailable())
            incomplete();
        return qsizetype(value);
    }

    template <typename Enum>
    Enum enumeration(Enum last) {
        const quint8 value = read<quint8>();
        if (value > quint8(last))
            damaged();
        return Enum(value);
    }

    void checkStatus() {
        switch (m_in.status()) {
            case QDataStream::Ok:
                return;
            case QDataStream::ReadPastEnd:
                incomplete();
            default:
                damaged();
        }
    }

    [[noreturn]] void notAReport() {
        throw Error(u"El fichero \"%1\" no es un informe guardado."_s.arg(m_path));
    }
    [[noreturn]] void laterVersion() {
        throw Error(
            u"El fichero \"%1\" es un informe guardado por una versión posterior del programa."_s
                .arg(m_path));
    }
    [[noreturn]] void incomplete() {
        throw Error(u"El fichero \"%1\" está incompleto."_s.arg(m_path));
    }
    [[noreturn]] void damaged() { throw Error(u"El fichero \"%1\" está dañado."_s.arg(m_path)); }

private:
    QDataStream& m_in;
    const QString& m_path;
};

ReportTable readTable(ReportReader& reader) {
    ReportTable table;
    table.title = reader.read<QString>();
    table.date = reader.read<QString>();
    const qsizetype columns = reader.count(BytesPerColumn);
    for (qsizetype c = 0; c < columns; ++c) {
        ReportTableColumn column;
        column.heading = reader.read<QString>();
        column.alignment = reader.enumeration(CellAlignment::Center);
        column.numeric = reader.read<bool>();
        table.columns.push_back(std::move(column));
    }
    const qsizetype lines = reader.count(BytesPerLine);
    for (qsizetype l = 0; l < lines; ++l) {
        ReportLine line;
        line.kind = reader.enumeration(ReportLine::Kind::Total);
        const qsizetype cells = reader.count(BytesPerString);
        for (qsizetype c = 0; c < cells; ++c)
            line.cells << reader.read<QString>();
        const qsizetype flags = reader.count(BytesPerFlag);
        for (qsizetype f = 0; f < flags; ++f)
            line.emphasised.push_back(reader.read<bool>());
        table.lines.push_back(std::move(line));
    }
    return table;
}

bool isPageSide(double side) {
    return std::isfinite(side) && side > 0 && side <= LargestPageSide;
}

std::unique_ptr<ReportPages> readReport(QIODevice& device, const QString& path) {
    QDataStream in(&device);
    in.setVersion(StreamVersion);
    ReportReader reader(in, path);

    if (device.read(MagicSize) != QByteArray(Magic, MagicSize))
        reader.notAReport();
    const quint32 version = reader.read<quint32>();
    if (version > FormatVersion)
        reader.laterVersion();
    if (version != FormatVersion)
        reader.damaged();

    const double width = reader.read<double>();
    const double height = reader.read<double>();
    if (!isPageSide(width) || !isPageSide(height))
        reader.damaged();
    ReportTable table = readTable(reader);

    const qsizetype pageCount = reader.count(BytesPerPage);
    std::vector<QPicture> pictures;
    pictures.reserve(pageCount);
    for (qsizetype p = 0; p < pageCount; ++p) {
        QByteArray data = reader.read<QByteArray>();
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QPicture picture;
        if (!picture.load(&buffer))
            reader.damaged();
        pictures.push_back(std::move(picture));
    }
    if (!in.atEnd())
        reader.damaged();
    return std::make_unique<SavedReportPages>(QSizeF(width, height), std::move(table),
                                              std::move(pictures));
}

}  // namespace

void ReportFile::save(const ReportPages& pages, const QString& path) {
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out.writeRawData(Magic, MagicSize);
    out << FormatVersion;
    out << double(pages.pageSize().width()) << double(pages.pageSize().height());
    writeTable(out, pages.table());
    out << quint32(pages.pageCount());
    for (int index = 0; index < pages.pageCount(); ++index)
        out << recordPage(pages, index, path);
    util::WholeFileWriter::write(path, content);
}

std::unique_ptr<ReportPages> ReportFile::load(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(u"No se puede abrir el fichero \"%1\": no existe."_s.arg(path));
    if (info.isDir())
        throw Error(u"No se puede abrir el fichero \"%1\": es una carpeta."_s.arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(
            u"No se puede abrir el fichero \"%1\": no hay permiso para leerlo."_s.arg(path));
    }
    return readReport(file, path);
}

}  // namespace fw::report
