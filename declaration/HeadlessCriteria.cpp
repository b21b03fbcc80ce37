/*
 * Applies command-line column criteria to the session's open query through the grid's
 * SearchFilter, with GivenRanges answering the range questions in place of the dialog. apply first
 * validates every criterion, resolving its column and reading its ends; the first bad one shows
 * its message and nothing is applied. Only then does each prepared criterion load its answer into
 * one shared GivenRanges and call ApplySearch, in the given order.
 */
#include "declaration/HeadlessCriteria.h"

#include <cmath>

#include "declaration/DeclarationSession.h"
#include "framework/db/TCQuery.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/grid/GridSearch.h"
#include "framework/grid/SearchFilter.h"
#include "framework/grid/SearchRanges.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace quorvial {

using fw::grid::SearchFilter;
using fw::grid::SearchRanges;

namespace {

// Answers the range questions with the ends the command line gave, as the dialog would.
class GivenRanges final : public SearchRanges {
public:
    std::optional<Numbers> numbers;
    std::optional<Dates> dates;
    std::optional<Times> times;

    // The question is ignored; the prepared ends are the answer.
    std::optional<Numbers> askNumbers(const NumberQuestion&) override { return numbers; }
    std::optional<Dates> askDates(const QString&) override { return dates; }
    std::optional<Times> askTimes(const QString&) override { return times; }
};

// One criterion checked against the declaration: the column it is on, the text "typed" and
// the dialog's answer.
struct Prepared {
    SearchFilter::Column column;
    QString text;
    GivenRanges answer;
};

// Shows the error and returns false, so a caller can return refuse(...) directly.
bool refuse(const QString& message) {
    fw::forms::ShowError(message);
    return false;
}

// Both ends are checked before either is stored. When whole is set, a value with a fractional part
// is refused.
bool readNumbers(const ColumnCriterion& criterion, bool whole, SearchRanges::Numbers& range) {
    for (const QString& text : {criterion.from, criterion.to}) {
        if (!fw::util::IsNumber(text))
            return refuse(
                u"El valor \"%1\" de la columna %2 no es un número."_s.arg(text, criterion.column));
        const double value = fw::util::StrToFloatZero(text);
        if (whole && value != std::trunc(value))
            return refuse(u"La columna %1 sólo admite números enteros: \"%2\"."_s.arg(
                criterion.column, text));
    }
    range.start = fw::util::StrToFloatZero(criterion.from);
    range.end = fw::util::StrToFloatZero(criterion.to);
    return true;
}

bool readDates(const ColumnCriterion& criterion, SearchRanges::Dates& range) {
    QDate ends[2];
    const QString texts[2] = {criterion.from, criterion.to};
    for (int i = 0; i < 2; ++i) {
        QString text = texts[i];
        // The copy lets ParseDate change its argument. An empty text after the call, or an invalid
        // date, refuses, and the message quotes the original text.
        ends[i] = fw::util::ParseDate(text, u"dd/mm/yyyy"_s, false).date();
        if (text.isEmpty() || !ends[i].isValid())
            return refuse(
                u"La fecha \"%1\" de la columna %2 no es correcta "
                "(dd/mm/aaaa)."_s.arg(texts[i], criterion.column));
    }
    range.start = ends[0];
    range.end = ends[1];
    return true;
}

bool readTimes(const ColumnCriterion& criterion, SearchRanges::Times& range) {
    // Unlike dates and numbers, times are not checked for order.
    if (!fw::util::ParseTime(criterion.from, range.startHour, range.startMinute) ||
        !fw::util::ParseTime(criterion.to, range.endHour, range.endMinute))
        return refuse(u"La hora \"%1..%2\" de la columna %3 no es correcta (hh:mm)."_s.arg(
            criterion.from, criterion.to, criterion.column));
    return true;
}

bool prepare(DeclarationSession& session, const ColumnCriterion& criterion, Prepared& prepared) {
    const QList<DeclarationColumn>& columns = session.columns().columns();
    int index = -1;
    // The first column whose caption or field name matches, ignoring case, wins.
    for (int i = 0; i < columns.size() && index < 0; ++i) {
        if (columns[i].caption().compare(criterion.column, Qt::CaseInsensitive) == 0 ||
            columns[i].fieldName.compare(criterion.column, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0)
        return refuse(u"La declaración no tiene ninguna columna %1."_s.arg(criterion.column));
    const fw::db::Field* field = session.query().dataset().findField(columns[index].fieldName);
    // The field must exist in the open dataset, be a data field and be searchable. This refusal is
    // shown as information rather than as an error.
    if (!field || field->kind != fw::db::Field::Kind::Data || !SearchFilter::isSearchable(*field)) {
        fw::forms::ShowInformation(u"No se pueden aplicar criterios de búsqueda a este campo"_s);
        return false;
    }
    prepared.column.index = index;
    prepared.column.fieldName = columns[index].fieldName;
    const SearchFilter::Kind kind = SearchFilter::kindOf(*field);
    const bool textColumn = kind == SearchFilter::Kind::Text;
    // A search needs a text column and between 1 and kMaxSearchText characters; a range needs a
    // number, date or time column.
    if (criterion.kind == ColumnCriterion::Kind::Search) {
        if (!textColumn)
            return refuse(
                u"La columna %1 no es de texto: su criterio se da con "
                "--rango o --rango-excluir."_s.arg(criterion.column));
        if (criterion.text.isEmpty() ||
            criterion.text.size() > fw::grid::GridSearch::kMaxSearchText)
            return refuse(
                u"El texto a buscar en la columna %1 ha de tener de 1 a "
                "%2 caracteres."_s.arg(criterion.column)
                    .arg(fw::grid::GridSearch::kMaxSearchText));
        prepared.text = criterion.text;
        return true;
    }
    if (textColumn || kind == SearchFilter::Kind::None)
        return refuse(
            u"La columna %1 no es de números, fechas ni horas: su "
            "criterio se da con --buscar."_s.arg(criterion.column));
    const bool exclude = criterion.kind == ColumnCriterion::Kind::ExcludedRange;
    prepared.text = criterion.from;
    if (kind == SearchFilter::Kind::Date) {
        SearchRanges::Dates range;
        if (!readDates(criterion, range))
            return false;
        // Equal ends pass; only an end before the start is refused.
        if (range.end < range.start)
            return refuse(
                u"El rango de la columna %1 termina antes de empezar."_s.arg(criterion.column));
        range.exclude = exclude;
        prepared.answer.dates = range;
        return true;
    }
    if (kind == SearchFilter::Kind::Time) {
        SearchRanges::Times range;
        if (!readTimes(criterion, range))
            return false;
        range.exclude = exclude;
        prepared.answer.times = range;
        return true;
    }
    SearchRanges::Numbers range;
    // Float columns accept fractions; every other numeric kind must be whole.
    if (!readNumbers(criterion, kind != SearchFilter::Kind::Float, range))
        return false;
    if (range.end < range.start)
        return refuse(
            u"El rango de la columna %1 termina antes de empezar."_s.arg(criterion.column));
    range.exclude = exclude;
    prepared.answer.numbers = range;
    return true;
}

}  // namespace

bool HeadlessCriteria::apply(DeclarationSession& session) const {
    // One slot per criterion, filled in place by prepare; a refusal returns before any filter is
    // applied.
    std::vector<Prepared> prepared(size_t(m_criteria.size()));
    for (qsizetype i = 0; i < m_criteria.size(); ++i) {
        if (!prepare(session, m_criteria[i], prepared[size_t(i)]))
            return false;
    }
    // One GivenRanges is reused. All three optionals are overwritten on each round, so one
    // criterion's ends never carry over into the next.
    GivenRanges ranges;
    SearchFilter filter;
    filter.setQuery(&session.query());
    for (const Prepared& criterion : prepared) {
        ranges.numbers = criterion.answer.numbers;
        ranges.dates = criterion.answer.dates;
        ranges.times = criterion.answer.times;
        filter.ApplySearch(criterion.column, criterion.text, ranges);
    }
    return true;
}

}  // namespace quorvial
