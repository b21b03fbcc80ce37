/*
 * A QTableWidget that implements GridColumnSettings for tests. Widths go straight to the table,
 * while user-resized and fixed flags live in per-column vectors. Public counters record how often
 * the caller measured, adjusted, restored design positions or toggled the currency view.
 * failToggle makes that toggle throw.
 */
#pragma once

#include <QTableWidget>
#include <vector>

#include "framework/forms/window/GridColumnSettings.h"

namespace test {

// A grid that offers the window base its columns and records what the window asks of it.
class TestGrid : public QTableWidget, public fw::forms::GridColumnSettings {
    Q_OBJECT

public:
    TestGrid(QWidget* parent, const QString& name, const QStringList& titles);

    QString gridName() const override { return objectName(); }
    int columnCount() const override { return QTableWidget::columnCount(); }
    QString columnTitle(int column) const override;
    int columnWidth(int column) const override { return QTableWidget::columnWidth(column); }
    void setColumnWidth(int column, int width) override;
    int defaultColumnWidth(int) const override { return DefaultWidth; }
    // The column is not range-checked; it must be below the number of titles given to the
    // constructor.
    bool columnUserResized(int column) const override { return m_userResized[column]; }
    void setColumnUserResized(int column, bool on) override { m_userResized[column] = on; }
    bool columnWidthFixed(int column) const override { return m_widthFixed[column]; }
    void setColumnWidthFixed(int column, bool on) override { m_widthFixed[column] = on; }
    void setSuspendWidthAdjust(bool on) override { suspended = on; }
    void MeasureColumnWidths() override { ++measures; }
    void AdjustColumnWidths() override;
    void restoreDesignPositions() override { ++designPositions; }
    void toggleCurrencyView() override;

    // As the user dragging the column's border.
    void dragColumn(int column, int width);

    static constexpr int DefaultWidth = 64;
    // Set only through setSuspendWidthAdjust; AdjustColumnWidths reads it.
    bool suspended = false;
    int measures = 0;
    int adjustments = 0;
    int adjustmentsWhileSuspended = 0;
    int designPositions = 0;
    int currencyToggles = 0;
    bool failToggle = false;

private:
    // One flag per title, all false at construction.
    std::vector<bool> m_userResized;
    std::vector<bool> m_widthFixed;
};

}  // namespace test
