#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>

#include "framework/controls/TGroupButtons.h"
#include "framework/forms/window/GridColumnSettings.h"
#include "framework/grid/ColumnStates.h"
#include "framework/grid/GridContent.h"
#include "framework/grid/GridLayoutKey.h"
#include "framework/grid/GridMenuExtension.h"
#include "framework/grid/TGridColumn.h"
#include "framework/grid/WidthAdjustment.h"

class QMenu;

namespace fw::db {
class TCQuery;
}

namespace fw::grid {

class GridHints;
class GridHotTracking;
class GridSearch;
class GridTableModel;
class GridTitleBar;

// The grid of every list: a read-only view of its content (a query's records in columns of
// their own), ordered by clicking a title (the query's ORDER BY is rewritten and the query
// reopened), with sort indicators, a one-step return to the base order, width adjustment to
// the window, column moving with the per-column state travelling along, and a context menu
// built at each request. What it shows lives in the content; the grid paints, measures and
// scrolls it, and takes the user's keys and clicks to it.
class TOrderDBGrid : public QTableView, public fw::forms::GridColumnSettings {
    Q_OBJECT

public:
    using TOrden = GridContent::TOrden;

    // What the owner's cell hook may change before a data cell's text is written.
    struct CellCanvas {
        QFont font;
        QColor fontColor;
        QColor brush;
    };
    // Called for every data cell painted; `row` is the record being painted.
    using DrawColumnCellHook =
        std::function<void(CellCanvas& canvas, const TGridColumn& column, qsizetype row)>;

    explicit TOrderDBGrid(QWidget* parent = nullptr);
    ~TOrderDBGrid() override;

    // What the grid shows; the columns, the order and the criteria below are its.
    GridContent& content() { return *m_content; }
    const GridContent& content() const { return *m_content; }
    // Where the grid's column positions, font and report layouts are stored.
    void setLayoutKey(GridLayoutKey key) { m_content->setLayoutKey(std::move(key)); }
    const GridLayoutKey& layoutKey() const { return m_content->layoutKey(); }

    // The query is not owned; its dataset is what the grid shows.
    void setQuery(fw::db::TCQuery* query) { m_content->setQuery(query); }
    fw::db::TCQuery* query() const { return m_content->query(); }
    // The query was reopened elsewhere: the grid shows its new records.
    void DataReopened() { m_content->DataReopened(); }

    // Columns.
    void setColumns(const QList<TGridColumn>& columns) { m_content->setColumns(columns); }
    const QList<TGridColumn>& columns() const { return m_content->columns(); }
    const TGridColumn& column(int index) const { return m_content->column(index); }
    void setColumn(int index, const TGridColumn& column) { m_content->setColumn(index, column); }
    int findColumnByField(const QString& fieldName) const {
        return m_content->findColumnByField(fieldName);
    }
    int AddColumn(const QString& caption, const QString& fieldName, int width, int position) {
        return m_content->AddColumn(caption, fieldName, width, position);
    }
    void RemoveColumn(const QString& caption) { m_content->RemoveColumn(caption); }
    void MoveColumn(int from, int to) { m_content->MoveColumn(from, to); }
    void setColumnVisible(int index, bool visible) { m_content->setColumnVisible(index, visible); }
    void SetColumnMoving(bool on);
    bool columnMoving() const { return m_content->columnMoving(); }
    QList<int> designPositions() const { return m_content->designPositions(); }
    // The first data column shown at the left, counted from 0.
    int LeftCol() const;
    void setLeftCol(int column);
    const ColumnStates& states() const { return m_content->states(); }
    ColumnStates& states() { return m_content->states(); }
    QString CurrencyColumns() const { return states().CurrencyColumns(); }

    // Ordering. A title is not clicked while it is being dragged.
    TOrden Orden() const { return m_content->Orden(); }
    void setOrden(TOrden orden) { m_content->setOrden(orden); }
    void TitleClick(int column);
    void OrderByColumn(int column, bool ascending) { m_content->OrderByColumn(column, ascending); }
    void RestoreOrder() { m_content->RestoreOrder(); }
    // A statement built anew keeps the order with it.
    QStringList inCurrentOrder(const QStringList& lines) const {
        return m_content->inCurrentOrder(lines);
    }

    // Type-to-search and the column criteria.
    GridSearch& search() { return *m_search; }
    QString SearchText() const;
    // Releases the criteria of every column; the query's filter stays as it is.
    void ResetAcotaciones() { m_content->ResetAcotaciones(); }
    const QStringList& OriginalSQL() const { return m_content->ordering().base(); }
    void setOriginalSQL(const QStringList& lines) { m_content->setOriginalSQL(lines); }
    bool canOrderBy(int column) const { return m_content->canOrderBy(column); }
    QString sortExpression(int column) const { return m_content->sortExpression(column); }
    const QString& CurrentOrderExpression() const { return m_content->ordering().expression(); }
    bool CurrentOrderAscending() const { return m_content->ordering().ascending(); }
    bool OrderApplied() const { return m_content->ordering().isApplied(); }
    int OrderColumnIndex() const { return m_content->OrderColumnIndex(); }
    int orderCount() const { return m_content->orderCount(); }
    // Name of the indicator image of a column title, or empty; and of the corner cell.
    QString indicatorImage(int column) const;
    QString cornerImage() const;

    // Painting.
    void setDrawColumnCell(DrawColumnCellHook hook) { m_drawColumnCell = std::move(hook); }
    const DrawColumnCellHook& drawColumnCell() const { return m_drawColumnCell; }
    QString cellText(qsizetype row, int column) const { return m_content->cellText(row, column); }
    QColor fixedColor() const { return m_fixedColor; }
    void setFixedColor(const QColor& colour);
    // After a font change: the columns designed without a width are measured again with the
    // new font, unless the user gave them a width.
    void remeasureDefaultWidths();
    QColor currentRowColor() const;
    bool MonedaInversa() const { return m_monedaInversa; }
    void setMonedaInversa(bool on);
    bool MonedaInversaBase() const { return m_monedaInversaBase; }
    void setMonedaInversaBase(bool on);
    // The title and the row under the mouse.
    const GridHotTracking& hotTracking() const { return *m_hotTracking; }
    // The hints over cut texts, and the owner's hook on them.
    GridHints& hints() { return *m_hints; }

    // The fields holding the article code, the quantity and the customer, recognised by name
    // among the fields shown; empty when none.
    QString ArticleFieldName() const { return m_content->ArticleFieldName(); }
    QString QuantityFieldName() const { return m_content->QuantityFieldName(); }
    QString CustomerFieldName() const { return m_content->CustomerFieldName(); }

    // The button bar that gets the grid's insert, edit and delete requests: the one set, else
    // the first of the grid's window.
    void setAssociatedButtons(fw::controls::TGroupButtons* buttons) { m_buttons = buttons; }
    fw::controls::TGroupButtons* AssociatedButtons();

    // Context menu. While a menu replaces the grid's own, a right click shows nothing; the
    // grid builds its own again once the replacement is released.
    QMenu* replacePopupMenu();
    void releasePopupMenu();
    QMenu* popupMenu() const { return m_replacedMenu.get(); }
    // Builds the grid's own menu for that column, as a right click does, without showing it.
    QMenu* buildContextMenu(int column);
    // What the layers above add to the grid's own menu; without it the menu has the grid's
    // own commands alone.
    void setMenuExtension(GridMenuExtensionFactory factory) {
        m_menuExtensionFactory = std::move(factory);
    }
    // The extension of the menu built last, while that menu lives.
    GridMenuExtension* menuExtension() const { return m_menuExtension.get(); }
    // Lets the owner replace the name and date lines of the grid's reports.
    using ModifyHeaderHook = std::function<void(QString& name, QString& date)>;
    void setModifyHeader(ModifyHeaderHook hook) { m_modifyHeader = std::move(hook); }
    const ModifyHeaderHook& modifyHeader() const { return m_modifyHeader; }

    // What the window base stores and restores.
    QString gridName() const override { return layoutKey().grid; }
    int columnCount() const override;
    QString columnTitle(int column) const override;
    int columnWidth(int column) const override;
    void setColumnWidth(int column, int width) override;
    int defaultColumnWidth(int column) const override;
    bool columnUserResized(int column) const override;
    void setColumnUserResized(int column, bool on) override;
    bool columnWidthFixed(int column) const override;
    void setColumnWidthFixed(int column, bool on) override;
    void setSuspendWidthAdjust(bool on) override { m_suspendWidthAdjust = on; }
    void MeasureColumnWidths() override;
    void AdjustColumnWidths() override;
    void restoreDesignPositions() override;
    void toggleCurrencyView() override { setMonedaInversa(!m_monedaInversa); }

signals:
    void OnAfterChangeOrder();
    void OnColumnsSize(TOrderDBGrid* grid);
    void OnSelectionChanged();
    void OnMouseLeave();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The view's part of each change of the content.
    void listenToContent();
    void showRecords();
    void showColumnsAnew();
    void showMovedColumn(int from, int to);
    void showOrder();
    void applyColumnLayout();
    // A new model reset that keeps the current record and column.
    void resetModel();
    void deriveDefaultWidths();
    int derivedWidth(int column) const;
    void showContextMenu(const QPoint& at);
    // Next to the current cell, inside the part of the grid shown.
    QPoint keyboardMenuPosition() const;
    void requestButton(fw::controls::TNavigateBtnText kind, bool fromDoubleClick);
    void followCursor(qsizetype row);
    void columnResized(int logical, int newSize);
    bool titleBarEvent(QEvent* event);
    bool cornerEvent(QEvent* event);

    std::unique_ptr<GridContent> m_content;
    GridTableModel* m_model;
    GridTitleBar* m_titleBar;
    // Owned here rather than as child objects: they watch the grid's parts, and must be gone
    // before the grid's scroll area takes those parts down.
    std::unique_ptr<GridHotTracking> m_hotTracking;
    std::unique_ptr<GridHints> m_hints;
    WidthAdjustment m_widths;
    // Set while a column without a width of its own is given one to show meanwhile.
    bool m_provisionalWidth = false;
    // Where the grid was scrolled sideways when the query was read anew in another order.
    int m_scrollBeforeReorder = 0;
    bool m_loaded = false;
    bool m_titlePressed = false;
    bool m_userResized = false;
    bool m_suspendWidthAdjust = false;
    int m_adjusting = 0;
    bool m_followingCursor = false;
    bool m_monedaInversa = false;
    bool m_monedaInversaBase = false;
    int m_wheelDelta = 0;
    QColor m_fixedColor;
    DrawColumnCellHook m_drawColumnCell;
    QPointer<fw::controls::TGroupButtons> m_buttons;
    std::unique_ptr<QMenu> m_replacedMenu;
    std::unique_ptr<QMenu> m_ownMenu;
    GridMenuExtensionFactory m_menuExtensionFactory;
    std::unique_ptr<GridMenuExtension> m_menuExtension;
    ModifyHeaderHook m_modifyHeader;
    std::unique_ptr<GridSearch> m_search;
};

}  // namespace fw::grid
