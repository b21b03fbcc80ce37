/*
 * Turns one column's typed search text into a criterion and reopens the grid's query, filtered by
 * the criteria of all columns. ApplySearch looks up the column's field and fills in a type learned
 * from an earlier result when the field has none. askCriterion then builds the bounds, asking
 * SearchRanges for number, time and date ranges. The bounds go into the column's two
 * FilterCriteria slots, and the composed filter passes through the owner's hooks. setFilter gives
 * it to the query, with the hooks' base statement in place only during that call, and puts the
 * fields' origins back afterwards.
 */
#include "framework/grid/SearchFilter.h"

#include <algorithm>

#include "framework/db/GlobalDataBase.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/SqlHelpers.h"
#include "framework/db/TCQuery.h"
#include "framework/forms/messages/MessageHelpers.h"
#include "framework/grid/SearchRanges.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/Errors.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

using fw::db::Field;

namespace {

// Both ends of a small-integer range are capped at this value so the literal fits a 16-bit column.
constexpr double kSmallIntegerLimit = 32767;

const fw::db::SqlDialect& dialectOf(const fw::db::TCQuery& query) {
    // A query without its own database name uses the dialect of the main alias.
    const QString name =
        query.databaseName().isEmpty() ? fw::db::GlobalDataBase().MainAlias : query.databaseName();
    return fw::db::DialectOf(name);
}

}  // namespace

// What one search puts into the column's criteria: the start and end values, whether they
// are quoted texts, whether the start is a LIKE pattern, and the exclusion.
struct SearchFilter::Criterion {
    // The text searched, without a leading '-' once that '-' has been read as an exclusion.
    QString text;
    // What the bounds compare: the field's origin when it has one, otherwise its name. For times,
    // the dialect's minutes-of-day form of it is used.
    QString expression;
    QString start;
    QString end;
    // False for number and time bounds, which go into the slots as numbers, not as quoted text.
    bool quoted = true;
    bool pattern = false;
    bool exclude = false;
    // False when the field's kind has no criterion or its text was refused; the slots then get
    // only the exclusion flag.
    bool hasConditions = true;
};

SearchFilter::Kind SearchFilter::kindOf(const Field& field) {
    switch (field.type.id()) {
        case QMetaType::QString:
        case QMetaType::QChar:
            return Kind::Text;
        case QMetaType::Short:
        case QMetaType::UShort:
            return Kind::SmallInteger;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return Kind::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return Kind::Float;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
        case QMetaType::QTime:
            // A date or time field whose display format is the global time format is searched as a
            // time of day; any other is searched as a date.
            return field.displayFormat == fw::util::GlobalFormat().timeFormat() ? Kind::Time
                                                                                : Kind::Date;
        default:
            return Kind::None;
    }
}

bool SearchFilter::isSearchable(const Field& field) {
    return field.type.id() != QMetaType::Bool && field.origin != u"-"_s;
}

bool SearchFilter::acceptsCharacter(const Field& field, QChar c) {
    const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Only number kinds restrict characters. Integers take digits and signs in any position.
    // Floats also take the decimal separator and an exponent letter. Every other kind takes any
    // character.
    switch (kindOf(field)) {
        case Kind::Integer:
        case Kind::SmallInteger:
            return sign || digit;
        case Kind::Float:
            return sign || digit || c == fw::util::DecimalSeparator() || c == QLatin1Char('E') ||
                   c == QLatin1Char('e');
        default:
            return true;
    }
}

bool SearchFilter::allowsWhere(const Field& field) const {
    return m_hooks.allowWhere && m_hooks.allowWhere(field);
}

bool SearchFilter::askCriterion(const Field& field, bool currency, Criterion& criterion,
                                SearchRanges& ranges) {
    QString& s = criterion.text;
    switch (kindOf(field)) {
        case Kind::Text:
            // A leading '-' excludes the matches, and it is removed before the pattern is built.
            if (s.startsWith(QLatin1Char('-'))) {
                criterion.exclude = true;
                s.remove(0, 1);
            }
            // For patterns the end bound goes unused, because the upper slot gets " 1=1 " instead.
            criterion.end = s + u"zzzzzzzzz"_s;
            // For example, "*abc" gives "%abc%" (contains), "/abc" gives "%abc" (ends with), and
            // "abc" gives "abc%" (starts with).
            if (s.startsWith(QLatin1Char('*')))
                criterion.start = QLatin1Char('%') + s.mid(1) + QLatin1Char('%');
            else if (s.startsWith(QLatin1Char('/')))
                criterion.start = QLatin1Char('%') + s.mid(1);
            else
                criterion.start = s + QLatin1Char('%');
            criterion.pattern = true;
            return true;
        case Kind::Integer:
        case Kind::SmallInteger:
        case Kind::Float: {
            SearchRanges::NumberQuestion question;
            question.currency = currency;
            question.displayFormat = field.displayFormat;
            question.wholeNumbers = kindOf(field) != Kind::Float;
            // An empty text, as after Ctrl+F, leaves the dialog without a start. Otherwise the
            // text, read as a number, is offered as the start.
            if (!s.isEmpty())
                question.start = fw::util::StrToFloatZero(s);
            std::optional<SearchRanges::Numbers> range = ranges.askNumbers(question);
            if (!range)
                return false;
            // Only upper values are lowered. For example, a range from 100 to 50000 becomes 100 to
            // 32767.
            if (kindOf(field) == Kind::SmallInteger) {
                range->start = std::min(range->start, kSmallIntegerLimit);
                range->end = std::min(range->end, kSmallIntegerLimit);
            }
            criterion.start = fw::util::FloatToSQL(range->start);
            criterion.end = fw::util::FloatToSQL(range->end);
            criterion.exclude = range->exclude;
            criterion.quoted = false;
            return true;
        }
        case Kind::Time: {
            int hour = 0;
            int minute = 0;
            // Without a text (Ctrl+F) the dialog opens without a start.
            if (!s.isEmpty() && !fw::util::ParseTime(s, hour, minute)) {
                fw::forms::ShowError(u"La hora introducida: "_s + fw::util::QuotedSQL(s) +
                                     u" no es correcta..."_s);
                return false;
            }
            const std::optional<SearchRanges::Times> range = ranges.askTimes(s);
            if (!range)
                return false;
            // Times become minutes since midnight. For example, 08:30 to 17:15 gives 510 and 1035.
            criterion.start = QString::number(range->startHour * 60 + range->startMinute);
            criterion.end = QString::number(range->endHour * 60 + range->endMinute);
            criterion.exclude = range->exclude;
            criterion.quoted = false;
            criterion.expression = dialectOf(*m_query).minutesOfDay(criterion.expression);
            return true;
        }
        case Kind::Date: {
            QString start = s;
            if (!start.isEmpty())
                fw::util::ParseDate(start, u"dd/mm/yyyy"_s, false);
            const std::optional<SearchRanges::Dates> range = ranges.askDates(start);
            if (!range)
                return false;
            const fw::db::SqlDialect& dialect = dialectOf(*m_query);
            // The false and true flags ask the dialect for the start and the end bound. Both
            // bounds stay quoted and are compared as text.
            criterion.start = dialect.searchDayBound(range->start, false);
            criterion.end = dialect.searchDayBound(range->end, true);
            criterion.exclude = range->exclude;
            return true;
        }
        case Kind::None:
            // A field of no searchable kind yields no bounds but still succeeds, so its exclusion
            // and the hooks still act.
            criterion.hasConditions = false;
            return true;
    }
    return true;
}

bool SearchFilter::ApplySearch(const Column& column, const QString& text, SearchRanges& ranges) {
    // Without a query, or without a field of that name, nothing changes and the search answers
    // false.
    if (!m_query)
        return false;
    const Field* found = m_query->dataset().findField(column.fieldName);
    if (!found)
        return false;
    // Types are learned from the current fields first, so the field copied next can take a type
    // learned now or on an earlier search.
    learnFieldTypes();
    // Reopening replaces the dataset's fields.
    const Field field = typed(*found);
    Criterion criterion;
    criterion.text = text;
    criterion.expression =
        !field.origin.isEmpty() && field.origin != u"-"_s ? field.origin : field.name;

    // When allowsWhere answers false, which includes having no hook, the text counts as valid
    // without any character check. Only a true answer makes every character pass acceptsCharacter.
    const bool valid = !allowsWhere(field) ||
                       std::all_of(text.cbegin(), text.cend(),
                                   [&field](QChar c) { return acceptsCharacter(field, c); });
    if (valid) {
        if (!askCriterion(field, column.currency, criterion, ranges))
            return false;
    } else {
        // The owner's hook may still supply a condition for it.
        if (criterion.text.startsWith(QLatin1Char('-'))) {
            criterion.exclude = true;
            criterion.text.remove(0, 1);
        }
        // A refused text sets no bounds; only its exclusion reaches the slots.
        criterion.hasConditions = false;
    }

    // prepare gives the column's lower and upper slots for this expression. When it gives none,
    // only the hooks and the reopen run.
    const FilterCriteria::Slots both = m_criteria.prepare(column.index, criterion.expression);
    if (both) {
        if (valid && criterion.hasConditions) {
            if (criterion.quoted && criterion.pattern) {
                both.from->AddTextConditions(
                    criterion.start.replace(QLatin1Char('*'), QLatin1Char('%')), TWhere::Like);
                // The upper slot gets an always-true condition, so the pair still composes.
                both.to->setConditions(u" 1=1 "_s);
            } else if (criterion.quoted) {
                both.from->AddTextConditions(criterion.start, TWhere::GreaterOrEqual);
                both.to->AddTextConditions(criterion.end, TWhere::LessOrEqual);
            } else {
                both.from->AddNumberCondition(criterion.start, TWhere::GreaterOrEqual);
                both.to->AddNumberCondition(criterion.end, TWhere::LessOrEqual);
            }
        }
        // Exclusion is set on the lower slot only, and it is set for refused text too.
        both.from->setExclude(criterion.exclude);
    }

    if (m_hooks.filterChanged)
        m_hooks.filterChanged();
    QString filter = m_criteria.Compose();
    // beforeLocate may rewrite the filter, and the rewritten text is what is stored and applied.
    if (m_hooks.beforeLocate)
        m_hooks.beforeLocate(field, criterion.text,
                             both ? both.from->FieldExpression() : criterion.expression, filter,
                             criterion.exclude);
    m_filterText = filter;
    // A filter the query refused clears this column's criteria, so later compositions leave it
    // out.
    if (!setFilter(filter))
        m_criteria.clearColumn(column.index);
    if (m_hooks.afterFilterChanged)
        m_hooks.afterFilterChanged();
    if (m_hooks.reopened)
        m_hooks.reopened();

    const bool shown = !m_query->dataset().isEmpty();
    // An empty result stays on screen, but the column's criteria drop out of the next composition.
    if (!shown)
        m_criteria.clearColumn(column.index);
    // These are recorded even when nothing was found.
    m_lastSearchText = criterion.text;
    m_lastFilterColumn = column.index;
    return shown;
}

bool SearchFilter::setFilter(const QString& filter) {
    // Reopening makes the fields anew; the origins set on them are what the criteria test.
    QHash<QString, QString> origins;
    for (const Field& field : m_query->dataset().fields())
        origins.insert(field.name.toUpper(), field.origin);
    auto keepOrigins = [&] {
        for (Field& field : m_query->dataset().fields()) {
            if (const auto kept = origins.constFind(field.name.toUpper()); kept != origins.cend())
                field.origin = *kept;
        }
    };
    QStringList& original = m_query->OriginalSQL();
    // kept is the original statement and shown is the statement in force; shown is used to reopen
    // if the filter is refused.
    const QStringList kept = original;
    const QStringList shown = m_query->SQL();
    // The base from filteredBase stands in for the original statement only while SetFilterText
    // runs.
    if (m_hooks.filteredBase)
        original = m_hooks.filteredBase(kept);
    bool taken = true;
    try {
        m_query->SetFilterText(filter);
    } catch (const fw::AbortError&) {
        original = kept;
        throw;
    } catch (const fw::Error&) {
        taken = false;
    }
    // The original statement comes back on every path that does not throw.
    original = kept;
    if (!taken) {
        fw::forms::ShowInformation(
            u"No se permiten criterios de acotación sobre esta columna..."_s);
        m_query->setSQL(shown);
        // A refused filter reopens the statement that was showing before.
        m_query->OpenCached();
    }
    // Origins are put back after a refused filter too, because that reopen also replaced the
    // fields.
    keepOrigins();
    return taken;
}

void SearchFilter::learnFieldTypes() {
    for (const Field& field : m_query->dataset().fields()) {
        // Only valid types are recorded, so an empty result never erases a type learned earlier.
        if (field.type.isValid())
            m_fieldTypes.insert(field.name.toUpper(), field.type);
    }
}

Field SearchFilter::typed(const Field& field) const {
    Field known = field;
    // A field that has a type keeps it; a name never learned gets an invalid type.
    if (!known.type.isValid())
        known.type = m_fieldTypes.value(field.name.toUpper());
    return known;
}

void SearchFilter::restored() {
    // The criteria lose their conditions, and lastFilterColumn reads -1 until the next search.
    m_criteria.clearConditions();
    m_filterText.clear();
    m_lastFilterColumn = -1;
}

}  // namespace fw::grid
