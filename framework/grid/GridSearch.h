#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "framework/grid/SearchFilter.h"

class QKeyEvent;

namespace fw::grid {

class SearchRanges;
class TFormFlotante;
class TOrderDBGrid;

// Type-to-search in a grid: the characters typed on a data cell gather in a box over the
// column's title, and after a pause they become the column's criterion, combined with the
// criteria of the other columns (the grid content's) into the filter of the grid's query.
class GridSearch : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxSearchText = 32;

    explicit GridSearch(TOrderDBGrid& grid);
    ~GridSearch() override;

    // Handles a key meant for the search; false when the key is none of its business.
    bool keyPressed(const QKeyEvent& event);
    const QString& SearchText() const { return m_searchText; }
    // The box is shown while characters wait to be applied.
    TFormFlotante* searchBox() const { return m_box.get(); }
    void closeBox();
    // Another column became current; -1 when the grid lost its current cell.
    void columnEntered(int column);
    // The current column, also while the grid shows no records and so has no current cell.
    int searchColumn() const;

    bool ApplySearch(int column, const QString& text);
    SearchFilter& filter();
    SearchFilter::Hooks& hooks() { return filter().hooks(); }
    // Characters typed before the grid existed go to its search, one by one.
    void postPendingKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openBox();
    void placeBox();
    void applyPending();
    void beep();
    // The column's field, or null when it has none.
    const fw::db::Field* fieldOf(int column) const;
    bool columnShown(int column) const;

    TOrderDBGrid& m_grid;
    std::unique_ptr<SearchRanges> m_ranges;
    QString m_searchText;
    QString m_lastField;
    int m_column = 0;
    std::unique_ptr<TFormFlotante> m_box;
    QTimer m_applyTimer;
    QTimer m_hideTimer;
};

}  // namespace fw::grid
