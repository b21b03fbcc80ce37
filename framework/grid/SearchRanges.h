#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace fw::grid {

// The ranges a column search asks for on number, date and time columns. The grid asks with its
// range dialogs; a run without windows answers from its options. Every question answers
// nothing when it was cancelled.
class SearchRanges {
public:
    struct Numbers {
        double start = 0;
        double end = 0;
        bool exclude = false;
    };
    struct NumberQuestion {
        bool currency = false;
        // The column's display format, empty when it has none.
        QString displayFormat;
        bool wholeNumbers = false;
        std::optional<double> start;
    };
    struct Dates {
        QDate start;
        QDate end;
        bool exclude = false;
    };
    struct Times {
        int startHour = 0;
        int startMinute = 0;
        int endHour = 0;
        int endMinute = 0;
        bool exclude = false;
    };

    virtual ~SearchRanges() = default;
    virtual std::optional<Numbers> askNumbers(const NumberQuestion& question) = 0;
    // The start is a date written "dd/mm/yyyy", or empty.
    virtual std::optional<Dates> askDates(const QString& startText) = 0;
    // The start is a time as typed, or empty.
    virtual std::optional<Times> askTimes(const QString& startText) = 0;
};

}  // namespace fw::grid
