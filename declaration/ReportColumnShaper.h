#pragma once

#include <array>
#include <optional>

#include "framework/grid/TGridColumn.h"

namespace fw::grid {
class GridContent;
}

namespace quorvial {

// Reshapes the declaration grid's content into the column set of a report and puts it back
// afterwards: every column is saved with all its properties, the quantity columns go to the
// end for the report, and the restore brings back the removed columns and the quantity
// columns' places.
class ReportColumnShaper {
public:
    // More than the grid's design columns ever need.
    static constexpr int kSlots = 21;

    explicit ReportColumnShaper(fw::grid::GridContent& content) : m_content(content) {}

    void SaveGridColumns();
    // The product's name, code, form and maker with the two quantities.
    void ShapeShortReport();
    // Every column but the pharmacy's own description and the in-stock mark.
    void ShapeCompleteReport();
    void RestoreGridColumns();

    int FEntradasIndex() const { return m_entradasIndex; }
    int FSalidasIndex() const { return m_salidasIndex; }

private:
    template <typename Keep>
    void shape(Keep keep);

    fw::grid::GridContent& m_content;
    std::array<std::optional<fw::grid::TGridColumn>, kSlots> m_savedColumns;
    int m_entradasIndex = -1;
    int m_salidasIndex = -1;
};

}  // namespace quorvial
