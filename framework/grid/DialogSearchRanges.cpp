/*
 * Answers the grid's range questions by opening the number, date and time range dialogs over the
 * owner widget. Each question gives no value when the user cancels, and otherwise the start, end
 * and exclude choice the dialog returns.
 */
#include "framework/grid/DialogSearchRanges.h"

#include "framework/forms/dialogs/TFrSelFechas.h"
#include "framework/forms/dialogs/TFrSelHoras.h"
#include "framework/forms/dialogs/TFrSelNumeros.h"

namespace fw::grid {

std::optional<SearchRanges::Numbers> DialogSearchRanges::askNumbers(
    const NumberQuestion& question) {
    fw::forms::TFrSelNumeros dialog(&m_owner);
    dialog.SetCurrency(question.currency);
    // An empty display format keeps the dialog's own format.
    if (!question.displayFormat.isEmpty())
        dialog.SetDisplayFormat(question.displayFormat);
    dialog.SetWholeNumbers(question.wholeNumbers);
    // The start value is set only when the question carries one.
    if (question.start)
        dialog.SetStartValue(*question.start);
    if (!dialog.ShowModal())
        return std::nullopt;
    return Numbers{dialog.StartValue(), dialog.EndValue(), dialog.Exclude()};
}

std::optional<SearchRanges::Dates> DialogSearchRanges::askDates(const QString& startText) {
    fw::forms::TFrSelFechas dialog(&m_owner);
    if (!startText.isEmpty())
        dialog.SetStartText(startText);
    if (!dialog.ShowModal())
        return std::nullopt;
    return Dates{dialog.StartDate(), dialog.EndDate(), dialog.Exclude()};
}

std::optional<SearchRanges::Times> DialogSearchRanges::askTimes(const QString& startText) {
    // The end text is passed empty, so only the start can be preset.
    const std::optional<fw::forms::TimeRange> range =
        fw::forms::SelectTimeRange(startText, QString(), &m_owner);
    if (!range)
        return std::nullopt;
    return Times{range->startHour, range->startMinute, range->endHour, range->endMinute,
                 range->exclude};
}

}  // namespace fw::grid
