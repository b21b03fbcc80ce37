#pragma once

#include "framework/grid/SearchRanges.h"

class QWidget;

namespace fw::grid {

// The ranges asked for with the range dialogs, owned by the grid.
class DialogSearchRanges final : public SearchRanges {
public:
    explicit DialogSearchRanges(QWidget& owner) : m_owner(owner) {}

    std::optional<Numbers> askNumbers(const NumberQuestion& question) override;
    std::optional<Dates> askDates(const QString& startText) override;
    std::optional<Times> askTimes(const QString& startText) override;

private:
    QWidget& m_owner;
};

}  // namespace fw::grid
