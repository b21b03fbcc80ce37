#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>

#include "framework/grid/FilterCriteria.h"

namespace fw::db {
class TCQuery;
struct Field;
}  // namespace fw::db

namespace fw::grid {

class SearchRanges;

// A grid's column criteria over its query: a typed text becomes a pattern on a text column, or
// a range asked for on a number, date or time column; the criteria of all columns are merged
// into the query's WHERE clause and the query is reopened on the server. The grid's search and
// the run without windows go through it alike.
class SearchFilter {
public:
    // What a field's values are searched as.
    enum class Kind { Text, Integer, SmallInteger, Float, Time, Date, None };

    struct Hooks {
        // The owner allows criteria on a field the search would refuse.
        std::function<bool(const fw::db::Field& field)> allowWhere;
        // Just before the filter is set: the text searched, the column's expression, the
        // composed filter (which may be changed) and whether the column is excluded.
        std::function<void(const fw::db::Field& field, const QString& text,
                           const QString& fieldExpression, QString& filter, bool exclude)>
            beforeLocate;
        std::function<void()> filterChanged;
        std::function<void()> afterFilterChanged;
        // The statement the filter is merged into, made from the query's original one.
        std::function<QStringList(const QStringList& original)> filteredBase;
        // The query was reopened with a new filter.
        std::function<void()> reopened;
    };

    // The column searched: its position, field and whether it shows money.
    struct Column {
        int index = 0;
        QString fieldName;
        bool currency = false;
    };

    void setQuery(fw::db::TCQuery* query) { m_query = query; }
    Hooks& hooks() { return m_hooks; }

    static Kind kindOf(const fw::db::Field& field);
    // Boolean fields and fields whose origin is "-" never take criteria; others do, since no
    // field here converts its text through a handler of its own.
    static bool isSearchable(const fw::db::Field& field);
    // Whether the character is valid input for the field's type.
    static bool acceptsCharacter(const fw::db::Field& field, QChar c);
    bool allowsWhere(const fw::db::Field& field) const;

    // Builds the column's criterion from the text and reopens the query with the criteria of
    // all columns; true when it shows records afterwards. A cancelled range or an invalid time
    // changes nothing and answers false. A search that finds nothing keeps its empty result
    // but is left out of the next composition. The ranges answer for the columns that ask.
    bool ApplySearch(const Column& column, const QString& text, SearchRanges& ranges);

    FilterCriteria& criteria() { return m_criteria; }
    // The composed filter text last given to the query.
    const QString& filterText() const { return m_filterText; }
    const QString& lastSearchText() const { return m_lastSearchText; }
    // -1 when no column was filtered since the last restore.
    int lastFilterColumn() const { return m_lastFilterColumn; }
    // The query went back to its base statement: no criterion is in force any more.
    void restored();

private:
    struct Criterion;
    bool askCriterion(const fw::db::Field& field, bool currency, Criterion& criterion,
                      SearchRanges& ranges);
    // Sets the filter on the query; a filter the query cannot take is reported, and the query
    // shows again what it showed before.
    bool setFilter(const QString& filter);

    // A field without values and without a declared type has no type; it keeps the one it had
    // when the query last showed values, so that a search after an empty result still knows it.
    void learnFieldTypes();
    fw::db::Field typed(const fw::db::Field& field) const;

    fw::db::TCQuery* m_query = nullptr;
    Hooks m_hooks;
    FilterCriteria m_criteria;
    QString m_filterText;
    QString m_lastSearchText;
    int m_lastFilterColumn = -1;
    QHash<QString, QMetaType> m_fieldTypes;
};

}  // namespace fw::grid
