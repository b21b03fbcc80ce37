/*
 * Implements the configurable report: columns, title, name, date and page fields as labels, with a
 * `ReportLayout` holding the specified column geometry. `Prepare` first runs all rows through
 * `runLines`, where `OnNeedData` fills the detail captions and `ReportTotals` interleaves
 * subtotals and totals. It then measures the resulting table to place the columns, turning the
 * page or shrinking the fonts when they do not fit. Last, it lays out the title, footer and frames
 * on the chosen A4 page. Heading captions and fonts must change through their setters, which
 * remeasure them into `m_layout`. `ApplyReportLook` sets the look after the columns are built and
 * turns on the title frame.
 */
#include "framework/report/TSpeedQuickReport.h"

#include <QFontMetrics>

#include "framework/report/ColumnFit.h"
#include "framework/report/PreparedReport.h"
#include "framework/report/ReportTotals.h"
#include "framework/report/ShapedTextCache.h"
#include "framework/util/ApplicationTitle.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/Termination.h"
#include "framework/util/TraceChannel.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

int textHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

int textWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

CellAlignment cellAlignmentOf(LabelAlignment alignment) {
    switch (alignment) {
        case LabelAlignment::Right:
            return CellAlignment::Right;
        case LabelAlignment::Center:
            return CellAlignment::Center;
        default:
            return CellAlignment::Left;
    }
}

// The paper of a page turned as the columns need, and the width its margins leave.
PageBands pageOf(PageOrientation orientation) {
    PageBands bands;
    const bool landscape = orientation == PageOrientation::Landscape;
    bands.paper = landscape ? QSizeF(ReportPages::A4LongSide, ReportPages::A4ShortSide)
                            : QSizeF(ReportPages::A4ShortSide, ReportPages::A4LongSide);
    // Millimetres become 96-dpi pixels; 10 mm, for example, would give about 37.8 px.
    bands.margin = PageBands::MarginMillimetres * 96.0 / 25.4;
    // The margin is taken off both sides of the paper.
    bands.bandWidth = bands.paper.width() - 2 * bands.margin;
    return bands;
}

}  // namespace

TSpeedQuickReport::TSpeedQuickReport() {
    m_title.Caption = u"Título"_s;
    m_title.Alignment = LabelAlignment::Center;
    m_title.AlignToBand = true;
    m_title.Font = ReportFont(12, true);
    m_titleFooter.Caption = u"Pie"_s;
    m_titleFooter.Alignment = LabelAlignment::Center;
    m_titleFooter.AlignToBand = true;
    m_titleFooter.Font = ReportFont(8, false);
    // `nameCaption` treats `UnsetCaption` as no name, so an untouched name label prints nothing.
    m_nameLabel.Caption = QString::fromLatin1(UnsetCaption);
    m_dateLabel.Caption = QString::fromLatin1(UnsetCaption);
    m_nameLabel.Font = ReportFont(8, true);
    m_dateLabel.Font = ReportFont(8, true);
}

int TSpeedQuickReport::charWidth(const QFont& font) {
    return QFontMetrics(font).averageCharWidth();
}

TSQRLabel& TSpeedQuickReport::addColumn() {
    auto column = std::make_unique<TSQRLabel>();
    // Default captions are numbered from 1: the third column gets "Col3" and "Det3".
    const QString number = QString::number(columnCount() + 1);
    column->Header.Caption = u"Col"_s + number;
    column->Header.Font = ReportFont(8, true);
    column->Detail.Caption = u"Det"_s + number;
    column->Detail.Font = ReportFont(8, false);
    m_columns.push_back(std::move(column));
    const TSQRLabel& added = *m_columns.back();
    LayoutColumn layoutColumn;
    layoutColumn.headerCaptionLength = int(added.Header.Caption.size());
    layoutColumn.headerCharWidth = charWidth(added.Header.Font);
    layoutColumn.headerTextWidth = textWidth(added.Header.Font, added.Header.Caption);
    // Auto-sized labels start as wide as their captions.
    layoutColumn.headerWidth = layoutColumn.headerTextWidth;
    layoutColumn.cellWidth = textWidth(added.Detail.Font, added.Detail.Caption);
    m_layout.addColumn(layoutColumn);
    return *m_columns.back();
}

void TSpeedQuickReport::measureHeading(int index) {
    const TQRLabelProps& header = column(index).Header;
    // Caption length, average character width and text width are measured again, so the layout
    // follows the new caption or font.
    m_layout.setHeaderText(index, int(header.Caption.size()), charWidth(header.Font),
                           textWidth(header.Font, header.Caption));
}

void TSpeedQuickReport::setHeaderCaption(int index, const QString& caption) {
    column(index).Header.Caption = caption;
    measureHeading(index);
}

void TSpeedQuickReport::setHeaderFont(int index, const QFont& font) {
    column(index).Header.Font = font;
    measureHeading(index);
}

void TSpeedQuickReport::setHeaderMaxLength(int index, int maxLength) {
    column(index).HeaderMaxLength = maxLength;
    // The maximum length becomes a width through the heading font's average character width at the
    // time of the call.
    m_layout.setHeaderMaxLength(index, maxLength, charWidth(column(index).Header.Font));
}

void TSpeedQuickReport::setDetailMaxLength(int index, int maxLength) {
    column(index).DetailMaxLength = maxLength;
    m_layout.setCellMaxLength(index, maxLength, charWidth(column(index).Detail.Font));
}

TSQRSysData& TSpeedQuickReport::addSysData() {
    m_sysData.emplace_back();
    m_sysData.back().Label.Font = ReportFont(8, false);
    return m_sysData.back();
}

void TSpeedQuickReport::FitColumns() {
    for (auto& column : m_columns) {
        // Underlines are cleared on every column before the layout fits them.
        column->Header.Font.setUnderline(false);
        column->Detail.Font.setUnderline(false);
    }
    m_layout.FitColumns();
}

void TSpeedQuickReport::ApplyReportLook() {
    m_nameLabel.Font = ReportFont(8, true);
    m_nameLabel.Alignment = LabelAlignment::Left;
    m_nameLabel.AlignToBand = false;
    m_nameLabel.Top = 0;
    m_nameLabel.Height = textHeight(m_nameLabel.Font);
    m_dateLabel.Font = ReportFont(8, true);
    m_dateLabel.Alignment = LabelAlignment::Right;
    m_dateLabel.AlignToBand = true;
    m_dateLabel.Top = 0;
    m_dateLabel.Height = textHeight(m_dateLabel.Font);

    // Each call adds one more page-number field.
    TSQRSysData& pageNumber = addSysData();
    pageNumber.Data = TQRSysDataType::qrsPageNumber;
    pageNumber.Position = TSysDataPosition::tsdpBottomRight;
    pageNumber.Text = u"Página nº: "_s;
    pageNumber.Label.Font = ReportFont(8, true);
    pageNumber.Label.Alignment = LabelAlignment::Right;
    pageNumber.Label.Top = 2;

    m_title.Font = ReportFont(12, true);
    // The title sits 6 px below the date line.
    m_title.Top = m_dateLabel.Top + m_dateLabel.Height + 6;
    m_title.Height = textHeight(m_title.Font);
    m_headingLineTop = m_title.Top;
    m_titleFooter.Caption.clear();

    for (int i = 0; i < columnCount(); ++i) {
        TSQRLabel& column = this->column(i);
        column.Detail.Font = ReportFont(8, false);
        setHeaderFont(i, ReportFont(8, true));
        // Every heading gets the same top, 6 px under the title. The band height ends at the
        // bottom of the last heading measured.
        column.Header.Top = m_title.Height + m_headingLineTop + 6;
        column.Header.Height = textHeight(column.Header.Font);
        m_titleBandHeight = column.Header.Top + column.Header.Height;
    }
    if (columnCount() > 0)
        m_footerBandHeight = column(0).Header.Height + 4;
    // `titleRoom` frames the title only once this is set.
    m_lookApplied = true;
}

QString TSpeedQuickReport::PrintedDate(const QDateTime& moment) {
    return fw::util::FormatDateTime(fw::util::ShortDateFormat() + u" hh:nn"_s, moment);
}

QString TSpeedQuickReport::nameCaption() const {
    // An empty or unset name prints nothing; any other name is indented by two spaces.
    if (NameText.isEmpty() || NameText == QLatin1StringView(UnsetCaption))
        return QString();
    return u"  "_s + NameText;
}

QString TSpeedQuickReport::dateCaption() const {
    // "*" prints no date and an empty date prints the current time. A date from the header event
    // prints as it stands; any other gets the "Fecha: " prefix.
    if (DateText == u"*"_s)
        return QString();
    if (DateText.isEmpty())
        return u"Fecha: "_s + PrintedDate(QDateTime::currentDateTime());
    if (DateFromHeaderEvent)
        return DateText;
    return u"Fecha: "_s + DateText;
}

QStringList TSpeedQuickReport::nextRow(bool& produced) {
    // Without `OnNeedData`, `produced` stays false and no row is produced.
    produced = false;
    if (OnNeedData)
        OnNeedData(*this, produced);
    QStringList cells;
    cells.reserve(columnCount());
    for (const auto& column : m_columns) {
        // `EmptyMark` prints as an empty cell.
        const QString caption = column->Detail.printedCaption();
        fw::util::TraceText(u"ProcessGrouped:"_s + caption);
        cells.append(caption);
    }
    return cells;
}

void TSpeedQuickReport::runLines(const std::function<void(ReportLine&&)>& sink) {
    // Every detail caption is reset to `EmptyMark`, so a column the callback leaves untouched
    // prints empty.
    for (auto& column : m_columns)
        column->Detail.Caption = TQRLabelProps::EmptyMark;
    std::vector<TotalsColumn> totalsColumns;
    for (const auto& column : m_columns)
        totalsColumns.push_back(column->Totals);
    ReportTotals totals(std::move(totalsColumns));
    const ReportTotals::RowSource source = [this]() -> std::optional<QStringList> {
        bool produced = false;
        QStringList cells = nextRow(produced);
        // A false `produced` ends the rows, and the cells read on that call are dropped.
        if (!produced)
            return std::nullopt;
        return cells;
    };
    // A termination signal ends a long report between its rows.
    while (std::optional<ReportLine> line = totals.next(source)) {
        fw::util::Termination::Check();
        sink(std::move(*line));
    }
}

void TSpeedQuickReport::RunLines(const std::function<void(ReportLine&&)>& sink) {
    // `OnInitialize` runs before the rows, as it does in `Prepare`.
    if (OnInitialize)
        OnInitialize();
    runLines(sink);
}

// Where the columns print: the specified arithmetic's boxes while every heading and cell
// fits them whole, else the boxes and font size the measured texts need.
struct TSpeedQuickReport::PlacedColumns {
    PageOrientation orientation = PageOrientation::Portrait;
    std::vector<QFont> headingFonts;
    std::vector<QFont> cellFonts;
    std::vector<int> headerLefts;
    std::vector<int> headerWidths;
    std::vector<int> cellLefts;
    std::vector<int> cellWidths;
};

TSpeedQuickReport::PlacedColumns TSpeedQuickReport::placeColumns(const ReportTable& table,
                                                                 ShapedTextCache& texts) const {
    PlacedColumns placed;
    placed.orientation = m_layout.orientation();
    for (const auto& column : m_columns) {
        placed.headingFonts.push_back(column->Header.Font);
        placed.cellFonts.push_back(column->Detail.Font);
    }
    const int separator = m_layout.Separator();
    const int spread = m_layout.ColumnSeparator();
    const std::vector<MeasuredColumn> measured =
        ColumnFit::measure(table, placed.headingFonts, placed.cellFonts, texts);
    int used = 0;
    bool whole = true;
    for (int i = 0; i < columnCount(); ++i) {
        const LayoutColumn& geometry = m_layout.column(i);
        const MeasuredColumn& needs = measured[size_t(i)];
        placed.headerLefts.push_back(geometry.headerLeft);
        // The column spread is added to both the heading and the cell width.
        placed.headerWidths.push_back(geometry.headerWidth + spread);
        placed.cellLefts.push_back(geometry.cellLeft);
        placed.cellWidths.push_back(geometry.cellWidth + spread);
        // `used` sums the specified heading widths plus one separator per column, to compare with
        // `ColSpace`.
        used += geometry.headerWidth + separator;
        // A column fits only if its heading fits the heading box and its widest cell measure
        // (`whole` or `text`) fits the cell box.
        whole = whole && needs.heading <= placed.headerWidths.back() &&
                std::max(needs.whole, needs.text) <= placed.cellWidths.back();
    }
    // The specified geometry is kept when there are no columns, or when every text fits and the
    // columns fit the room.
    if (columnCount() == 0 || (whole && used <= m_layout.ColSpace()))
        return placed;

    // The first column's cell pixel size is the base that `fit` shrinks from.
    const int base = placed.cellFonts.front().pixelSize();
    const auto roomOf = [](PageOrientation orientation) {
        return orientation == PageOrientation::Portrait ? ReportLayout::PortraitColSpace
                                                        : ReportLayout::LandscapeColSpace;
    };
    FittedColumns fitted = ColumnFit::fit(measured, base, roomOf(placed.orientation), separator);
    // Columns too wide for a portrait page turn the page before their fonts shrink.
    if (placed.orientation == PageOrientation::Portrait && fitted.pixelSize < base) {
        // The fit is redone against the landscape room.
        placed.orientation = PageOrientation::Landscape;
        fitted = ColumnFit::fit(measured, base, roomOf(placed.orientation), separator);
    }
    const auto scaled = [&](QFont font) {
        // With the 8-point fonts at 11 px, a base of 11 and a fitted size of 9 give 11·9/11 = 9
        // px. No size drops below 1 px.
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * double(fitted.pixelSize) / base)));
        return font;
    };
    // Columns are laid side by side from the first heading's left, each advancing by its fitted
    // width plus a separator. Heading and cell share the same left and width.
    int left = placed.headerLefts.front();
    for (int i = 0; i < columnCount(); ++i) {
        placed.headingFonts[size_t(i)] = scaled(placed.headingFonts[size_t(i)]);
        placed.cellFonts[size_t(i)] = scaled(placed.cellFonts[size_t(i)]);
        placed.headerLefts[size_t(i)] = left;
        placed.cellLefts[size_t(i)] = left;
        placed.headerWidths[size_t(i)] = fitted.widths[size_t(i)];
        placed.cellWidths[size_t(i)] = fitted.widths[size_t(i)];
        left += fitted.widths[size_t(i)] + separator;
    }
    return placed;
}

std::vector<TQRLabelProps> TSpeedQuickReport::titleLines(double left, double width,
                                                         ShapedTextCache& texts) const {
    // The title is placed on a copy, so `m_title` stays as configured.
    TQRLabelProps title = m_title;
    title.AlignToBand = false;
    title.Left = int(left);
    title.Width = int(width);
    const QString caption = title.printedCaption();
    // Sizes are tried from the title font's size down to the floor, one pixel at a time. The first
    // size at which the whole caption fits gives a single line; the 12-point title starts at 16
    // px.
    for (int size = title.Font.pixelSize(); size >= TitleFloorPixelSize; --size) {
        QFont font = title.Font;
        font.setPixelSize(size);
        if (texts.shaped(font, caption).width <= title.Width) {
            title.Font = font;
            return {title};
        }
    }
    // Too long even at the floor: wrapped at blanks, a word longer than a line at its letters.
    title.Font.setPixelSize(TitleFloorPixelSize);
    title.Height = textHeight(title.Font);
    const auto fits = [&](const QString& text) {
        return texts.shaped(title.Font, text).width <= title.Width;
    };
    QStringList lines;
    QString line;
    // Splitting skips empty parts, so runs of blanks collapse to one.
    for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        // The line so far is closed before the word that does not fit on it.
        if (!line.isEmpty())
            lines << line;
        line.clear();
        // A word that fits a line alone rebuilds whole as the new line. A longer one breaks
        // wherever the next letter would not fit.
        for (const QChar letter : word) {
            // Each line keeps at least one letter, even when that letter alone is too wide.
            if (!line.isEmpty() && !fits(line + letter)) {
                lines << line;
                line.clear();
            }
            line += letter;
        }
    }
    if (!line.isEmpty())
        lines << line;
    std::vector<TQRLabelProps> labels;
    // An empty or all-blank caption gives one title label at the floor size.
    if (lines.isEmpty())
        return {title};
    for (const QString& text : lines) {
        TQRLabelProps label = title;
        label.Caption = text;
        // Lines stack one title height apart from the title's top.
        label.Top = title.Top + int(labels.size()) * title.Height;
        labels.push_back(label);
    }
    return labels;
}

ReportTable TSpeedQuickReport::runTable() {
    ReportTable table;
    // The table takes the printed captions, so `EmptyMark` headings and titles appear empty.
    table.title = m_title.printedCaption();
    table.date = dateCaption();
    for (const auto& column : m_columns) {
        table.columns.push_back({column->Header.printedCaption(),
                                 cellAlignmentOf(column->Header.Alignment), column->Numeric});
    }
    runLines([&table](ReportLine&& line) { table.lines.push_back(std::move(line)); });
    return table;
}

void TSpeedQuickReport::placeColumnLabels(const PlacedColumns& placed, PageBands& bands) const {
    for (int i = 0; i < columnCount(); ++i) {
        TQRLabelProps heading = column(i).Header;
        heading.Font = placed.headingFonts[size_t(i)];
        heading.Left = placed.headerLefts[size_t(i)];
        heading.Width = placed.headerWidths[size_t(i)];
        heading.Height = textHeight(heading.Font);
        bands.titleLabels.headings.push_back(heading);
        TQRLabelProps cell = column(i).Detail;
        cell.Font = placed.cellFonts[size_t(i)];
        cell.Left = placed.cellLefts[size_t(i)];
        cell.Width = placed.cellWidths[size_t(i)];
        cell.Height = textHeight(cell.Font);
        bands.cells.push_back(cell);
    }
    // With no columns, the detail height comes from the 8-point font.
    bands.detailHeight =
        textHeight(columnCount() > 0 ? bands.cells.front().Font : ReportFont(8, false));
}

// The frame around the title and the headings spans the columns; the name, the date and the
// title stay inside it, clear of its lines.
struct TSpeedQuickReport::TitleRoom {
    bool framed = false;
    int frameLeft = 0;
    int frameWidth = 0;
    int textLeft = 0;
    int textRight = 0;
};

TSpeedQuickReport::TitleRoom TSpeedQuickReport::titleRoom(const PageBands& bands) const {
    const int separator = m_layout.Separator();
    const std::vector<TQRLabelProps>& headings = bands.titleLabels.headings;
    TitleRoom room;
    // The frame needs `ApplyReportLook` to have run and at least one column.
    room.framed = m_lookApplied && columnCount() > 0;
    room.textLeft = columnCount() > 0 ? headings.front().Left : separator;
    if (!room.framed) {
        // Unframed text runs to the band width less one separator.
        room.textRight = int(bands.bandWidth) - separator;
        return room;
    }
    // The frame starts 2 px left of the first heading and is as wide as all headings plus one
    // separator each.
    room.frameLeft = headings.front().Left - 2;
    for (const TQRLabelProps& heading : headings)
        room.frameWidth += heading.Width + separator;
    // The text stops one separator short of the frame's right edge.
    room.textRight = room.frameLeft + room.frameWidth - separator;
    return room;
}

void TSpeedQuickReport::placeTitleBand(const TitleRoom& room, const QString& date,
                                       ShapedTextCache& texts, PageBands& bands) const {
    TitleLabels& labels = bands.titleLabels;
    labels.name = m_nameLabel;
    labels.name.Caption = nameCaption();
    labels.name.Left = room.textLeft;
    labels.name.Width = room.textRight - room.textLeft;
    labels.date = m_dateLabel;
    labels.date.Caption = date;
    labels.date.AlignToBand = false;
    labels.date.Left = room.textLeft;
    labels.date.Width = room.textRight - room.textLeft;
    // A framed title fits within the frame's text room; an unframed one uses the whole band.
    labels.title = room.framed ? titleLines(room.textLeft, room.textRight - room.textLeft, texts)
                               : titleLines(0, bands.bandWidth, texts);
    // A wrapped title pushes the headings down.
    const int titleBottom = labels.title.size() > 1
                                ? labels.title.back().Top + labels.title.back().Height
                                : m_title.Top + m_title.Height;
    const int headingShift = std::max(0, titleBottom - (m_title.Top + m_title.Height));
    // The band is at least as tall as the band from `ApplyReportLook` and the title's bottom, plus
    // the shift.
    bands.titleHeight = std::max(m_titleBandHeight, m_title.Top + m_title.Height) + headingShift;
    for (TQRLabelProps& heading : labels.headings) {
        heading.Top += headingShift;
        bands.titleHeight = std::max(bands.titleHeight, heading.Top + heading.Height);
    }
}

void TSpeedQuickReport::placeFooterBand(PageBands& bands) const {
    const int separator = m_layout.Separator();
    // The footer is at least 4 px taller than its own font.
    bands.footerHeight = std::max(m_footerBandHeight, textHeight(m_titleFooter.Font) + 4);
    bands.footerLabels = {m_titleFooter};
    // Each field is copied, so the stored fields keep their boxes. Each spans the band less one
    // separator on each side.
    for (TSQRSysData field : m_sysData) {
        const int width = int(bands.bandWidth) - 2 * separator;
        field.Label.Left = separator;
        field.Label.Width = width;
        field.Label.Height = textHeight(field.Label.Font);
        bands.sysData.push_back(field);
    }
}

void TSpeedQuickReport::frameTitleBand(const TitleRoom& room, PageBands& bands) const {
    const int separator = m_layout.Separator();
    const std::vector<TQRLabelProps>& headings = bands.titleLabels.headings;
    for (int i = 0; i < columnCount(); ++i) {
        const TQRLabelProps& heading = headings[size_t(i)];
        // Each heading's frame starts 2 px left of and 4 px above the heading, is a separator
        // wider and 3 px taller.
        bands.titleFrames.emplace_back(heading.Left - 2, heading.Top - 4, heading.Width + separator,
                                       heading.Height + 3);
        // Each column's frame starts 2 px left of its cell and is as wide as its heading's frame.
        bands.columnFrames.emplace_back(bands.cells[size_t(i)].Left - 2, heading.Width + separator);
    }
    // The outer frame comes first in `titleFrames` and runs from the band's top down to the title
    // height less the first heading's height and 6 px.
    bands.titleFrames.insert(bands.titleFrames.begin(),
                             QRectF(room.frameLeft, 0, room.frameWidth,
                                    bands.titleHeight - headings.front().Height - 6));
}

std::unique_ptr<PreparedReport> TSpeedQuickReport::Prepare() {
    if (OnInitialize)
        OnInitialize();
    // An empty report title defaults to the application title, ".-" and the title caption.
    if (ReportTitle.isEmpty())
        ReportTitle = fw::util::ApplicationTitle() + u".-"_s + m_title.Caption;
    // Rows run before any placement, because placing the columns measures every cell.
    ReportTable table = runTable();

    // The same cache measures the texts here and goes with the prepared report to draw them.
    ShapedTextCache texts;
    const PlacedColumns placed = placeColumns(table, texts);
    // The page follows the placed orientation, which may have turned to landscape.
    PageBands bands = pageOf(placed.orientation);
    placeColumnLabels(placed, bands);
    const TitleRoom room = titleRoom(bands);
    placeTitleBand(room, table.date, texts, bands);
    placeFooterBand(bands);
    // Frames are drawn only when `titleRoom` found the report framed.
    if (room.framed)
        frameTitleBand(room, bands);
    return std::make_unique<PreparedReport>(std::move(bands), std::move(table), ReportTitle,
                                            QDateTime::currentDateTime(), std::move(texts));
}

}  // namespace fw::report
