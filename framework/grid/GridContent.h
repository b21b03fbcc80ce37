#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "framework/db/QueryOrdering.h"
#include "framework/db/Subscription.h"
#include "framework/grid/ColumnStates.h"
#include "framework/grid/GridLayoutKey.h"
#include "framework/grid/SearchFilter.h"
#include "framework/grid/TGridColumn.h"

namespace fw::db {
class Dataset;
class TCQuery;
struct Field;
}  // namespace fw::db

namespace fw::grid {

class SearchRanges;

// What a grid shows, apart from any widget: the columns as designed and as they stand with the
// state of each position, the query and the fields its columns show, the order the user chose,
// the column criteria and the key its arrangement is stored under. The grid's view and the
// report run without windows both work on one; a view hears of every change through the
// signals and repaints, measures and scrolls by itself.
class GridContent final : public QObject {
    Q_OBJECT

public:
    enum class TOrden { Asc, Desc };

    explicit GridContent(QObject* parent = nullptr);
    ~GridContent() override;

    const GridLayoutKey& layoutKey() const { return m_layoutKey; }
    void setLayoutKey(GridLayoutKey key) { m_layoutKey = std::move(key); }

    // The query is not owned; its dataset is what the grid shows. Its current record is
    // followed until another query is set or the content goes.
    void setQuery(fw::db::TCQuery* query);
    fw::db::TCQuery* query() const { return m_query; }
    fw::db::Dataset* dataset() const;
    // The query was reopened elsewhere: its fields are found again and the views told.
    void DataReopened();

    qsizetype recordCount() const;
    // The field a column shows, or null when the dataset has none of that name.
    const fw::db::Field* field(int column) const;
    int fieldIndex(int column) const;
    // The text a cell shows: the field's display text, empty for dates not after 1 January
    // 1900 and for a column without field.
    QString cellText(qsizetype row, int column) const;
    // The fields holding the article code, the quantity and the customer, recognised by name
    // among the fields shown; empty when none.
    QString ArticleFieldName() const;
    QString QuantityFieldName() const;
    QString CustomerFieldName() const;

    // Columns. A caption ending in "$INEUROS$" marks a currency column.
    void setColumns(const QList<TGridColumn>& columns);
    const QList<TGridColumn>& columns() const { return m_columns; }
    const TGridColumn& column(int index) const { return m_columns.at(index); }
    // For what a view keeps in the columns without telling the others: the widths it
    // measured, the colours it paints with.
    TGridColumn& columnData(int index) { return m_columns[index]; }
    // Copies every property of the given column onto the one at that position.
    void setColumn(int index, const TGridColumn& column);
    // Position of the column bound to that field, letter case ignored; -1 when none.
    int findColumnByField(const QString& fieldName) const;
    // Answers the position of the new column, or -1 when a column of that caption exists and
    // the width is not negative. A negative width adds the column anyway, with its absolute
    // value as width. Fonts come from the first column, or the ones set for an empty grid.
    int AddColumn(const QString& caption, const QString& fieldName, int width, int position);
    void setNewColumnFonts(const QFont& font, const QFont& titleFont);
    // Removes every column whose caption equals the text.
    void RemoveColumn(const QString& caption);
    // Takes the column out and inserts it at the target; its state and criteria go with it.
    void MoveColumn(int from, int to);
    void setColumnVisible(int index, bool visible);
    // The width the column of that caption was designed with; 0 for none (the default).
    int designedWidth(const QString& caption) const;
    // For each column, its place in the designed order among the columns present.
    QList<int> designPositions() const;
    const ColumnStates& states() const { return m_states; }
    ColumnStates& states() { return m_states; }

    // While column moving is on, the order the user arranges is stored under the layout key
    // and comes back when it is switched on again.
    void SetColumnMoving(bool on);
    bool columnMoving() const { return m_columnMoving; }
    void StoreColumnPositions();
    // Deletes the stored positions and puts the columns back where they started.
    void ResetColumnPositions();

    // Ordering.
    TOrden Orden() const { return m_orden; }
    void setOrden(TOrden orden) { m_orden = orden; }
    bool canOrderBy(int column) const;
    QString sortExpression(int column) const;
    // Orders by the column as a title click does; the direction comes from the current order
    // and `Orden` unless one is forced. Errors of the reopen reach the caller.
    void TitleClick(int column);
    void OrderByColumn(int column, bool ascending);
    // Back to the base statement; the column last chosen becomes the order column.
    void RestoreOrder();
    void setChosenColumn(int column) { m_chosenColumn = column; }
    // `lines` ordered as the rows are: by the column the user chose, in its direction; as they
    // are while no order is applied.
    QStringList inCurrentOrder(const QStringList& lines) const;
    const fw::db::QueryOrdering& ordering() const { return m_ordering; }
    // The SQL the order is restored to: the query's statement when it was set, or the one its
    // owner rebuilt since.
    void setOriginalSQL(const QStringList& lines) { m_ordering.setBase(lines); }
    // The order column follows its caption when columns are moved, removed and added back;
    // -1 while that column is not in the grid.
    int OrderColumnIndex() const { return m_orderColumnIndex; }
    int orderCount() const { return m_orderCount; }

    // The column criteria over the query.
    SearchFilter& filter() { return m_filter; }
    // The column's criterion from the text (the ranges answer for the columns that ask), with
    // the criteria of all columns; true when records show afterwards.
    bool ApplySearch(int column, const QString& text, SearchRanges& ranges);
    // Releases the criteria of every column; the query's filter stays as it is.
    void ResetAcotaciones();

signals:
    // The columns were given anew, as designed.
    void columnsDesigned();
    // Columns were added or removed.
    void columnsReset();
    void columnMoved(int from, int to);
    // The column at that position was replaced or shown or hidden.
    void columnChanged(int column);
    // The query is about to be read anew in another order, and has been.
    void aboutToReorder();
    void reordered();
    // The records were read anew: other fields, other rows.
    void reopened();
    // The order in force or its column changed.
    void orderChanged();
    void currentRecordChanged(qsizetype row);

private:
    void mapFields();
    void reopenWith(const QStringList& sql);
    void runOrdering(int column, std::optional<bool> ascending);
    void setOrderColumn(int column);
    void followOrderColumn();
    // Dates and times of fields named Fecha and Hora show in the program's formats.
    void applyDateFormats();
    QStringList shownFieldNames() const;

    GridLayoutKey m_layoutKey;
    fw::db::TCQuery* m_query = nullptr;
    fw::db::Subscription m_cursor;
    QList<TGridColumn> m_columns;
    QList<int> m_fieldIndexes;
    QList<TGridColumn> m_designColumns;
    ColumnStates m_states;
    QFont m_newColumnFont;
    QFont m_newColumnTitleFont;
    bool m_columnMoving = false;
    TOrden m_orden = TOrden::Asc;
    fw::db::QueryOrdering m_ordering;
    int m_orderColumnIndex = 0;
    // The order column's caption; empty until a column is ordered.
    QString m_orderColumnCaption;
    int m_orderCount = 0;
    int m_chosenColumn = 0;
    SearchFilter m_filter;
};

}  // namespace fw::grid
