/*
 * Converts a property's value between the variant it is held in, the text shown and typed for it,
 * and its SQL literal, choosing each conversion by PropertyType. NormalizedValue is the common
 * coercion, with null or invalid input falling back to InitialValue. Boolean shares the
 * enumeration code with the fixed names False and True. Aggregate gets no conversion: an invalid
 * variant, no parsed value, or the literal NULL.
 */
#include "framework/records/PropertyValues.h"

#include <QDateTime>
#include <algorithm>

#include "framework/db/SqlDialect.h"
#include "framework/util/DateHelpers.h"
#include "framework/util/GlobalSettings.h"
#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::records {

namespace {

// The fallback for a date that is missing or will not parse, and the initial value of every
// DateTime property.
QDateTime zeroDate() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Built once; index 0 is False and 1 is True, matching int(bool) in PropertyText and ordinal == 1
// in PropertyFromText.
const QStringList& booleanNames() {
    static const QStringList names{u"False"_s, u"True"_s};
    return names;
}

const QStringList& enumNamesOf(const PropertyColumn& property) {
    return property.type == PropertyType::Boolean ? booleanNames() : property.enumNames;
}

// Result sets of the embedded engine give date-times as ISO texts, with a blank or a "T" before
// the time and with or without seconds and milliseconds.
QDateTime dateTimeFromText(const QString& text) {
    QString iso = text.trimmed();
    // Index 10 follows yyyy-MM-dd, so only a blank there becomes the T that ISODateWithMs needs; a
    // date-only text passes untouched.
    if (iso.size() > 10 && iso[10] == u' ')
        iso[10] = u'T';
    QDateTime value = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return value.isValid() ? value : zeroDate();
}

QDateTime typedDateTime(const QString& text) {
    // Day-first formats are tried on the trimmed text, with seconds first and then without; the
    // first valid parse wins.
    for (const QString& format : {u"dd/MM/yyyy HH:mm:ss"_s, u"dd/MM/yyyy HH:mm"_s}) {
        const QDateTime value = QDateTime::fromString(text.trimmed(), format);
        if (value.isValid())
            return value;
    }
    // Only when both formats fail does the general date parser get a copy of the untrimmed text;
    // if that fails too, the result is the zero date.
    QString typed = text;
    const QDateTime value = fw::util::ParseDate(typed, {}, false);
    return value.isValid() ? value : zeroDate();
}

}  // namespace

// An enumeration starts at ordinal 0, its first name; Aggregate gets an invalid variant.
QVariant InitialValue(const PropertyColumn& property) {
    switch (property.type) {
        case PropertyType::Integer:
        case PropertyType::Enumeration:
            return 0;
        case PropertyType::Text:
            return QString();
        case PropertyType::Boolean:
            return false;
        case PropertyType::Float:
            return 0.0;
        case PropertyType::DateTime:
            return zeroDate();
        case PropertyType::Aggregate:
            break;
    }
    return {};
}

// Null or invalid input never reaches the switch; the rest converts through QVariant, so a
// non-numeric text gives 0.
QVariant NormalizedValue(const PropertyColumn& property, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return InitialValue(property);
    switch (property.type) {
        case PropertyType::Integer:
        case PropertyType::Enumeration:
            return value.toInt();
        case PropertyType::Text:
            return value.toString();
        case PropertyType::Boolean:
            return value.toBool();
        case PropertyType::Float:
            return value.toDouble();
        case PropertyType::DateTime:
            // Text fields are read as ISO text; other variants are converted directly, and an
            // unconvertible one becomes the zero date.
            if (value.metaType().id() == QMetaType::QString)
                return dateTimeFromText(value.toString());
            return value.toDateTime().isValid() ? value.toDateTime() : zeroDate();
        case PropertyType::Aggregate:
            break;
    }
    return {};
}

QVariant ValueFromField(const PropertyColumn& property, const QVariant& field) {
    return NormalizedValue(property, field);
}

QString PropertyText(const PropertyColumn& property, const QVariant& value) {
    switch (property.type) {
        case PropertyType::Integer:
            return QString::number(value.toInt());
        case PropertyType::Text:
            return value.toString();
        case PropertyType::Boolean:
        case PropertyType::Enumeration: {
            const QStringList& names = enumNamesOf(property);
            // A Boolean maps false to 0 and true to 1; an ordinal outside the names, such as 5
            // with three names, is shown as "5".
            const int ordinal =
                property.type == PropertyType::Boolean ? int(value.toBool()) : value.toInt();
            return ordinal >= 0 && ordinal < names.size() ? names[ordinal]
                                                          : QString::number(ordinal);
        }
        case PropertyType::Float:
            // Fifteen significant digits in shortest form, then the dot is swapped: 2.5 becomes
            // "2,5" with a comma separator; extreme values use exponent notation.
            return QString::number(value.toDouble(), 'g', 15)
                .replace(u'.', fw::util::DecimalSeparator());
        case PropertyType::DateTime:
            return fw::util::FormatDateTime(u"dd/mm/yyyy hh:nn:ss"_s, value.toDateTime());
        case PropertyType::Aggregate:
            break;
    }
    return {};
}

std::optional<QVariant> PropertyFromText(const PropertyColumn& property, const QString& text) {
    switch (property.type) {
        case PropertyType::Integer:
            return QVariant(fw::util::StrToIntZero(text));
        case PropertyType::Text:
            return QVariant(text);
        case PropertyType::Boolean:
        case PropertyType::Enumeration: {
            const QStringList& names = enumNamesOf(property);
            // Names match after trimming and without regard to case, so " true " reads as true;
            // with duplicate names, the first one's ordinal is taken.
            const auto found = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
                return name.compare(text.trimmed(), Qt::CaseInsensitive) == 0;
            });
            if (found == names.cend())
                return std::nullopt;
            const qsizetype ordinal = found - names.cbegin();
            return property.type == PropertyType::Boolean ? QVariant(ordinal == 1)
                                                          : QVariant(int(ordinal));
        }
        case PropertyType::Float:
            return QVariant(fw::util::StrToFloatZero(text.isEmpty() ? u"0"_s : text));
        case PropertyType::DateTime:
            return QVariant(typedDateTime(text));
        case PropertyType::Aggregate:
            break;
    }
    return std::nullopt;
}

// Booleans become 1 or 0, and date-times take the dialect's own literal form.
QString PropertyLiteral(const PropertyColumn& property, const QVariant& value,
                        const fw::db::SqlDialect& dialect) {
    switch (property.type) {
        case PropertyType::Integer:
        case PropertyType::Enumeration:
            return QString::number(value.toInt());
        case PropertyType::Boolean:
            return QString::number(int(value.toBool()));
        case PropertyType::Float:
            return fw::util::FloatToSQL(value.toDouble());
        case PropertyType::DateTime:
            return dialect.dateTimeLiteral(value.toDateTime());
        case PropertyType::Text:
            return fw::util::QuotedSQL(value.toString());
        case PropertyType::Aggregate:
            break;
    }
    return u"NULL"_s;
}

}  // namespace fw::records
