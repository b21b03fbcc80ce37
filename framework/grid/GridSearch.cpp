/*
 * Incremental search by typing over a grid. keyPressed collects characters for the search column
 * into m_searchText and shows them in a floating box over that column's title. Two single-shot
 * timers follow: one applies the search after the configured delay, the other closes the box a
 * second later, and each further key restarts whichever is running. Applying passes the text and
 * the ranges dialog to the grid content's ApplySearch, then keeps the searched column current.
 * Horizontal scrolling, a change of column or Escape close the box.
 */
#include "framework/grid/GridSearch.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "framework/db/QueryOrdering.h"
#include "framework/db/TCQuery.h"
#include "framework/forms/dialogs/SoundHelper.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/grid/DialogSearchRanges.h"
#include "framework/grid/ErrorDisplay.h"
#include "framework/grid/TFormFlotante.h"
#include "framework/grid/TOrderDBGrid.h"
#include "framework/util/GlobalSettings.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

// The hide timer runs this much longer than the apply timer, so normally the apply fires first and
// closes the box itself.
constexpr int kHideDelayExtraMs = 1000;

}  // namespace

GridSearch::GridSearch(TOrderDBGrid& grid)
    : m_grid(grid), m_ranges(std::make_unique<DialogSearchRanges>(grid)) {
    m_applyTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_applyTimer, &QTimer::timeout, this, [this] { applyPending(); });
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { closeBox(); });
    // A box over a title that scrolled away would stand over another column.
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { closeBox(); });
    grid.viewport()->installEventFilter(this);
}

GridSearch::~GridSearch() = default;

SearchFilter& GridSearch::filter() {
    return m_grid.content().filter();
}

const fw::db::Field* GridSearch::fieldOf(int column) const {
    fw::db::TCQuery* query = m_grid.query();
    // Returns null when there is no query, the column is out of range or the dataset has no field
    // of that name.
    if (!query || column < 0 || column >= m_grid.columns().size())
        return nullptr;
    return query->dataset().findField(m_grid.column(column).fieldName);
}

bool GridSearch::columnShown(int column) const {
    const int left = m_grid.columnViewportPosition(column);
    // A column counts as shown only if its left edge lies inside the viewport, so a column
    // scrolled partly off to the left does not count.
    return column >= 0 && !m_grid.isColumnHidden(column) && left >= 0 &&
           left < m_grid.viewport()->width();
}

void GridSearch::beep() {
    fw::forms::CurrentSoundHelper().playDefault();
}

bool GridSearch::keyPressed(const QKeyEvent& event) {
    const int key = event.key();
    // The keypad modifier is removed, so keypad keys compare like plain ones.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const QString text = event.text();
    if (key == Qt::Key_F5 && modifiers == Qt::NoModifier) {
        // F5 applies at once only while an apply is pending; otherwise the key passes on to the
        // grid.
        if (!m_applyTimer.isActive())
            return false;
        applyPending();
        return true;
    }
    const bool ctrlF = key == Qt::Key_F && control;
    const bool backspace = key == Qt::Key_Backspace;
    // F9 is the window's cancel key as Escape is: with a search under way both end the search,
    // not the window.
    const bool escape = key == Qt::Key_Escape || (key == Qt::Key_F9 && modifiers == Qt::NoModifier);
    // Characters below 32, such as Tab or Return, and anything typed with Control do not count as
    // printable.
    const bool printable = !control && !text.isEmpty() && text.front().unicode() >= 32;
    // Backspace and Escape are taken only while a box is open or text has been collected;
    // otherwise false lets the grid handle the key.
    if (!ctrlF && !printable && !((backspace || escape) && (m_box || !m_searchText.isEmpty())))
        return false;

    const int column = searchColumn();
    if (printable || ctrlF) {
        // Typing into a hidden or scrolled-off column closes the box and beeps, but the key is
        // still consumed.
        if (!columnShown(column)) {
            closeBox();
            beep();
            return true;
        }
        const QString fieldName = m_grid.column(column).fieldName;
        // Moving to another field, compared without regard to case, drops the text collected for
        // the previous one.
        if (fieldName.compare(m_lastField, Qt::CaseInsensitive) != 0) {
            closeBox();
            m_searchText.clear();
        }
        m_lastField = fieldName;
        const fw::db::Field* field = fieldOf(column);
        // A field that cannot be searched gets a message, and the key is consumed.
        if (field && !SearchFilter::isSearchable(*field)) {
            fw::forms::ShowInformation(
                u"No se pueden aplicar criterios de búsqueda a este campo"_s);
            return true;
        }
        if (ctrlF) {
            // Ctrl+F applies an empty-text search at once, but only for data fields whose search
            // kind is neither Text nor None. Either way the key is consumed.
            if (field && field->kind == fw::db::Field::Kind::Data) {
                const SearchFilter::Kind kind = SearchFilter::kindOf(*field);
                if (kind != SearchFilter::Kind::Text && kind != SearchFilter::Kind::None)
                    ShowErrorsOf([&] { ApplySearch(column, QString()); });
            }
            return true;
        }
    }

    // Restarting a running timer keeps its interval, so each key postpones the apply and the hide.
    if (m_applyTimer.isActive())
        m_applyTimer.start();
    if (m_hideTimer.isActive())
        m_hideTimer.start();
    const fw::db::Field* field = fieldOf(column);
    if (!field || field->kind != fw::db::Field::Kind::Data) {
        beep();
        return true;
    }
    if (backspace) {
        // chop(1) on empty text does nothing. Once the text is empty, the box closes.
        m_searchText.chop(1);
        if (m_searchText.isEmpty())
            closeBox();
        else if (m_box)
            m_box->setText(m_searchText);
        return true;
    }
    if (escape) {
        closeBox();
        m_searchText.clear();
        return true;
    }
    // The first accepted character opens the box, and opening it starts both timers.
    if (!m_box)
        openBox();
    for (QChar c : text) {
        // In a currency column the dot becomes a comma, so typing "12.5" collects "12,5".
        if (c == QLatin1Char('.') && m_grid.states().at(column).currency)
            c = QLatin1Char(',');
        // Each character is checked on its own, so a multi-character key text can be taken in
        // part. Characters past kMaxSearchText beep.
        if (m_searchText.size() >= kMaxSearchText) {
            beep();
        } else if (SearchFilter::acceptsCharacter(*field, c) || filter().allowsWhere(*field)) {
            m_searchText += c;
            m_box->setText(m_searchText);
        } else {
            beep();
        }
    }
    return true;
}

void GridSearch::openBox() {
    // The box is a child of the grid and is owned through m_box.
    m_box = std::make_unique<TFormFlotante>(&m_grid);
    placeBox();
    m_box->setText(m_searchText);
    m_box->show();
    m_box->raise();
    const int delay = fw::util::GlobalMiscelanea().searchDelayMs;
    m_hideTimer.start(delay + kHideDelayExtraMs);
    m_applyTimer.start(delay);
}

void GridSearch::placeBox() {
    const int column = searchColumn();
    QHeaderView* titles = m_grid.horizontalHeader();
    const QRect bar = titles->geometry();
    // The header's x within the grid plus the section's viewport position puts the box over the
    // title; it is one pixel wider than the section.
    const int left = bar.left() + titles->sectionViewportPosition(column);
    m_box->setFont(m_grid.column(column).titleFont);
    m_box->setGeometry(left, bar.top(), titles->sectionSize(column) + 1, bar.height());
}

void GridSearch::closeBox() {
    // Both timers stop even when no box is open.
    m_applyTimer.stop();
    m_hideTimer.stop();
    if (!m_box)
        return;
    m_box.reset();
    m_grid.viewport()->update();
    // Both viewports are repainted where the box stood.
    m_grid.horizontalHeader()->viewport()->update();
}

int GridSearch::searchColumn() const {
    const QModelIndex current = m_grid.currentIndex();
    // Uses the current cell's column, or else the column remembered from the last click or search.
    return current.isValid() ? current.column() : m_column;
}

void GridSearch::columnEntered(int column) {
    // A negative column keeps the remembered one but still closes the box.
    if (column >= 0)
        m_column = column;
    closeBox();
}

bool GridSearch::eventFilter(QObject* watched, QEvent* event) {
    // A grid without records has no current cell; a click under a title still chooses the
    // column that typing searches.
    if (watched == m_grid.viewport() && event->type() == QEvent::MouseButtonPress &&
        !m_grid.currentIndex().isValid()) {
        const int column = m_grid.columnAt(int(static_cast<QMouseEvent*>(event)->position().x()));
        if (column >= 0 && column != m_column)
            columnEntered(column);
    }
    return false;
}

void GridSearch::applyPending() {
    // Without focus nothing is applied, but the box closes either way.
    if (m_grid.hasFocus()) {
        m_applyTimer.stop();
        const int column = searchColumn();
        // The text is copied before the call because ApplySearch clears m_searchText.
        const QString text = m_searchText;
        ShowErrorsOf([&] { ApplySearch(column, text); });
    }
    closeBox();
}

bool GridSearch::ApplySearch(int column, const QString& text) {
    if (column < 0 || column >= m_grid.columns().size())
        return false;
    const bool shown = m_grid.content().ApplySearch(column, text, *m_ranges);
    m_searchText.clear();
    // The searched column stays the current one over the new records.
    if (m_grid.model()->rowCount() > 0)
        m_grid.setCurrentIndex(
            m_grid.model()->index(std::max(0, m_grid.currentIndex().row()), column));
    m_column = column;
    return shown;
}

// Each pending character is posted to the grid as its own key press with key code 0 and just that
// text, so keyPressed later sees it as typed, in order. The shared buffer is then emptied.
void GridSearch::postPendingKeys() {
    QString& pending = fw::util::GlobalMiscelanea().pendingKeys;
    for (const QChar c : std::as_const(pending))
        QCoreApplication::postEvent(&m_grid,
                                    new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)));
    pending.clear();
}

}  // namespace fw::grid
