#include "framework/grid/TOrderDBGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

#include "framework/controls/TGroupButtons.h"
#include "framework/db/DatabaseNotices.h"
#include "framework/db/TCQuery.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/window/TFrGenericForm.h"
#include "framework/forms/window/WindowRegistry.h"
#include "framework/forms/window/WindowSettingsKeys.h"
#include "framework/grid/ColumnPositionStore.h"
#include "framework/grid/ErrorDisplay.h"
#include "framework/grid/GridAppearance.h"
#include "framework/grid/GridCellPainter.h"
#include "framework/grid/GridContextMenu.h"
#include "framework/grid/GridFieldRecognition.h"
#include "framework/grid/GridHints.h"
#include "framework/grid/GridHotTracking.h"
#include "framework/grid/GridSearch.h"
#include "framework/grid/GridTableModel.h"
#include "framework/grid/GridTitleBar.h"
#include "framework/grid/RowIndicator.h"
#include "framework/grid/SortIndicatorImages.h"
#include "framework/settings/Registry.h"
#include "framework/util/Errors.h"
#include "framework/util/GlobalSettings.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

using fw::controls::TNavigateBtnText;

namespace {

const QString kCurrencyMarker = u"$INEUROS$"_s;
constexpr int kWheelStep = 120;
constexpr int kMeasuredRecords = 128;

QAbstractButton* cornerButtonOf(QTableView& view) {
    return view.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

TOrderDBGrid::TOrderDBGrid(QWidget* parent)
    : QTableView(parent),
      m_model(new GridTableModel(this)),
      m_titleBar(new GridTitleBar(*this)),
      m_fixedColor(fw::util::GlobalInformes().title),
      m_search(std::make_unique<GridSearch>(*this)) {
    setModel(m_model);
    setHorizontalHeader(m_titleBar);
    setVerticalHeader(new RowIndicator(*this));
    setItemDelegate(new GridCellPainter(*this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // By whole columns, as the platform grid scrolls: the leftmost column shown is never cut.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setFrameShape(QFrame::Box);
    verticalHeader()->setFixedWidth(RowIndicator::kWidth);
    GridAppearance(*this).ApplyLineSpacing(GridAppearance::StoredLineSpacing());

    // At the end of its range Qt puts the last column against the right edge and cuts the
    // leftmost one; the leftmost column stays whole, with room after the last instead.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        const int left = columnAt(0);
        if (left >= 0 && columnViewportPosition(left) < 0) {
            m_titleBar->setOffset(m_titleBar->sectionPosition(left) +
                                  m_titleBar->sectionSize(left));
            viewport()->update();
        }
    });
    m_titleBar->viewport()->installEventFilter(this);
    connect(m_titleBar, &QHeaderView::sectionResized, this,
            [this](int logical, int, int newSize) { columnResized(logical, newSize); });
    connect(m_titleBar, &QHeaderView::sectionClicked, this,
            [this](int logical) { ShowErrorsOf([&] { TitleClick(logical); }); });
    connect(m_titleBar, &QHeaderView::sectionMoved, this,
            [this](int, int oldVisual, int newVisual) {
                // The view's own section order stays the column order: the drag is undone in
                // the header and done on the columns, whose state travels with them.
                const QSignalBlocker blocker(m_titleBar);
                m_titleBar->moveSection(newVisual, oldVisual);
                const bool suspended = m_suspendWidthAdjust;
                m_suspendWidthAdjust = true;
                MoveColumn(oldVisual, newVisual);
                m_suspendWidthAdjust = suspended;
            });
    if (QAbstractButton* corner = cornerButtonOf(*this)) {
        corner->disconnect(this);
        corner->installEventFilter(this);
    }
    m_hotTracking = std::make_unique<GridHotTracking>(*this);
    m_hints = std::make_unique<GridHints>(*this);
}

TOrderDBGrid::~TOrderDBGrid() {
    ColumnPositionStore(*this).StoreColumnPositions();
    if (m_query)
        m_query->dataset().setCursorListener({});
}

// --- data -----------------------------------------------------------------------------------

void TOrderDBGrid::setQuery(fw::db::TCQuery* query) {
    if (m_query)
        m_query->dataset().setCursorListener({});
    m_query = query;
    m_ordering = {};
    if (m_query) {
        m_query->dataset().setCursorListener([this](qsizetype row) { followCursor(row); });
        m_ordering.setBase(m_query->SQL());
        applyDateFormats();
    }
    m_model->setDataset(m_query ? &m_query->dataset() : nullptr);
    DataReopened();
}

void TOrderDBGrid::DataReopened() {
    resetModel();
    deriveDefaultWidths();
    applyColumnLayout();
    AdjustColumnWidths();
}

void TOrderDBGrid::resetModel() {
    const int column = currentIndex().column();
    m_model->reset();
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    if (!m_query || rows == 0 || columns == 0)
        return;
    // The view forgets its current cell on a reset; the dataset's record is still current.
    const qsizetype record = std::min<qsizetype>(m_query->dataset().recNo(), rows - 1);
    m_followingCursor = true;
    setCurrentIndex(m_model->index(int(record), std::clamp(column, 0, columns - 1)));
    m_followingCursor = false;
}

void TOrderDBGrid::followCursor(qsizetype row) {
    if (m_followingCursor || row < 0 || row >= m_model->rowCount())
        return;
    const int column = std::max(0, currentIndex().column());
    m_followingCursor = true;
    setCurrentIndex(m_model->index(int(row), std::min(column, m_model->columnCount() - 1)));
    m_followingCursor = false;
}

void TOrderDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.column() != previous.column())
        m_search->columnEntered(current.column());
    if (current.row() != previous.row()) {
        if (m_query && current.isValid() && !m_followingCursor) {
            m_followingCursor = true;
            m_query->dataset().moveTo(current.row());
            m_followingCursor = false;
        }
        // The whole current row has its own colour, and the indicator moves.
        viewport()->update();
        verticalHeader()->viewport()->update();
    }
}

QString TOrderDBGrid::cellText(qsizetype row, int column) const {
    return m_model->cellText(row, column);
}

QStringList TOrderDBGrid::shownFieldNames() const {
    QStringList names;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (const fw::db::Field* field = m_model->field(column))
            names << field->name;
    }
    return names;
}

QString TOrderDBGrid::ArticleFieldName() const {
    return GridFieldRecognition::ArticleFieldName(shownFieldNames());
}

QString TOrderDBGrid::QuantityFieldName() const {
    return GridFieldRecognition::QuantityFieldName(shownFieldNames());
}

QString TOrderDBGrid::CustomerFieldName() const {
    return GridFieldRecognition::CustomerFieldName(shownFieldNames());
}

// --- columns --------------------------------------------------------------------------------

void TOrderDBGrid::setColumns(const QList<TGridColumn>& columns) {
    m_model->columns() = columns;
    for (TGridColumn& column : m_model->columns()) {
        if (column.caption.isEmpty())
            column.caption = column.fieldName;
    }
    m_designColumns = m_model->columns();
    m_states.clear();
    for (int i = 0; i < columns.size(); ++i) {
        ColumnStates::State state;
        if (const qsizetype marker = m_model->columns()[i].caption.indexOf(kCurrencyMarker);
            marker >= 0) {
            state.currency = true;
            m_model->columns()[i].caption.truncate(marker);
        }
        m_states.insert(i, state);
    }
    resetModel();
    deriveDefaultWidths();
    applyColumnLayout();
    m_widths.reset();
    AdjustColumnWidths();
}

const QList<TGridColumn>& TOrderDBGrid::columns() const {
    return m_model->columns();
}

const TGridColumn& TOrderDBGrid::column(int index) const {
    return m_model->columns().at(index);
}

void TOrderDBGrid::setColumn(int index, const TGridColumn& column) {
    m_model->columns()[index] = column;
    m_model->columnChanged(index);
    applyColumnLayout();
}

int TOrderDBGrid::findColumnByField(const QString& fieldName) const {
    const auto& all = m_model->columns();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TOrderDBGrid::AddColumn(const QString& caption, const QString& fieldName, int width,
                            int position) {
    QString title = caption;
    ColumnStates::State state;
    if (const qsizetype marker = caption.indexOf(kCurrencyMarker); marker >= 0) {
        title = caption.left(marker);
        state.currency = true;
    }
    auto& all = m_model->columns();
    const bool exists = std::any_of(all.begin(), all.end(),
                                    [&](const TGridColumn& c) { return c.caption == title; });
    if (width >= 0 && exists)
        return -1;
    TGridColumn added;
    added.caption = title;
    added.fieldName = fieldName;
    added.width = std::abs(width);
    added.font = all.isEmpty() ? font() : all.first().font;
    added.titleFont = all.isEmpty() ? m_titleBar->font() : all.first().titleFont;
    added.titleColor = fw::util::GlobalInformes().title;
    added.titleFontColor = fw::util::GlobalInformes().titleFont;
    const int at = position >= 0 ? std::min(position, int(all.size())) : int(all.size());
    if (m_columnMoving) {
        for (int i = 0; i < all.size(); ++i) {
            if (ColumnStates::State* other = m_states.find(i);
                other && other->initialPosition >= at)
                ++other->initialPosition;
        }
        state.initialPosition = at;
    }
    all.insert(at, added);
    m_states.insert(at, state);
    ResetAcotaciones();
    resetModel();
    applyColumnLayout();
    m_widths.reset();
    int index = at;
    if (m_columnMoving) {
        // The new column goes to the position stored for it, if any; the others stay.
        ColumnPositionStore(*this).LoadColumnPositions(at);
        for (int i = 0; i < all.size(); ++i) {
            if (m_states.at(i).initialPosition == at)
                index = i;
        }
    }
    AdjustColumnWidths();
    return index;
}

void TOrderDBGrid::RemoveColumn(const QString& caption) {
    auto& all = m_model->columns();
    bool removed = false;
    for (int i = int(all.size()) - 1; i >= 0; --i) {
        if (all[i].caption != caption)
            continue;
        const int initial = m_states.at(i).initialPosition;
        all.removeAt(i);
        m_states.remove(i);
        ResetAcotaciones();
        if (m_columnMoving && initial >= 0) {
            for (int j = 0; j < all.size(); ++j) {
                if (ColumnStates::State* other = m_states.find(j);
                    other && other->initialPosition > initial)
                    --other->initialPosition;
            }
        }
        removed = true;
    }
    if (!removed)
        return;
    resetModel();
    applyColumnLayout();
    m_widths.reset();
    AdjustColumnWidths();
}

void TOrderDBGrid::MoveColumn(int from, int to) {
    const int count = int(m_model->columns().size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    const int currentColumn = currentIndex().column();
    m_model->columnsMoved(from, to);
    m_states.move(from, to);
    m_search->filter().criteria().move(from, to);
    applyColumnLayout();
    m_widths.reset();
    AdjustColumnWidths();
    if (currentColumn == from)
        setCurrentIndex(m_model->index(currentIndex().row(), to));
}

void TOrderDBGrid::setColumnVisible(int index, bool visible) {
    m_model->columns()[index].visible = visible;
    applyColumnLayout();
}

void TOrderDBGrid::applyColumnLayout() {
    followOrderColumn();
    const auto& all = m_model->columns();
    for (int i = 0; i < all.size(); ++i) {
        setColumnHidden(i, !all[i].visible);
        if (!all[i].visible)
            continue;
        if (all[i].width > 0) {
            m_titleBar->resizeSection(i, all[i].width);
        } else {
            // A provisional width until there is data to measure; it must not become the
            // column's own, or the column would keep its title's width.
            m_provisionalWidth = true;
            m_titleBar->resizeSection(i, derivedWidth(i));
            m_provisionalWidth = false;
        }
    }
    m_titleBar->setMinimumHeight(
        QFontMetrics(all.isEmpty() ? m_titleBar->font() : all.first().titleFont).height() + 6);
}

void TOrderDBGrid::deriveDefaultWidths() {
    if (!m_query || m_query->dataset().fieldCount() == 0)
        return;
    auto& all = m_model->columns();
    bool derived = false;
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].width <= 0) {
            all[i].width = derivedWidth(i);
            derived = true;
        }
    }
    // A measurement taken while these columns had their provisional widths would put them back.
    if (derived)
        m_widths.reset();
}

int TOrderDBGrid::derivedWidth(int column) const {
    // As wide as the title with room for its indicator, or as the widest of the first records.
    const TGridColumn& shown = m_model->columns()[column];
    int width = QFontMetrics(shown.titleFont).horizontalAdvance(shown.caption) + 16;
    const QFontMetrics metrics(shown.font);
    const int records = std::min(m_model->rowCount(), kMeasuredRecords);
    for (int row = 0; row < records; ++row)
        width = std::max(width, metrics.horizontalAdvance(m_model->cellText(row, column)) + 6);
    return std::clamp(width, 24, 250);
}

void TOrderDBGrid::remeasureDefaultWidths() {
    auto& all = m_model->columns();
    bool changed = false;
    for (int i = 0; i < all.size(); ++i) {
        // A width of the design, one the user dragged or one stored for the user stays.
        if (designedWidth(all[i].caption) > 0 || m_states.at(i).userResized ||
            m_states.at(i).widthFixed)
            continue;
        all[i].width = derivedWidth(i);
        changed = true;
    }
    if (!changed)
        return;
    applyColumnLayout();
    m_widths.reset();
    AdjustColumnWidths();
}

int TOrderDBGrid::designedWidth(const QString& caption) const {
    for (const TGridColumn& designed : m_designColumns) {
        if (designed.caption == caption)
            return designed.width;
    }
    return 0;
}

void TOrderDBGrid::columnResized(int logical, int newSize) {
    if (logical < 0 || logical >= m_model->columns().size())
        return;
    if (newSize > 0 && !m_provisionalWidth)
        m_model->columns()[logical].width = newSize;
    if (m_titlePressed)
        m_userResized = true;
    emit OnColumnsSize(this);
}

void TOrderDBGrid::restoreDesignPositions() {
    ColumnPositionStore(*this).ResetColumnPositions();
}

void TOrderDBGrid::MeasureColumnWidths() {
    QList<WidthAdjustment::Column> measured;
    for (int i = 0; i < m_model->columnCount(); ++i)
        measured.append(
            {isColumnHidden(i) ? 0 : m_titleBar->sectionSize(i), m_states.at(i).widthFixed});
    m_widths.measure(measured);
}

void TOrderDBGrid::AdjustColumnWidths() {
    if (m_suspendWidthAdjust || m_adjusting > 0 || m_titlePressed)
        return;
    ++m_adjusting;
    if (!m_widths.measured())
        MeasureColumnWidths();
    const QList<int> widths = m_widths.adjusted(viewport()->width());
    for (int i = 0; i < widths.size() && i < m_model->columnCount(); ++i) {
        if (widths[i] > 0)
            m_titleBar->resizeSection(i, widths[i]);
    }
    --m_adjusting;
}

void TOrderDBGrid::SetColumnMoving(bool on) {
    if (on == m_columnMoving)
        return;
    // The order the user arranged is stored before its records go, so that switching moving
    // on again (after a report run reshaped the columns) comes back to it.
    if (!on)
        ColumnPositionStore(*this).StoreColumnPositions();
    m_columnMoving = on;
    if (on) {
        ColumnPositionStore(*this).LoadColumnPositions();
        m_widths.reset();
    } else {
        for (int i = 0; i < m_model->columnCount(); ++i) {
            if (ColumnStates::State* state = m_states.find(i))
                state->initialPosition = -1;
        }
    }
}

QList<int> TOrderDBGrid::designPositions() const {
    const auto& all = m_model->columns();
    // Each column's place in the design; repeated captions pair up in their order. Columns the
    // design does not know follow, in their present order.
    QList<std::pair<int, int>> ranked;  // design place, present position
    QHash<QString, int> repeats;
    for (int i = 0; i < all.size(); ++i) {
        int repeat = repeats[all[i].caption]++;
        int designed = int(m_designColumns.size()) + i;
        for (int d = 0; d < m_designColumns.size(); ++d) {
            if (m_designColumns[d].caption == all[i].caption && repeat-- == 0) {
                designed = d;
                break;
            }
        }
        ranked.append({designed, i});
    }
    std::sort(ranked.begin(), ranked.end());
    QList<int> positions(all.size());
    for (int rank = 0; rank < ranked.size(); ++rank)
        positions[ranked[rank].second] = rank;
    return positions;
}

int TOrderDBGrid::LeftCol() const {
    return columnAt(0);
}

void TOrderDBGrid::setLeftCol(int column) {
    if (column < 0 || column >= m_model->columnCount())
        return;
    // Scrolling by columns, the scroll bar steps over the columns shown; the first step that
    // brings this one to the left edge (the last one, near the end).
    QScrollBar* sideways = horizontalScrollBar();
    for (int step = sideways->minimum(); step <= sideways->maximum(); ++step) {
        sideways->setValue(step);
        if (columnViewportPosition(column) <= 0)
            return;
    }
}

// --- ordering -------------------------------------------------------------------------------

void TOrderDBGrid::applyDateFormats() {
    for (fw::db::Field& field : m_query->dataset().fields()) {
        if (field.name.compare(u"Fecha"_s, Qt::CaseInsensitive) == 0)
            field.displayFormat = fw::util::GlobalFormat().dateFormat();
        else if (field.name.compare(u"Hora"_s, Qt::CaseInsensitive) == 0)
            field.displayFormat = fw::util::GlobalFormat().timeFormat();
    }
}

bool TOrderDBGrid::canOrderBy(int column) const {
    const fw::db::Field* field = m_model->field(column);
    return m_query && field && field->kind == fw::db::Field::Kind::Data &&
           field->type.id() != QMetaType::QByteArray;
}

QString TOrderDBGrid::sortExpression(int column) const {
    const fw::db::Field* field = m_model->field(column);
    if (!field)
        return {};
    if (!field->origin.isEmpty() && field->origin != u"-"_s)
        return field->origin;
    return field->name;
}

void TOrderDBGrid::TitleClick(int column) {
    runOrdering(column, std::nullopt);
}

void TOrderDBGrid::OrderByColumn(int column, bool ascending) {
    runOrdering(column, ascending);
    setOrderColumn(column);
}

void TOrderDBGrid::setOrderColumn(int column) {
    m_orderColumnIndex = column;
    const auto& all = m_model->columns();
    m_orderColumnCaption = column >= 0 && column < all.size() ? all[column].caption : QString();
}

void TOrderDBGrid::followOrderColumn() {
    if (m_orderColumnCaption.isEmpty())
        return;
    const auto& all = m_model->columns();
    m_orderColumnIndex = -1;
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].caption == m_orderColumnCaption) {
            m_orderColumnIndex = i;
            return;
        }
    }
}

void TOrderDBGrid::runOrdering(int column, std::optional<bool> ascending) {
    if (m_titleBar->sectionsMovable() || !canOrderBy(column))
        return;
    const QString expression = sortExpression(column);
    const bool upward = m_ordering.nextAscending(expression, ascending, m_orden != TOrden::Desc);
    reopenWith(fw::db::QueryOrdering::ordered(m_query->SQL(), expression, upward));
    setOrderColumn(column);
    m_ordering.applied(expression, upward);
    ++m_orderCount;
    m_titleBar->viewport()->update();
    if (QAbstractButton* corner = cornerButtonOf(*this))
        corner->update();
}

void TOrderDBGrid::reopenWith(const QStringList& sql) {
    // Reopening makes the fields anew; the origins set on them are what orders by them.
    QHash<QString, QString> origins;
    for (const fw::db::Field& field : m_query->dataset().fields())
        origins.insert(field.name.toUpper(), field.origin);
    // The reopen resets the view; the ordered column and its arrow stay where the user sees them.
    const int horizontal = horizontalScrollBar()->value();
    {
        const fw::db::WaitCursor wait;
        m_query->close();
        m_query->setSQL(sql);
        try {
            m_query->OpenCached();
        } catch (const fw::Error&) {
            DataReopened();
            throw;
        }
        for (fw::db::Field& field : m_query->dataset().fields()) {
            if (const auto kept = origins.constFind(field.name.toUpper()); kept != origins.cend())
                field.origin = *kept;
        }
        DataReopened();
        horizontalScrollBar()->setValue(horizontal);
    }
    emit OnAfterChangeOrder();
}

QStringList TOrderDBGrid::inCurrentOrder(const QStringList& lines) const {
    if (!m_ordering.isApplied() || m_ordering.expression().isEmpty())
        return lines;
    return fw::db::QueryOrdering::ordered(lines, m_ordering.expression(), m_ordering.ascending());
}

void TOrderDBGrid::RestoreOrder() {
    if (!m_query)
        return;
    reopenWith(m_ordering.base());
    m_ordering.restored();
    m_search->filter().restored();
    setOrderColumn(m_lastClickedColumn);
    m_titleBar->viewport()->update();
    if (QAbstractButton* corner = cornerButtonOf(*this))
        corner->update();
}

QString TOrderDBGrid::SearchText() const {
    return m_search->SearchText();
}

void TOrderDBGrid::ResetAcotaciones() {
    m_search->ResetAcotaciones();
}

void TOrderDBGrid::searchReopened() {
    DataReopened();
    m_ordering.applied(m_ordering.expression(), m_ordering.ascending());
    m_titleBar->viewport()->update();
    if (QAbstractButton* corner = cornerButtonOf(*this))
        corner->update();
}

QString TOrderDBGrid::indicatorImage(int column) const {
    if (!canOrderBy(column))
        return {};
    if (!m_ordering.isApplied() || sortExpression(column) != m_ordering.expression())
        return u"INDORD"_s;
    return m_ordering.ascending() ? u"FLECHAA"_s : u"FLECHAB"_s;
}

QString TOrderDBGrid::cornerImage() const {
    return m_ordering.isApplied() ? u"DESHACER"_s : u"HOTLOOK"_s;
}

// --- painting -------------------------------------------------------------------------------

void TOrderDBGrid::setFixedColor(const QColor& colour) {
    m_fixedColor = colour;
    for (TGridColumn& column : m_model->columns())
        column.titleColor = colour;
    m_titleBar->viewport()->update();
    verticalHeader()->viewport()->update();
}

QColor TOrderDBGrid::currentRowColor() const {
    const QColor& colour = fw::util::GlobalInformes().highlight;
    return colour.isValid() ? colour : QColor(Qt::yellow);
}

void TOrderDBGrid::setMonedaInversa(bool on) {
    if (!fw::util::GlobalMoneda().allowOtherCurrency || on == m_monedaInversa)
        return;
    m_monedaInversa = on;
    viewport()->update();
}

void TOrderDBGrid::setMonedaInversaBase(bool on) {
    if (on == m_monedaInversaBase)
        return;
    m_monedaInversaBase = on;
    viewport()->update();
}

void TOrderDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    AdjustColumnWidths();
}

void TOrderDBGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        SetColumnMoving(true);
        // Typing that began before the window existed goes on in the grid's search.
        m_search->postPendingKeys();
        // A font the user chose replaces the one the grid was laid out with; done here, before
        // the first paint, so that a stored value that is no number is reported outside it.
        ShowErrorsOf([this] {
            GridAppearance appearance(*this);
            if (appearance.hasStoredFont())
                appearance.ApplyGridFont();
        });
    }
}

void TOrderDBGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void TOrderDBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    m_search->closeBox();
    viewport()->update();
}

void TOrderDBGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // The row height follows the font with the user's line spacing.
    if (event->type() == QEvent::FontChange)
        GridAppearance(*this).ApplyLineSpacing(GridAppearance::StoredLineSpacing());
}

// --- keyboard and mouse ---------------------------------------------------------------------

fw::controls::TGroupButtons* TOrderDBGrid::AssociatedButtons() {
    if (!m_buttons && window() != this)
        m_buttons = window()->findChild<fw::controls::TGroupButtons*>();
    return m_buttons;
}

void TOrderDBGrid::requestButton(TNavigateBtnText kind, bool fromDoubleClick) {
    fw::controls::TGroupButtons* buttons = AssociatedButtons();
    if (!buttons) {
        if (fromDoubleClick)
            QApplication::beep();
        return;
    }
    buttons->PerformButton(kind);
}

void TOrderDBGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (key == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        requestButton(TNavigateBtnText::nbtInsert, false);
    } else if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        requestButton(TNavigateBtnText::nbtDelete, false);
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
               modifiers == Qt::ControlModifier) {
        requestButton(TNavigateBtnText::nbtEdit, false);
    } else if (key == Qt::Key_A && modifiers == Qt::ControlModifier) {
        emit OnSelectionChanged();
    } else if (key == Qt::Key_Z && modifiers == Qt::ControlModifier) {
        ShowErrorsOf([this] { RestoreOrder(); });
    } else if (key == Qt::Key_F3 && modifiers == Qt::NoModifier) {
        setMonedaInversa(!m_monedaInversa);
    } else if (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        // The keyboard's other way to the context menu, besides the menu key.
        showContextMenu(keyboardMenuPosition());
    } else if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Ctrl+Shift keys belong to font zooming, which this application leaves off.
    } else if (!m_search->keyPressed(*event)) {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TOrderDBGrid::wheelEvent(QWheelEvent* event) {
    m_wheelDelta += event->angleDelta().y();
    const QModelIndex current = currentIndex();
    int row = current.isValid() ? current.row() : 0;
    while (m_wheelDelta >= kWheelStep) {
        m_wheelDelta -= kWheelStep;
        row = std::max(0, row - 1);
    }
    while (m_wheelDelta <= -kWheelStep) {
        m_wheelDelta += kWheelStep;
        row = std::min(m_model->rowCount() - 1, row + 1);
    }
    if (m_model->rowCount() > 0 && row != current.row())
        setCurrentIndex(m_model->index(row, std::max(0, current.column())));
    event->accept();
}

void TOrderDBGrid::mousePressEvent(QMouseEvent* event) {
    if (const int column = columnAt(int(event->position().x())); column >= 0)
        m_lastClickedColumn = column;
    QTableView::mousePressEvent(event);
}

void TOrderDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // An empty dataset shows no rows, but the space below the titles stands for its one
    // empty row, where a double click asks for a new record.
    const bool empty = !m_query || m_query->dataset().isEmpty();
    if (event->button() != Qt::LeftButton ||
        (!empty && !indexAt(event->position().toPoint()).isValid())) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    requestButton(empty ? TNavigateBtnText::nbtInsert : TNavigateBtnText::nbtEdit, true);
    event->accept();
}

bool TOrderDBGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_titleBar->viewport())
        return titleBarEvent(event);
    if (watched == cornerButtonOf(*this))
        return cornerEvent(event);
    return QTableView::eventFilter(watched, event);
}

bool TOrderDBGrid::titleBarEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_titlePressed = mouse->button() == Qt::LeftButton;
        m_userResized = false;
        if (const int column = m_titleBar->logicalIndexAt(mouse->position().toPoint()); column >= 0)
            m_lastClickedColumn = column;
        // Columns are dragged by their title with Alt held, and only while moving is on.
        m_titleBar->setSectionsMovable(m_titlePressed && m_columnMoving &&
                                       (mouse->modifiers() & Qt::AltModifier));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_titlePressed = false;
        if (m_userResized) {
            m_userResized = false;
            const int column = m_titleBar->logicalIndexAt(int(mouse->position().x()) - 5);
            setColumnUserResized(column, true);
            m_widths.reset();
            // The release that ends a border drag orders nothing.
            const QSignalBlocker blocker(m_titleBar);
            m_titleBar->viewport()->removeEventFilter(this);
            QCoreApplication::sendEvent(m_titleBar->viewport(), event);
            m_titleBar->viewport()->installEventFilter(this);
            return true;
        }
        if (m_titleBar->sectionsMovable()) {
            // Let the header finish the drag before moving turns off again.
            m_titleBar->viewport()->removeEventFilter(this);
            QCoreApplication::sendEvent(m_titleBar->viewport(), event);
            m_titleBar->viewport()->installEventFilter(this);
            m_titleBar->setSectionsMovable(false);
            return true;
        }
    }
    return false;
}

bool TOrderDBGrid::cornerEvent(QEvent* event) {
    auto* corner = cornerButtonOf(*this);
    if (event->type() == QEvent::Paint) {
        QPainter painter(corner);
        painter.fillRect(corner->rect(), m_fixedColor);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(corner->rect().topRight(), corner->rect().bottomRight());
        painter.drawLine(corner->rect().bottomLeft(), corner->rect().bottomRight());
        const int x = m_ordering.isApplied() ? 2 : 1;
        const int y = (corner->height() - SortIndicatorImages::kHeight) / 2;
        painter.drawPixmap(x, y, SortIndicatorImages::image(cornerImage()));
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_ordering.isApplied())
            ShowErrorsOf([this] { RestoreOrder(); });
        return true;
    }
    return false;
}

// --- context menu ---------------------------------------------------------------------------

QMenu* TOrderDBGrid::replacePopupMenu() {
    m_replacedMenu = std::make_unique<QMenu>();
    return m_replacedMenu.get();
}

void TOrderDBGrid::releasePopupMenu() {
    m_replacedMenu.reset();
}

QMenu* TOrderDBGrid::buildContextMenu(int column) {
    // Restoring the order takes the menu's column as the order column.
    if (column >= 0)
        m_lastClickedColumn = column;
    m_menuExtension = m_menuExtensionFactory ? m_menuExtensionFactory(*this) : nullptr;
    m_ownMenu = GridContextMenu::build(*this, column);
    return m_ownMenu.get();
}

void TOrderDBGrid::contextMenuEvent(QContextMenuEvent* event) {
    showContextMenu(event->reason() == QContextMenuEvent::Keyboard ? keyboardMenuPosition()
                                                                   : event->globalPos());
}

void TOrderDBGrid::showContextMenu(const QPoint& at) {
    if (m_replacedMenu)
        return;
    QMenu* menu = buildContextMenu(currentIndex().column());
    menu->exec(at);
    // The menu had the mouse meanwhile: the grid heard no leaving if it ended elsewhere.
    m_hotTracking->clearUnlessUnderMouse();
}

QPoint TOrderDBGrid::keyboardMenuPosition() const {
    const QRect shown = viewport()->rect();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return viewport()->mapToGlobal(shown.topLeft());
    // Over the cell right of the current one (the current one when it is the last shown)...
    QRect cell = visualRect(current);
    for (int visual = m_titleBar->visualIndex(current.column()) + 1; visual < m_titleBar->count();
         ++visual) {
        const int right = m_titleBar->logicalIndex(visual);
        if (!isColumnHidden(right)) {
            cell = visualRect(m_model->index(current.row(), right));
            break;
        }
    }
    // ...but within the grid's visible part when that cell is scrolled away.
    const QPoint centre = cell.center();
    return viewport()->mapToGlobal(QPoint(std::clamp(centre.x(), shown.left(), shown.right()),
                                          std::clamp(centre.y(), shown.top(), shown.bottom())));
}

// --- window settings ------------------------------------------------------------------------

int TOrderDBGrid::columnCount() const {
    return m_model->columnCount();
}

QString TOrderDBGrid::columnTitle(int column) const {
    return m_model->columns().at(column).caption;
}

int TOrderDBGrid::columnWidth(int column) const {
    return isColumnHidden(column) ? m_model->columns().at(column).width
                                  : m_titleBar->sectionSize(column);
}

void TOrderDBGrid::setColumnWidth(int column, int width) {
    m_model->columns()[column].width = width;
    if (!isColumnHidden(column))
        m_titleBar->resizeSection(column, width);
}

int TOrderDBGrid::defaultColumnWidth(int column) const {
    const int designed = designedWidth(m_model->columns().at(column).caption);
    return designed > 0 ? designed : derivedWidth(column);
}

bool TOrderDBGrid::columnUserResized(int column) const {
    return m_states.at(column).userResized;
}

void TOrderDBGrid::setColumnUserResized(int column, bool on) {
    if (ColumnStates::State* state = m_states.find(column))
        state->userResized = on;
}

bool TOrderDBGrid::columnWidthFixed(int column) const {
    return m_states.at(column).widthFixed;
}

void TOrderDBGrid::setColumnWidthFixed(int column, bool on) {
    if (ColumnStates::State* state = m_states.find(column))
        state->widthFixed = on;
}

}  // namespace fw::grid
