/*
 * Implements a table view over a query's records, whose column data and ordering live in a
 * GridContent that the GridTableModel reads by reference. The view listens to the content's
 * signals and rebuilds its model, layout and widths in response. Column widths pass through three
 * stages: applyColumnLayout puts stored or derived widths on the title bar, MeasureColumnWidths
 * records them in m_widths, and AdjustColumnWidths fits them to the viewport; m_widths.reset()
 * forces a new measurement on the next fit. The current cell and the dataset's current record
 * follow each other, with m_followingCursor stopping the echo. Title clicks, the corner button and
 * keys change or restore the order, and some keys and double clicks are passed to the window's
 * TGroupButtons.
 */
#include "framework/grid/TOrderDBGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

#include "framework/controls/TGroupButtons.h"
#include "framework/db/TCQuery.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/forms/window/TFrGenericForm.h"
#include "framework/forms/window/WindowRegistry.h"
#include "framework/forms/window/WindowSettingsKeys.h"
#include "framework/grid/ErrorDisplay.h"
#include "framework/grid/GridAppearance.h"
#include "framework/grid/GridCellPainter.h"
#include "framework/grid/GridContextMenu.h"
#include "framework/grid/GridHints.h"
#include "framework/grid/GridHotTracking.h"
#include "framework/grid/GridSearch.h"
#include "framework/grid/GridTableModel.h"
#include "framework/grid/GridTitleBar.h"
#include "framework/grid/RowIndicator.h"
#include "framework/grid/SortIndicatorImages.h"
#include "framework/settings/Registry.h"
#include "framework/util/GlobalSettings.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

using fw::controls::TNavigateBtnText;

namespace {

// One wheel notch in Qt's angle units; each full step moves the current row by one.
constexpr int kWheelStep = 120;
// Only this many leading rows are measured when a width is derived, which bounds the cost on large
// datasets.
constexpr int kMeasuredRecords = 128;

// An empty name matches any object, so this returns the first QAbstractButton among the view's
// direct children; the whole file uses that button as the corner button.
QAbstractButton* cornerButtonOf(QTableView& view) {
    return view.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

TOrderDBGrid::TOrderDBGrid(QWidget* parent)
    : QTableView(parent),
      m_content(std::make_unique<GridContent>()),
      m_model(new GridTableModel(*m_content, this)),
      m_titleBar(new GridTitleBar(*this)),
      m_fixedColor(fw::util::GlobalInformes().title),
      m_search(std::make_unique<GridSearch>(*this)) {
    setModel(m_model);
    setHorizontalHeader(m_titleBar);
    setVerticalHeader(new RowIndicator(*this));
    setItemDelegate(new GridCellPainter(*this));
    // Cells are never edited in place; insert, edit and delete requests go to the associated
    // buttons through requestButton.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // By whole columns, as the platform grid scrolls: the leftmost column shown is never cut.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setFrameShape(QFrame::Box);
    verticalHeader()->setFixedWidth(RowIndicator::kWidth);
    // The row height follows the stored line spacing from the start, and changeEvent applies it
    // again on each font change.
    GridAppearance(*this).ApplyLineSpacing(GridAppearance::StoredLineSpacing());

    // At the end of its range Qt puts the last column against the right edge and cuts the
    // leftmost one; the leftmost column stays whole, with room after the last instead.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // columnAt(0) is the column at the viewport's left edge; a negative viewport position
        // means part of it is scrolled off.
        const int left = columnAt(0);
        if (left >= 0 && columnViewportPosition(left) < 0) {
            // The offset moves to the end of the cut column, so the next column starts whole at
            // the left edge; for example, a column at 100 with width 60 gives an offset of 160.
            m_titleBar->setOffset(m_titleBar->sectionPosition(left) +
                                  m_titleBar->sectionSize(left));
            viewport()->update();
        }
    });
    // The filter sends the title bar's presses and releases to titleBarEvent before the header
    // sees them.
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
                // Moving the section back while signals are blocked restores the header without a
                // second sectionMoved, which would run this lambda again.
                m_titleBar->moveSection(newVisual, oldVisual);
                // The previous flag is saved and restored rather than cleared, so a move nested
                // inside an outer suspension does not end that suspension.
                const bool suspended = m_suspendWidthAdjust;
                m_suspendWidthAdjust = true;
                m_content->MoveColumn(oldVisual, newVisual);
                m_suspendWidthAdjust = suspended;
            });
    if (QAbstractButton* corner = cornerButtonOf(*this)) {
        // Disconnecting drops the corner button's built-in connections to the view, such as
        // select-all on click; the filter then paints it and handles its presses in cornerEvent.
        corner->disconnect(this);
        corner->installEventFilter(this);
    }
    m_hotTracking = std::make_unique<GridHotTracking>(*this);
    m_hints = std::make_unique<GridHints>(*this);
    // Columns created from now on take the grid's and the title bar's current fonts; changeEvent
    // refreshes them when the font changes.
    m_content->setNewColumnFonts(font(), m_titleBar->font());
    listenToContent();
}

TOrderDBGrid::~TOrderDBGrid() {
    // The column positions are stored through the content before it is destroyed with the grid.
    m_content->StoreColumnPositions();
}

void TOrderDBGrid::listenToContent() {
    GridContent* content = m_content.get();
    connect(content, &GridContent::reopened, this, &TOrderDBGrid::showRecords);
    // A new design starts over: derived widths first, then the layout, then a fresh measurement
    // and fit.
    connect(content, &GridContent::columnsDesigned, this, [this] {
        resetModel();
        deriveDefaultWidths();
        applyColumnLayout();
        // Discarding the measurement makes the next AdjustColumnWidths call MeasureColumnWidths
        // against the new layout.
        m_widths.reset();
        AdjustColumnWidths();
    });
    connect(content, &GridContent::columnsReset, this, &TOrderDBGrid::showColumnsAnew);
    connect(content, &GridContent::columnMoved, this, &TOrderDBGrid::showMovedColumn);
    connect(content, &GridContent::columnChanged, this, [this](int column) {
        // Only that column's cells are refreshed, but the layout is applied to every column, since
        // its width or visibility may have changed.
        m_model->columnChanged(column);
        applyColumnLayout();
    });
    // Reading the query anew resets the view; the ordered column and its arrow stay where the
    // user sees them.
    connect(content, &GridContent::aboutToReorder, this,
            [this] { m_scrollBeforeReorder = horizontalScrollBar()->value(); });
    connect(content, &GridContent::reordered, this, [this] {
        horizontalScrollBar()->setValue(m_scrollBeforeReorder);
        emit OnAfterChangeOrder();
    });
    connect(content, &GridContent::orderChanged, this, &TOrderDBGrid::showOrder);
    connect(content, &GridContent::currentRecordChanged, this, &TOrderDBGrid::followCursor);
}

// --- data -----------------------------------------------------------------------------------

void TOrderDBGrid::showRecords() {
    // On reopening, the model and widths are rebuilt, but the stored measurement is kept unless
    // deriveDefaultWidths derives new widths.
    resetModel();
    deriveDefaultWidths();
    applyColumnLayout();
    AdjustColumnWidths();
}

void TOrderDBGrid::resetModel() {
    // Read before the reset, which clears the view's current index.
    const int column = currentIndex().column();
    m_model->reset();
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    // With no query, no rows or no columns, there is no current cell to restore.
    if (!query() || rows == 0 || columns == 0)
        return;
    // The view forgets its current cell on a reset; the dataset's record is still current.
    const qsizetype record = std::min<qsizetype>(query()->dataset().recNo(), rows - 1);
    // The flag stops currentChanged from moving the dataset to the record it is already on.
    m_followingCursor = true;
    setCurrentIndex(m_model->index(int(record), std::clamp(column, 0, columns - 1)));
    m_followingCursor = false;
}

void TOrderDBGrid::followCursor(qsizetype row) {
    // Ignores a record change this grid caused itself, and rows outside the model.
    if (m_followingCursor || row < 0 || row >= m_model->rowCount())
        return;
    // With no current cell, column -1 becomes 0.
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
        if (query() && current.isValid() && !m_followingCursor) {
            m_followingCursor = true;
            query()->dataset().moveTo(current.row());
            m_followingCursor = false;
        }
        // The whole current row has its own colour, and the indicator moves.
        viewport()->update();
        verticalHeader()->viewport()->update();
    }
}

// --- columns --------------------------------------------------------------------------------

void TOrderDBGrid::showColumnsAnew() {
    // Unlike showRecords, this derives no widths; it only measures and fits again.
    resetModel();
    applyColumnLayout();
    m_widths.reset();
    AdjustColumnWidths();
}

void TOrderDBGrid::showMovedColumn(int from, int to) {
    // Read before the model moves its columns.
    const int currentColumn = currentIndex().column();
    m_model->columnsMoved(from, to);
    applyColumnLayout();
    m_widths.reset();
    AdjustColumnWidths();
    // A current cell in the moved column follows it to its new index and keeps its row.
    if (currentColumn == from)
        setCurrentIndex(m_model->index(currentIndex().row(), to));
}

void TOrderDBGrid::applyColumnLayout() {
    const auto& all = columns();
    for (int i = 0; i < all.size(); ++i) {
        // Hidden columns get no section size, so their stored width stays as it is.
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
    // The title row is as tall as the first column's title font, or the title bar's own font when
    // there are no columns, plus 6 pixels.
    m_titleBar->setMinimumHeight(
        QFontMetrics(all.isEmpty() ? m_titleBar->font() : all.first().titleFont).height() + 6);
}

void TOrderDBGrid::deriveDefaultWidths() {
    // Without fields nothing is derived, and zero widths stay for applyColumnLayout to fill
    // provisionally.
    if (!query() || query()->dataset().fieldCount() == 0)
        return;
    bool derived = false;
    for (int i = 0; i < columns().size(); ++i) {
        if (columns()[i].width <= 0) {
            // The derived width is written into the column, so later layouts treat it as a stored
            // width.
            m_content->columnData(i).width = derivedWidth(i);
            derived = true;
        }
    }
    // A measurement taken while these columns had their provisional widths would put them back.
    if (derived)
        m_widths.reset();
}

int TOrderDBGrid::derivedWidth(int column) const {
    // As wide as the title with room for its indicator, or as the widest of the first records.
    const TGridColumn& shown = m_content->column(column);
    // For example, a caption 40 pixels wide gives 56, and a widest cell of 100 pixels among the
    // first rows raises that to 106; the result is then held between 24 and 250.
    int width = QFontMetrics(shown.titleFont).horizontalAdvance(shown.caption) + 16;
    const QFontMetrics metrics(shown.font);
    const int records = std::min(m_model->rowCount(), kMeasuredRecords);
    for (int row = 0; row < records; ++row)
        width = std::max(width, metrics.horizontalAdvance(cellText(row, column)) + 6);
    return std::clamp(width, 24, 250);
}

void TOrderDBGrid::remeasureDefaultWidths() {
    bool changed = false;
    for (int i = 0; i < columns().size(); ++i) {
        // A width of the design, one the user dragged or one stored for the user stays.
        if (m_content->designedWidth(columns()[i].caption) > 0 || states().at(i).userResized ||
            states().at(i).widthFixed)
            continue;
        m_content->columnData(i).width = derivedWidth(i);
        changed = true;
    }
    // When no column was derived again, the layout and measurement stay untouched.
    if (!changed)
        return;
    applyColumnLayout();
    m_widths.reset();
    AdjustColumnWidths();
}

void TOrderDBGrid::columnResized(int logical, int newSize) {
    if (logical < 0 || logical >= columns().size())
        return;
    // Zero sizes and provisional sizes are never stored as the column's width.
    if (newSize > 0 && !m_provisionalWidth)
        m_content->columnData(logical).width = newSize;
    // A resize while a title is pressed comes from the user dragging a border; titleBarEvent acts
    // on it at the release.
    if (m_titlePressed)
        m_userResized = true;
    emit OnColumnsSize(this);
}

void TOrderDBGrid::restoreDesignPositions() {
    m_content->ResetColumnPositions();
    viewport()->update();
}

void TOrderDBGrid::MeasureColumnWidths() {
    QList<WidthAdjustment::Column> measured;
    for (int i = 0; i < m_model->columnCount(); ++i)
        measured.append(
            {isColumnHidden(i) ? 0 : m_titleBar->sectionSize(i), states().at(i).widthFixed});
    m_widths.measure(measured);
}

void TOrderDBGrid::AdjustColumnWidths() {
    // No fitting while a column move is in progress or a title is pressed, and the counter stops
    // re-entry through events that the resizes below may raise.
    if (m_suspendWidthAdjust || m_adjusting > 0 || m_titlePressed)
        return;
    ++m_adjusting;
    if (!m_widths.measured())
        MeasureColumnWidths();
    // One width per column fitted to the viewport's width; a zero entry leaves that section as it
    // is.
    const QList<int> widths = m_widths.adjusted(viewport()->width());
    for (int i = 0; i < widths.size() && i < m_model->columnCount(); ++i) {
        if (widths[i] > 0)
            m_titleBar->resizeSection(i, widths[i]);
    }
    --m_adjusting;
}

void TOrderDBGrid::SetColumnMoving(bool on) {
    // Does nothing when the setting is unchanged; turning moving on discards the measurement.
    if (on == columnMoving())
        return;
    m_content->SetColumnMoving(on);
    if (on)
        m_widths.reset();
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
    // Tries each scroll value from the minimum and stops at the first one that brings the column's
    // left edge to the viewport's; if none does, the bar is left at its maximum.
    for (int step = sideways->minimum(); step <= sideways->maximum(); ++step) {
        sideways->setValue(step);
        if (columnViewportPosition(column) <= 0)
            return;
    }
}

// --- ordering -------------------------------------------------------------------------------

void TOrderDBGrid::TitleClick(int column) {
    // While sections are movable an Alt-drag is in progress, and a click on a title orders
    // nothing.
    if (!m_titleBar->sectionsMovable())
        m_content->TitleClick(column);
}

void TOrderDBGrid::showOrder() {
    // Both places that show the order repaint: the titles' indicators and the corner's image.
    m_titleBar->viewport()->update();
    if (QAbstractButton* corner = cornerButtonOf(*this))
        corner->update();
}

QString TOrderDBGrid::SearchText() const {
    return m_search->SearchText();
}

QString TOrderDBGrid::indicatorImage(int column) const {
    // An empty name, which SortIndicatorImages paints as a null pixmap.
    if (!canOrderBy(column))
        return {};
    // The direction arrow shows only when an order applies and this column's sort expression is
    // the current one; other orderable columns show "INDORD".
    if (!OrderApplied() || sortExpression(column) != CurrentOrderExpression())
        return u"INDORD"_s;
    return CurrentOrderAscending() ? u"FLECHAA"_s : u"FLECHAB"_s;
}

QString TOrderDBGrid::cornerImage() const {
    // While an order applies, the corner shows "DESHACER", and a click on it restores the order in
    // cornerEvent.
    return OrderApplied() ? u"DESHACER"_s : u"HOTLOOK"_s;
}

// --- painting -------------------------------------------------------------------------------

void TOrderDBGrid::setFixedColor(const QColor& colour) {
    m_fixedColor = colour;
    // Every column's title colour is overwritten, including colours set per column.
    for (int i = 0; i < columns().size(); ++i)
        m_content->columnData(i).titleColor = colour;
    m_titleBar->viewport()->update();
    verticalHeader()->viewport()->update();
}

QColor TOrderDBGrid::currentRowColor() const {
    const QColor& colour = fw::util::GlobalInformes().highlight;
    // Yellow is used when the global highlight colour is invalid.
    return colour.isValid() ? colour : QColor(Qt::yellow);
}

void TOrderDBGrid::setMonedaInversa(bool on) {
    // Refused unless the currency settings allow another currency; only an actual change repaints.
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
    // A new viewport width changes the fitted widths.
    AdjustColumnWidths();
}

void TOrderDBGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Runs on the first show only; turning column moving on here also discards the width
    // measurement.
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
    // Losing focus closes the search box.
    m_search->closeBox();
    viewport()->update();
}

void TOrderDBGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // The row height follows the font with the user's line spacing.
    if (event->type() == QEvent::FontChange) {
        GridAppearance(*this).ApplyLineSpacing(GridAppearance::StoredLineSpacing());
        // Columns created later take the new fonts.
        m_content->setNewColumnFonts(font(), m_titleBar->font());
    }
}

// --- keyboard and mouse ---------------------------------------------------------------------

fw::controls::TGroupButtons* TOrderDBGrid::AssociatedButtons() {
    // Looked up in the grid's window until found, then kept; a grid that is its own window never
    // searches.
    if (!m_buttons && window() != this)
        m_buttons = window()->findChild<fw::controls::TGroupButtons*>();
    return m_buttons;
}

void TOrderDBGrid::requestButton(TNavigateBtnText kind, bool fromDoubleClick) {
    fw::controls::TGroupButtons* buttons = AssociatedButtons();
    // Without buttons, a double click beeps and a key does nothing.
    if (!buttons) {
        if (fromDoubleClick)
            QApplication::beep();
        return;
    }
    buttons->PerformButton(kind);
}

void TOrderDBGrid::keyPressEvent(QKeyEvent* event) {
    // Dropping the keypad modifier lets keypad Enter and Delete match the plain keys.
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
        // With single selection there is no select-all; Ctrl+A only raises the signal.
        emit OnSelectionChanged();
    } else if (key == Qt::Key_Z && modifiers == Qt::ControlModifier) {
        ShowErrorsOf([this] { RestoreOrder(); });
    } else if (key == Qt::Key_F3 && modifiers == Qt::NoModifier) {
        // F3 toggles, subject to the check in setMonedaInversa.
        setMonedaInversa(!m_monedaInversa);
    } else if (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        // The keyboard's other way to the context menu, besides the menu key.
        showContextMenu(keyboardMenuPosition());
    } else if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Ctrl+Shift keys belong to font zooming, which this application leaves off.
    } else if (!m_search->keyPressed(*event)) {
        // Keys the search declines go to the table view, which accepts or ignores them itself.
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TOrderDBGrid::wheelEvent(QWheelEvent* event) {
    // Deltas add up across events, so small touchpad steps still move one row per 120; for
    // example, two events of 60 move up one row.
    m_wheelDelta += event->angleDelta().y();
    const QModelIndex current = currentIndex();
    int row = current.isValid() ? current.row() : 0;
    while (m_wheelDelta >= kWheelStep) {
        m_wheelDelta -= kWheelStep;
        // Moving up stops at the first row.
        row = std::max(0, row - 1);
    }
    while (m_wheelDelta <= -kWheelStep) {
        m_wheelDelta += kWheelStep;
        // Moving down stops at the last row; with no rows this gives -1, which the check below
        // ignores.
        row = std::min(m_model->rowCount() - 1, row + 1);
    }
    if (m_model->rowCount() > 0 && row != current.row())
        setCurrentIndex(m_model->index(row, std::max(0, current.column())));
    event->accept();
}

void TOrderDBGrid::mousePressEvent(QMouseEvent* event) {
    // A press over a column records it as the chosen column before the view handles the press.
    if (const int column = columnAt(int(event->position().x())); column >= 0)
        m_content->setChosenColumn(column);
    QTableView::mousePressEvent(event);
}

void TOrderDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // An empty dataset shows no rows, but the space below the titles stands for its one
    // empty row, where a double click asks for a new record.
    const bool empty = !query() || query()->dataset().isEmpty();
    // Only a left double click reaches the buttons, and only on a cell unless the dataset is
    // empty; every other double click goes to the view.
    if (event->button() != Qt::LeftButton ||
        (!empty && !indexAt(event->position().toPoint()).isValid())) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    requestButton(empty ? TNavigateBtnText::nbtInsert : TNavigateBtnText::nbtEdit, true);
    event->accept();
}

bool TOrderDBGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only two objects are filtered: the title bar's viewport and the corner button.
    if (watched == m_titleBar->viewport())
        return titleBarEvent(event);
    if (watched == cornerButtonOf(*this))
        return cornerEvent(event);
    return QTableView::eventFilter(watched, event);
}

bool TOrderDBGrid::titleBarEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left press counts as a title press for resize tracking.
        m_titlePressed = mouse->button() == Qt::LeftButton;
        // Cleared on each press; columnResized sets it while a title is pressed.
        m_userResized = false;
        if (const int column = m_titleBar->logicalIndexAt(mouse->position().toPoint()); column >= 0)
            m_content->setChosenColumn(column);
        // Columns are dragged by their title with Alt held, and only while moving is on.
        m_titleBar->setSectionsMovable(m_titlePressed && columnMoving() &&
                                       (mouse->modifiers() & Qt::AltModifier));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_titlePressed = false;
        if (m_userResized) {
            m_userResized = false;
            // The column is found 5 pixels left of the release, so a release exactly on a border
            // names the column that ends there.
            const int column = m_titleBar->logicalIndexAt(int(mouse->position().x()) - 5);
            setColumnUserResized(column, true);
            // The user's new width must be measured again before the next fit.
            m_widths.reset();
            // The release that ends a border drag orders nothing.
            const QSignalBlocker blocker(m_titleBar);
            // Removing the filter sends the event to the header itself instead of back here, and
            // returning true stops the original delivery.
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
        // The corner is painted entirely here, in place of its own painting.
        QPainter painter(corner);
        painter.fillRect(corner->rect(), m_fixedColor);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(corner->rect().topRight(), corner->rect().bottomRight());
        painter.drawLine(corner->rect().bottomLeft(), corner->rect().bottomRight());
        // The image sits one pixel further right while an order applies and is centred vertically;
        // for example, a height of 20 gives y = 4.
        const int x = OrderApplied() ? 2 : 1;
        const int y = (corner->height() - SortIndicatorImages::kHeight) / 2;
        painter.drawPixmap(x, y, SortIndicatorImages::image(cornerImage()));
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press restores the order only when one applies, but every press is consumed.
        if (mouse->button() == Qt::LeftButton && OrderApplied())
            ShowErrorsOf([this] { RestoreOrder(); });
        return true;
    }
    return false;
}

// --- context menu ---------------------------------------------------------------------------

QMenu* TOrderDBGrid::replacePopupMenu() {
    // While a replacement menu exists, showContextMenu shows nothing; releasePopupMenu destroys
    // it.
    m_replacedMenu = std::make_unique<QMenu>();
    return m_replacedMenu.get();
}

void TOrderDBGrid::releasePopupMenu() {
    m_replacedMenu.reset();
}

QMenu* TOrderDBGrid::buildContextMenu(int column) {
    // Restoring the order takes the menu's column as the order column.
    if (column >= 0)
        m_content->setChosenColumn(column);
    // The extension is rebuilt for each menu from the factory, when one is set, before the menu is
    // built.
    m_menuExtension = m_menuExtensionFactory ? m_menuExtensionFactory(*this) : nullptr;
    // Kept in m_ownMenu, replacing the previous menu, so it outlives this call.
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
    // The menu is built for the current column, not the column under the pointer.
    QMenu* menu = buildContextMenu(currentIndex().column());
    menu->exec(at);
    // The menu had the mouse meanwhile: the grid heard no leaving if it ended elsewhere.
    m_hotTracking->clearUnlessUnderMouse();
}

QPoint TOrderDBGrid::keyboardMenuPosition() const {
    const QRect shown = viewport()->rect();
    const QModelIndex current = currentIndex();
    // With no current cell, the menu opens at the viewport's top-left corner.
    if (!current.isValid())
        return viewport()->mapToGlobal(shown.topLeft());
    // Over the cell right of the current one (the current one when it is the last shown)...
    QRect cell = visualRect(current);
    // Walks the columns in visual order to the right of the current one and takes the first that
    // is not hidden.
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
    // Each coordinate is clamped into the viewport, so a cell scrolled off still gives a point
    // inside the grid.
    return viewport()->mapToGlobal(QPoint(std::clamp(centre.x(), shown.left(), shown.right()),
                                          std::clamp(centre.y(), shown.top(), shown.bottom())));
}

// --- window settings ------------------------------------------------------------------------

int TOrderDBGrid::columnCount() const {
    return m_model->columnCount();
}

QString TOrderDBGrid::columnTitle(int column) const {
    return m_content->column(column).caption;
}

int TOrderDBGrid::columnWidth(int column) const {
    // A hidden column has no section size, so its stored width is reported instead.
    return isColumnHidden(column) ? m_content->column(column).width
                                  : m_titleBar->sectionSize(column);
}

void TOrderDBGrid::setColumnWidth(int column, int width) {
    // The width is stored even for a hidden column; its section is resized only while it is shown.
    m_content->columnData(column).width = width;
    if (!isColumnHidden(column))
        m_titleBar->resizeSection(column, width);
}

int TOrderDBGrid::defaultColumnWidth(int column) const {
    // A designed width wins over a derived one.
    const int designed = m_content->designedWidth(m_content->column(column).caption);
    return designed > 0 ? designed : derivedWidth(column);
}

bool TOrderDBGrid::columnUserResized(int column) const {
    return states().at(column).userResized;
}

void TOrderDBGrid::setColumnUserResized(int column, bool on) {
    // A column without a state is ignored, since find returns null for it.
    if (ColumnStates::State* state = states().find(column))
        state->userResized = on;
}

bool TOrderDBGrid::columnWidthFixed(int column) const {
    return states().at(column).widthFixed;
}

void TOrderDBGrid::setColumnWidthFixed(int column, bool on) {
    if (ColumnStates::State* state = states().find(column))
        state->widthFixed = on;
}

}  // namespace fw::grid
