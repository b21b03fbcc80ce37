/*
 * Describes columns and renders their values for lists. Rows are kept in memory with a cursor
 * m_current that runs from 0 to recordCount, and recordCount itself means eof. Every move goes
 * through setCurrent, which tells the cursor listeners unless controls are disabled. recordKey and
 * gotoRecordKey take a record's key values so it can be found again after the rows are replaced.
 */
#include "framework/db/Dataset.h"

#include <QDateTime>
#include <algorithm>
#include <cstdlib>

#include "framework/util/DateHelpers.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/NumberFormat.h"

namespace fw::db {

bool Field::isNumeric() const {
    switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

bool Field::isDateTime() const {
    const int id = type.id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

QString Field::displayText(const QVariant& value) const {
    if (value.isNull() || !value.isValid())
        return {};
    // A value held as double or long long is formatted as a number even when the field's type says
    // otherwise.
    if (isNumeric() || value.typeId() == QMetaType::Double ||
        value.typeId() == QMetaType::LongLong) {
        if (!displayFormat.isEmpty())
            return fw::util::FormatFloat(displayFormat, value.toDouble());
        // Without a display format, floating values get 15 significant digits with the configured
        // decimal separator, so 2.5 is shown as "2,5" where that separator is a comma. Integers
        // use plain toString.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QString::number(value.toDouble(), 'g', 15)
                .replace(QLatin1Char('.'), fw::util::DecimalSeparator());
        return value.toString();
    }
    // A date or time field, or a value held as QDateTime, uses the field's format, or the global
    // date format when the field has none.
    if (isDateTime() || value.typeId() == QMetaType::QDateTime) {
        const QString format =
            displayFormat.isEmpty() ? fw::util::GlobalFormat().dateFormat() : displayFormat;
        return fw::util::FormatDateTime(format, value.toDateTime());
    }
    return value.toString();
}

Dataset::Dataset(QList<Field> fields, std::vector<Row> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows)) {}

int Dataset::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Field* Dataset::findField(const QString& name) {
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : &m_fields[index];
}

bool Dataset::moveTo(qsizetype row) {
    // The eof position recordCount is refused here, although next() may reach it.
    if (row < 0 || row >= recordCount())
        return false;
    setCurrent(row);
    return true;
}

Dataset::RecordKey Dataset::recordKey() const {
    RecordKey key;
    // At eof the key stays empty with row -1, and gotoRecordKey then answers false.
    if (eof())
        return key;
    key.row = m_current;
    // When no field is marked as key, the loop below takes every field, so rows are matched on all
    // their values.
    const bool anyKey =
        std::any_of(m_fields.cbegin(), m_fields.cend(), [](const Field& f) { return f.key; });
    for (int i = 0; i < fieldCount(); ++i) {
        if (anyKey && !m_fields[i].key)
            continue;
        key.fields << m_fields[i].name;
        key.values << value(i);
    }
    return key;
}

bool Dataset::gotoRecordKey(const RecordKey& key) {
    if (key.fields.isEmpty())
        return false;
    QList<int> indexes;
    for (const QString& name : key.fields) {
        const int index = fieldIndex(name);
        if (index < 0)
            return false;
        indexes << index;
    }
    // A NULL matches only a NULL; otherwise QVariant equality decides.
    auto sameValue = [](const QVariant& a, const QVariant& b) {
        return a.isNull() || b.isNull() ? a.isNull() == b.isNull() : a == b;
    };
    qsizetype found = -1;
    for (qsizetype row = 0; row < recordCount(); ++row) {
        bool same = true;
        for (qsizetype i = 0; same && i < indexes.size(); ++i)
            same = sameValue(valueAt(row, indexes[i]), key.values[i]);
        // The strict "<" keeps the earlier row on a tie. For a key row of 5 with matches at 3 and
        // 7, both are 2 away, so row 3 is chosen. With matches at 2 and 7, row 7 is chosen because
        // it is only 2 away.
        if (same && (found < 0 || std::abs(row - key.row) < std::abs(found - key.row)))
            found = row;
    }
    return found >= 0 && moveTo(found);
}

void Dataset::setCurrent(qsizetype row) {
    m_current = row;
    // While controls are disabled, the cursor moves silently, and enableControls reports only the
    // final position.
    if (m_controlsDisabled == 0)
        m_listeners.notify(m_current);
}

void Dataset::enableControls() {
    // Disables nest: two disableControls calls need two enables before listeners hear anything,
    // and an enable at zero does nothing.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0)
        m_listeners.notify(m_current);
}

QVariant Dataset::value(int field) const {
    return valueAt(m_current, field);
}

QVariant Dataset::value(const QString& fieldName) const {
    return valueAt(m_current, fieldIndex(fieldName));
}

QVariant Dataset::valueAt(qsizetype row, int field) const {
    // An unknown field name arrives here as index -1, so it yields an invalid QVariant, as eof
    // does.
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount())
        return {};
    return m_rows[size_t(row)][size_t(field)];
}

}  // namespace fw::db
