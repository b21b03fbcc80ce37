/*
 * Keeps a grid's model. It holds the live columns, their design copy and three lists that run in
 * step with the columns: per-position states, dataset field indexes and filter criteria. Column
 * changes keep these lists in step and then emit a signal for the views. Ordering reopens the
 * query with the chosen expression applied to its SQL and carries the fields' origins across the
 * reopen. The filter's hooks tie into the ordering, so a filtered statement keeps the user's order
 * and a reopen by the filter marks that order applied again. Column positions go through
 * `ColumnPositionStore` while column moving is on.
 */
#include "framework/grid/GridContent.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

#include "framework/db/DatabaseNotices.h"
#include "framework/db/Dataset.h"
#include "framework/db/TCQuery.h"
#include "framework/grid/ColumnPositionStore.h"
#include "framework/grid/GridFieldRecognition.h"
#include "framework/util/Errors.h"
#include "framework/util/GlobalSettings.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

namespace {

// Everything from this marker onward is cut from a caption, and the column is flagged as currency:
// "Importe$INEUROS$" becomes "Importe".
const QString kCurrencyMarker = u"$INEUROS$"_s;

}  // namespace

GridContent::GridContent(QObject* parent) : QObject(parent) {
    m_filter.hooks().filteredBase = [this](const QStringList& original) {
        // The order the user chose stays in force under the filter.
        return inCurrentOrder(original);
    };
    // After the filter reopens the query, the fields are mapped again and the same expression and
    // direction are marked as applied.
    m_filter.hooks().reopened = [this] {
        DataReopened();
        m_ordering.applied(m_ordering.expression(), m_ordering.ascending());
        emit orderChanged();
    };
}

GridContent::~GridContent() = default;

// --- query and fields -----------------------------------------------------------------------

void GridContent::setQuery(fw::db::TCQuery* query) {
    // The old subscription is dropped first, so the previous dataset stops reporting rows before
    // the pointer changes; the ordering starts empty, with the new statement as its base.
    m_cursor.reset();
    m_query = query;
    m_ordering = {};
    if (m_query) {
        m_cursor = m_query->dataset().subscribeCursor(
            [this](qsizetype row) { emit currentRecordChanged(row); });
        m_ordering.setBase(m_query->SQL());
        applyDateFormats();
    }
    DataReopened();
}

fw::db::Dataset* GridContent::dataset() const {
    return m_query ? &m_query->dataset() : nullptr;
}

void GridContent::DataReopened() {
    mapFields();
    emit reopened();
}

void GridContent::mapFields() {
    // Rebuilt with one entry per column, in column order; every column gets -1 while there is no
    // query.
    m_fieldIndexes.clear();
    for (const TGridColumn& column : std::as_const(m_columns))
        m_fieldIndexes.append(m_query ? m_query->dataset().fieldIndex(column.fieldName) : -1);
}

qsizetype GridContent::recordCount() const {
    return m_query ? m_query->dataset().recordCount() : 0;
}

int GridContent::fieldIndex(int column) const {
    return column >= 0 && column < m_fieldIndexes.size() ? m_fieldIndexes[column] : -1;
}

const fw::db::Field* GridContent::field(int column) const {
    // Long work paints its windows while it runs, so a closed or reshaped dataset may be asked
    // before the grid hears of it.
    const int index = fieldIndex(column);
    // The index is checked against the dataset's present field count, not the one seen at mapping
    // time.
    if (index < 0 || !m_query || index >= m_query->dataset().fieldCount())
        return nullptr;
    return &m_query->dataset().fields()[index];
}

QString GridContent::cellText(qsizetype row, int column) const {
    const fw::db::Field* shown = field(column);
    if (!shown || row < 0 || row >= recordCount())
        return {};
    const QVariant value = m_query->dataset().valueAt(row, fieldIndex(column));
    // Date and date-time values up to 1 January 1900 00:00 show as empty, so 1899-12-30 gives "";
    // pure time fields and nulls go straight to `displayText`.
    if (shown->isDateTime() && shown->type.id() != QMetaType::QTime && !value.isNull()) {
        static const QDateTime firstDay(QDate(1900, 1, 1), QTime(0, 0));
        if (value.toDateTime() <= firstDay)
            return {};
    }
    return shown->displayText(value);
}

QStringList GridContent::shownFieldNames() const {
    QStringList names;
    // Only columns whose field exists give a name, in column order; recognition looks at these
    // alone.
    for (int column = 0; column < m_columns.size(); ++column) {
        if (const fw::db::Field* shown = field(column))
            names << shown->name;
    }
    return names;
}

QString GridContent::ArticleFieldName() const {
    return GridFieldRecognition::ArticleFieldName(shownFieldNames());
}

QString GridContent::QuantityFieldName() const {
    return GridFieldRecognition::QuantityFieldName(shownFieldNames());
}

QString GridContent::CustomerFieldName() const {
    return GridFieldRecognition::CustomerFieldName(shownFieldNames());
}

void GridContent::applyDateFormats() {
    // Runs only when a query is set, on the fields it has at that moment; names are matched whole,
    // ignoring case.
    for (fw::db::Field& shown : m_query->dataset().fields()) {
        if (shown.name.compare(u"Fecha"_s, Qt::CaseInsensitive) == 0)
            shown.displayFormat = fw::util::GlobalFormat().dateFormat();
        else if (shown.name.compare(u"Hora"_s, Qt::CaseInsensitive) == 0)
            shown.displayFormat = fw::util::GlobalFormat().timeFormat();
    }
}

// --- columns --------------------------------------------------------------------------------

void GridContent::setColumns(const QList<TGridColumn>& columns) {
    m_columns = columns;
    for (TGridColumn& column : m_columns) {
        if (column.caption.isEmpty())
            column.caption = column.fieldName;
    }
    // The design copy is taken before the currency markers are cut from the live captions.
    m_designColumns = m_columns;
    m_states.clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        ColumnStates::State state;
        // The states are rebuilt with one fresh state per column; any earlier initial positions
        // are dropped.
        if (const qsizetype marker = m_columns[i].caption.indexOf(kCurrencyMarker); marker >= 0) {
            state.currency = true;
            m_columns[i].caption.truncate(marker);
        }
        m_states.insert(i, state);
    }
    mapFields();
    followOrderColumn();
    emit columnsDesigned();
}

void GridContent::setColumn(int index, const TGridColumn& column) {
    m_columns[index] = column;
    // Only this column's field index is looked up again; the others stay as they are.
    m_fieldIndexes[index] = m_query ? m_query->dataset().fieldIndex(column.fieldName) : -1;
    followOrderColumn();
    emit columnChanged(index);
}

int GridContent::findColumnByField(const QString& fieldName) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void GridContent::setNewColumnFonts(const QFont& font, const QFont& titleFont) {
    m_newColumnFont = font;
    m_newColumnTitleFont = titleFont;
}

int GridContent::AddColumn(const QString& caption, const QString& fieldName, int width,
                           int position) {
    QString title = caption;
    ColumnStates::State state;
    if (const qsizetype marker = caption.indexOf(kCurrencyMarker); marker >= 0) {
        title = caption.left(marker);
        state.currency = true;
    }
    // Duplicates are checked against the title with its marker removed. A width of -80 adds the
    // column even when the caption exists, with a width of 80.
    const bool exists = std::any_of(m_columns.cbegin(), m_columns.cend(),
                                    [&](const TGridColumn& c) { return c.caption == title; });
    if (width >= 0 && exists)
        return -1;
    TGridColumn added;
    added.caption = title;
    added.fieldName = fieldName;
    added.width = std::abs(width);
    added.font = m_columns.isEmpty() ? m_newColumnFont : m_columns.first().font;
    added.titleFont = m_columns.isEmpty() ? m_newColumnTitleFont : m_columns.first().titleFont;
    added.titleColor = fw::util::GlobalInformes().title;
    added.titleFontColor = fw::util::GlobalInformes().titleFont;
    // A position past the end is clamped: with 5 columns, position 9 becomes 5; a negative
    // position appends.
    const int at =
        position >= 0 ? std::min(position, int(m_columns.size())) : int(m_columns.size());
    if (m_columnMoving) {
        // Stored initial positions at or after the insertion point move up by one, so that the new
        // column can own `at`.
        for (int i = 0; i < m_columns.size(); ++i) {
            if (ColumnStates::State* other = m_states.find(i);
                other && other->initialPosition >= at)
                ++other->initialPosition;
        }
        state.initialPosition = at;
    }
    m_columns.insert(at, added);
    m_states.insert(at, state);
    // Criteria are positional, so any insert releases them all.
    ResetAcotaciones();
    mapFields();
    followOrderColumn();
    emit columnsReset();
    int index = at;
    if (m_columnMoving) {
        // The new column goes to the position stored for it, if any; the others stay.
        ColumnPositionStore(*this).LoadColumnPositions(at);
        // After the stored positions are loaded, the new column is found by its initial position;
        // the last match wins.
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_states.at(i).initialPosition == at)
                index = i;
        }
    }
    return index;
}

void GridContent::RemoveColumn(const QString& caption) {
    bool removed = false;
    // Runs backwards so that `removeAt` skips nothing; every column with that caption goes, and
    // the initial positions above each removed one move down.
    for (int i = int(m_columns.size()) - 1; i >= 0; --i) {
        if (m_columns[i].caption != caption)
            continue;
        const int initial = m_states.at(i).initialPosition;
        m_columns.removeAt(i);
        m_states.remove(i);
        ResetAcotaciones();
        if (m_columnMoving && initial >= 0) {
            for (int j = 0; j < m_columns.size(); ++j) {
                if (ColumnStates::State* other = m_states.find(j);
                    other && other->initialPosition > initial)
                    --other->initialPosition;
            }
        }
        removed = true;
    }
    if (!removed)
        return;
    mapFields();
    followOrderColumn();
    emit columnsReset();
}

void GridContent::MoveColumn(int from, int to) {
    const int count = int(m_columns.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    // All four position-parallel lists must move together, or a column would pair with another
    // column's field, state or criterion.
    m_columns.move(from, to);
    m_fieldIndexes.move(from, to);
    m_states.move(from, to);
    m_filter.criteria().move(from, to);
    followOrderColumn();
    emit columnMoved(from, to);
}

void GridContent::setColumnVisible(int index, bool visible) {
    m_columns[index].visible = visible;
    emit columnChanged(index);
}

int GridContent::designedWidth(const QString& caption) const {
    for (const TGridColumn& designed : m_designColumns) {
        if (designed.caption == caption)
            return designed.width;
    }
    return 0;
}

// Design A,B,C with present C,X,A ranks C at 2, X at 3+1=4 and A at 0; sorting gives
// (0,2),(2,0),(4,1), so the answer is [1,2,0].
QList<int> GridContent::designPositions() const {
    // Each column's place in the design; repeated captions pair up in their order. Columns the
    // design does not know follow, in their present order.
    QList<std::pair<int, int>> ranked;  // design place, present position
    QHash<QString, int> repeats;
    for (int i = 0; i < m_columns.size(); ++i) {
        // `repeat` counts earlier columns with this caption; that many design matches are skipped
        // before one is taken.
        int repeat = repeats[m_columns[i].caption]++;
        int designed = int(m_designColumns.size()) + i;
        for (int d = 0; d < m_designColumns.size(); ++d) {
            if (m_designColumns[d].caption == m_columns[i].caption && repeat-- == 0) {
                designed = d;
                break;
            }
        }
        ranked.append({designed, i});
    }
    std::sort(ranked.begin(), ranked.end());
    QList<int> positions(m_columns.size());
    for (int rank = 0; rank < ranked.size(); ++rank)
        positions[ranked[rank].second] = rank;
    return positions;
}

void GridContent::SetColumnMoving(bool on) {
    if (on == m_columnMoving)
        return;
    // The order the user arranged is stored before its records go, so that switching moving
    // on again (after a report run reshaped the columns) comes back to it.
    if (!on)
        StoreColumnPositions();
    m_columnMoving = on;
    if (on) {
        ColumnPositionStore(*this).LoadColumnPositions();
    } else {
        // With moving off, no column keeps an initial position.
        for (int i = 0; i < m_columns.size(); ++i) {
            if (ColumnStates::State* state = m_states.find(i))
                state->initialPosition = -1;
        }
    }
}

void GridContent::StoreColumnPositions() {
    ColumnPositionStore(*this).StoreColumnPositions();
}

void GridContent::ResetColumnPositions() {
    ColumnPositionStore(*this).ResetColumnPositions();
}

// --- ordering -------------------------------------------------------------------------------

bool GridContent::canOrderBy(int column) const {
    const fw::db::Field* shown = field(column);
    // Only data fields can be ordered, and never byte-array ones.
    return m_query && shown && shown->kind == fw::db::Field::Kind::Data &&
           shown->type.id() != QMetaType::QByteArray;
}

QString GridContent::sortExpression(int column) const {
    const fw::db::Field* shown = field(column);
    if (!shown)
        return {};
    // A field's origin, unless it is empty or "-", is what the SQL orders by; otherwise the
    // field's name is.
    if (!shown->origin.isEmpty() && shown->origin != u"-"_s)
        return shown->origin;
    return shown->name;
}

void GridContent::TitleClick(int column) {
    runOrdering(column, std::nullopt);
}

void GridContent::OrderByColumn(int column, bool ascending) {
    runOrdering(column, ascending);
    // Sets the order column even when `runOrdering` returned without ordering.
    setOrderColumn(column);
}

void GridContent::setOrderColumn(int column) {
    m_orderColumnIndex = column;
    m_orderColumnCaption =
        column >= 0 && column < m_columns.size() ? m_columns[column].caption : QString();
}

void GridContent::followOrderColumn() {
    // Nothing to follow until a column has been ordered; afterwards the first column with that
    // caption becomes the order column, or -1 when there is none.
    if (m_orderColumnCaption.isEmpty())
        return;
    m_orderColumnIndex = -1;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].caption == m_orderColumnCaption) {
            m_orderColumnIndex = i;
            return;
        }
    }
}

void GridContent::runOrdering(int column, std::optional<bool> ascending) {
    if (!canOrderBy(column))
        return;
    const QString expression = sortExpression(column);
    // The direction comes from the ordering's record of this expression, the forced value, and
    // whether `Orden` is not `Desc`.
    const bool upward = m_ordering.nextAscending(expression, ascending, m_orden != TOrden::Desc);
    // If the reopen throws, the steps below are skipped: the order column, the applied order and
    // the count stay as they were.
    reopenWith(fw::db::QueryOrdering::ordered(m_query->SQL(), expression, upward));
    setOrderColumn(column);
    m_ordering.applied(expression, upward);
    ++m_orderCount;
    emit orderChanged();
}

void GridContent::reopenWith(const QStringList& sql) {
    // Reopening makes the fields anew; the origins set on them are what orders by them.
    QHash<QString, QString> origins;
    // Keyed by the upper-cased name, so the origins reach the new fields whatever their case.
    for (const fw::db::Field& shown : m_query->dataset().fields())
        origins.insert(shown.name.toUpper(), shown.origin);
    emit aboutToReorder();
    {
        // On failure, the views still hear `reopened` for the closed or changed dataset, then the
        // error goes on and `reordered` is not emitted.
        const fw::db::WaitCursor wait;
        m_query->close();
        m_query->setSQL(sql);
        try {
            m_query->OpenCached();
        } catch (const fw::Error&) {
            DataReopened();
            throw;
        }
        for (fw::db::Field& shown : m_query->dataset().fields()) {
            if (const auto kept = origins.constFind(shown.name.toUpper()); kept != origins.cend())
                shown.origin = *kept;
        }
        DataReopened();
    }
    emit reordered();
}

QStringList GridContent::inCurrentOrder(const QStringList& lines) const {
    // The lines come back unchanged while no order is applied or its expression is empty.
    if (!m_ordering.isApplied() || m_ordering.expression().isEmpty())
        return lines;
    return fw::db::QueryOrdering::ordered(lines, m_ordering.expression(), m_ordering.ascending());
}

void GridContent::RestoreOrder() {
    if (!m_query)
        return;
    // The base statement is reopened; both the ordering and the filter are marked restored, and
    // the column last chosen becomes the order column.
    reopenWith(m_ordering.base());
    m_ordering.restored();
    m_filter.restored();
    setOrderColumn(m_chosenColumn);
    emit orderChanged();
}

// --- criteria -------------------------------------------------------------------------------

bool GridContent::ApplySearch(int column, const QString& text, SearchRanges& ranges) {
    if (column < 0 || column >= m_columns.size())
        return false;
    SearchFilter::Column searched;
    searched.index = column;
    searched.fieldName = m_columns[column].fieldName;
    searched.currency = m_states.at(column).currency;
    // The filter is given the current query on each search, since `setQuery` may have changed it.
    m_filter.setQuery(m_query);
    return m_filter.ApplySearch(searched, text, ranges);
}

void GridContent::ResetAcotaciones() {
    m_filter.criteria().ResetAcotaciones();
}

}  // namespace fw::grid
