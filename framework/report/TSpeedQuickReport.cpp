#include "framework/report/TSpeedQuickReport.h"

#include <QFontMetrics>
#include <QLocale>

#include "framework/report/PreparedReport.h"
#include "framework/report/ReportTotals.h"
#include "framework/util/ApplicationTitle.h"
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

    TSQRSysData& pageNumber = addSysData();
    pageNumber.Data = TQRSysDataType::qrsPageNumber;
    pageNumber.Position = TSysDataPosition::tsdpBottomRight;
    pageNumber.Text = u"Página nº: "_s;
    pageNumber.Label.Font = ReportFont(8, true);
    pageNumber.Label.Alignment = LabelAlignment::Right;
    pageNumber.Label.Top = 2;

    m_title.Font = ReportFont(12, true);
    m_title.Top = m_dateLabel.Top + m_dateLabel.Height + 6;
    m_title.Height = textHeight(m_title.Font);
    m_headingLineTop = m_title.Top;
    m_titleFooter.Caption.clear();

    for (int i = 0; i < columnCount(); ++i) {
        TSQRLabel& column = this->column(i);
        column.Detail.Font = ReportFont(8, false);
        setHeaderFont(i, ReportFont(8, true));
        column.Header.Top = m_title.Height + m_headingLineTop + 6;
        column.Header.Height = textHeight(column.Header.Font);
        m_titleBandHeight = column.Header.Top + column.Header.Height;
    }
    if (columnCount() > 0)
        m_footerBandHeight = column(0).Header.Height + 4;
    m_lookApplied = true;
}

QString TSpeedQuickReport::nameCaption() const {
    if (NameText.isEmpty() || NameText == QLatin1StringView(UnsetCaption))
        return QString();
    return u"  "_s + NameText;
}

QString TSpeedQuickReport::dateCaption() const {
    if (DateText == u"*"_s)
        return QString();
    if (DateText.isEmpty()) {
        const QLocale locale;
        return u"Fecha: "_s + locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    }
    if (DateFromHeaderEvent)
        return DateText;
    return u"Fecha: "_s + DateText;
}

QStringList TSpeedQuickReport::nextRow(bool& produced) {
    produced = false;
    if (OnNeedData)
        OnNeedData(*this, produced);
    QStringList cells;
    cells.reserve(columnCount());
    for (const auto& column : m_columns) {
        const QString caption = column->Detail.printedCaption();
        fw::util::TraceText(u"ProcessGrouped:"_s + caption);
        cells.append(caption);
    }
    return cells;
}

void TSpeedQuickReport::runLines(const std::function<void(ReportLine&&)>& sink) {
    for (auto& column : m_columns)
        column->Detail.Caption = TQRLabelProps::EmptyMark;
    std::vector<TotalsColumn> totalsColumns;
    for (const auto& column : m_columns)
        totalsColumns.push_back(column->Totals);
    ReportTotals totals(std::move(totalsColumns));
    const ReportTotals::RowSource source = [this]() -> std::optional<QStringList> {
        bool produced = false;
        QStringList cells = nextRow(produced);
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
    if (OnInitialize)
        OnInitialize();
    runLines(sink);
}

std::unique_ptr<PreparedReport> TSpeedQuickReport::Prepare() {
    if (OnInitialize)
        OnInitialize();
    if (ReportTitle.isEmpty())
        ReportTitle = fw::util::ApplicationTitle() + u".-"_s + m_title.Caption;

    ReportTable table;
    table.title = m_title.printedCaption();
    table.date = dateCaption();
    for (const auto& column : m_columns) {
        table.columns.push_back({column->Header.printedCaption(),
                                 cellAlignmentOf(column->Header.Alignment), column->Numeric});
    }
    runLines([&table](ReportLine&& line) { table.lines.push_back(std::move(line)); });

    PageBands bands;
    const bool landscape = m_layout.orientation() == PageOrientation::Landscape;
    bands.paper = landscape ? QSizeF(ReportPages::A4LongSide, ReportPages::A4ShortSide)
                            : QSizeF(ReportPages::A4ShortSide, ReportPages::A4LongSide);
    bands.margin = PageBands::MarginMillimetres * 96.0 / 25.4;
    bands.bandWidth = bands.paper.width() - 2 * bands.margin;

    const int separator = m_layout.Separator();
    const int spread = m_layout.ColumnSeparator();
    TQRLabelProps name = m_nameLabel;
    name.Caption = nameCaption();
    name.Left = columnCount() > 0 ? m_layout.column(0).headerLeft : separator;
    name.Width = int(bands.bandWidth) - name.Left;
    TQRLabelProps date = m_dateLabel;
    date.Caption = table.date;
    date.Left = 0;
    date.Width = int(bands.bandWidth) - separator;
    bands.titleLabels = {name, date, m_title};
    bands.titleHeight = std::max(m_titleBandHeight, m_title.Top + m_title.Height);
    for (int i = 0; i < columnCount(); ++i) {
        const LayoutColumn& geometry = m_layout.column(i);
        TQRLabelProps header = column(i).Header;
        header.Left = geometry.headerLeft;
        header.Width = geometry.headerWidth + spread;
        header.Height = textHeight(header.Font);
        bands.titleLabels.push_back(header);
        TQRLabelProps cell = column(i).Detail;
        cell.Left = geometry.cellLeft;
        cell.Width = geometry.cellWidth + spread;
        cell.Height = textHeight(cell.Font);
        bands.cells.push_back(cell);
        bands.titleHeight = std::max(bands.titleHeight, header.Top + header.Height);
    }
    bands.detailHeight =
        textHeight(columnCount() > 0 ? column(0).Detail.Font : ReportFont(8, false));
    bands.footerHeight = std::max(m_footerBandHeight, textHeight(m_titleFooter.Font) + 4);
    bands.footerLabels = {m_titleFooter};
    for (TSQRSysData field : m_sysData) {
        const int width = int(bands.bandWidth) - 2 * separator;
        field.Label.Left = separator;
        field.Label.Width = width;
        field.Label.Height = textHeight(field.Label.Font);
        bands.sysData.push_back(field);
    }

    if (m_lookApplied && columnCount() > 0) {
        int blockWidth = 0;
        for (int i = 0; i < columnCount(); ++i) {
            const TQRLabelProps& header = bands.titleLabels[3 + i];
            bands.titleFrames.emplace_back(header.Left - 2, header.Top - 4,
                                           header.Width + separator, header.Height + 3);
            bands.columnFrames.emplace_back(bands.cells[i].Left - 2, header.Width + separator);
            blockWidth += header.Width + separator;
        }
        const TQRLabelProps& first = bands.titleLabels[3];
        bands.titleFrames.insert(
            bands.titleFrames.begin(),
            QRectF(first.Left - 2, 0, blockWidth, bands.titleHeight - first.Height - 6));
    }
    return std::make_unique<PreparedReport>(std::move(bands), std::move(table), ReportTitle,
                                            QDateTime::currentDateTime());
}

}  // namespace fw::report
