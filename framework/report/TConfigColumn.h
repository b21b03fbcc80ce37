#pragma once

#include <QString>
#include <vector>

#include "framework/report/Sumarization.h"

namespace fw::report {

// One column of a report as the user configures it.
struct TConfigColumn {
    QString Title;
    bool ForGroup = false;
    bool Visible = true;
    TSumarization Total = TSumarization::tsNone;
    // Only the column the data is ordered by may break groups.
    bool CanGroup = false;
    // Numeric columns may be summed, minimised and maximised.
    bool IsNumeric = false;

    // Copies what a stored layout keeps: title, group, visibility and total.
    void assign(const TConfigColumn& other) {
        Title = other.Title;
        ForGroup = other.ForGroup;
        Visible = other.Visible;
        Total = other.Total;
    }
};

using TConfigColumns = std::vector<TConfigColumn>;

}  // namespace fw::report
