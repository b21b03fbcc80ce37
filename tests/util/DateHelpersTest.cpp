/*
 * Exercises the date helpers. ParseDate and ParseMonthYear read typed text and rewrite it in
 * place, or clear it on failure. ParseTime splits out hours and minutes, the SQL helpers quote
 * dates in the order the global DMY switch picks, and FormatDateTime maps the framework's format
 * letters.
 */
#include <gtest/gtest.h>

#include <array>

#include "framework/util/DateHelpers.h"
#include "framework/util/Errors.h"
#include "tests/support/ScopedGlobalSettings.h"

using namespace Qt::StringLiterals;
using namespace fw::util;

namespace {

// These are framework letters, where mm is the month; the rewritten text is compared against Qt's
// dd/MM/yyyy.
const QString kDayFirst = u"dd/mm/yyyy"_s;

// Parts left out default to zero, so at(2014, 3, 15) equals a parsed date with no time.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int msec = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

struct DateCase {
    QString typed;
    QDate expected;  // null: not a date
};

TEST(DateHelpers, ParseDateReadsCompactAndSeparatedForms) {
    // Two-digit years pivot at 70: 69 gives 2069, while 70 and 99 give 1970 and 1999. Dot, dash,
    // comma and slash all separate parts. Dates that do not exist (31/02, 310214), a missing part
    // and month 13 are rejected.
    const std::array cases = {
        DateCase{u"010114"_s, QDate(2014, 1, 1)},
        DateCase{u"01.01.14"_s, QDate(2014, 1, 1)},
        DateCase{u"01-01-14"_s, QDate(2014, 1, 1)},
        DateCase{u"1,1,14"_s, QDate(2014, 1, 1)},
        DateCase{u"1/1/2014"_s, QDate(2014, 1, 1)},
        DateCase{u"01012014"_s, QDate(2014, 1, 1)},
        DateCase{u"311269"_s, QDate(2069, 12, 31)},
        DateCase{u"010170"_s, QDate(1970, 1, 1)},
        DateCase{u"1/1/99"_s, QDate(1999, 1, 1)},
        DateCase{u"29/02/2012"_s, QDate(2012, 2, 29)},
        DateCase{u"1/1"_s, QDate()},
        DateCase{u"31/02/2014"_s, QDate()},
        DateCase{u"310214"_s, QDate()},
        DateCase{u"aa/bb/cc"_s, QDate()},
        DateCase{u"1/13/2014"_s, QDate()},
        DateCase{u"1//2014"_s, QDate()},
        DateCase{QString(), QDate()},
    };
    for (const DateCase& c : cases) {
        QString text = c.typed;
        // With false no exception is raised. A failure gives an invalid value and empty text; a
        // success rewrites the text, so 1,1,14 becomes 01/01/2014.
        const QDateTime value = ParseDate(text, kDayFirst, false);
        if (c.expected.isNull()) {
            EXPECT_FALSE(value.isValid()) << c.typed.toStdString();
            EXPECT_TRUE(text.isEmpty()) << c.typed.toStdString();
        } else {
            EXPECT_EQ(value, QDateTime(c.expected, QTime(0, 0))) << c.typed.toStdString();
            EXPECT_EQ(text, c.expected.toString(u"dd/MM/yyyy"_s)) << c.typed.toStdString();
        }
    }
}

// The message quotes the text as typed, but the text is still cleared. ParseDateText throws as
// well.
TEST(DateHelpers, ParseDateRaisesWithTheTextAsTyped) {
    QString text = u"31.02.2014"_s;
    try {
        ParseDate(text, kDayFirst, true);
        FAIL() << "no error raised";
    } catch (const fw::ConversionError& error) {
        EXPECT_EQ(error.message(), u"La fecha: '31.02.2014' no es correcta..."_s);
    }
    EXPECT_TRUE(text.isEmpty());
    EXPECT_THROW(ParseDateText(u"l'1/1"_s), fw::ConversionError);
}

// The part after a blank is read as a time. With kDayFirst as the output format, the rewritten
// text keeps only the date.
TEST(DateHelpers, ParseDateReadsATimeAfterABlank) {
    QString text = u"15/03/2014 10:30"_s;
    EXPECT_EQ(ParseDate(text, kDayFirst, false), at(2014, 3, 15, 10, 30));
    EXPECT_EQ(text, u"15/03/2014"_s);

    // Without an output format the text takes the short date form, and the time when there is
    // one.
    text = u"15-3-14 8:05:09"_s;
    EXPECT_EQ(ParseDate(text, QString(), false), at(2014, 3, 15, 8, 5, 9));
    EXPECT_EQ(text, u"15/03/2014 08:05:09"_s);
    text = u"15-3-14"_s;
    ParseDate(text, QString(), false);
    EXPECT_EQ(text, u"15/03/2014"_s);

    // A wrong time: the date alone, unless an error is wanted.
    text = u"15/03/2014 25:00"_s;
    // 25:00 is out of range, so the value falls back to midnight of the date and the text is
    // cleared.
    EXPECT_EQ(ParseDate(text, kDayFirst, false), at(2014, 3, 15));
    EXPECT_TRUE(text.isEmpty());
    text = u"15/03/2014 25:00"_s;
    EXPECT_THROW(ParseDate(text, kDayFirst, true), fw::ConversionError);
}

// A leading day is dropped, so 0314, 150314, 032014 and 15032014 all give 1 March 2014. 03/214,
// 03/1800, 031800, month 13 and four parts each throw with the same message.
TEST(DateHelpers, ParseMonthYearGivesTheFirstOfTheMonth) {
    const std::array cases = {
        DateCase{u"0314"_s, QDate(2014, 3, 1)},
        DateCase{u"150314"_s, QDate(2014, 3, 1)},
        DateCase{u"032014"_s, QDate(2014, 3, 1)},
        DateCase{u"15032014"_s, QDate(2014, 3, 1)},
        DateCase{u"03/14"_s, QDate(2014, 3, 1)},
        DateCase{u"3.2014"_s, QDate(2014, 3, 1)},
        DateCase{u"15/03/2014"_s, QDate(2014, 3, 1)},
        DateCase{u"15-3-69"_s, QDate(2069, 3, 1)},
        DateCase{u"03/214"_s, QDate()},
        DateCase{u"03/1800"_s, QDate()},
        DateCase{u"1/2/3/4"_s, QDate()},
        DateCase{u"13/14"_s, QDate()},
        DateCase{u"031800"_s, QDate()},
        DateCase{u"123"_s, QDate()},
        DateCase{QString(), QDate()},
    };
    for (const DateCase& c : cases) {
        QString text = c.typed;
        if (c.expected.isNull()) {
            try {
                ParseMonthYear(text, kDayFirst);
                ADD_FAILURE() << "no error for " << c.typed.toStdString();
            } catch (const fw::ConversionError& error) {
                EXPECT_EQ(error.message(), u"Formato o fecha incorrecta."_s);
            }
        } else {
            EXPECT_EQ(ParseMonthYear(text, kDayFirst), QDateTime(c.expected, QTime(0, 0)))
                << c.typed.toStdString();
            EXPECT_EQ(text, c.expected.toString(u"dd/MM/yyyy"_s));
        }
    }
}

struct TimeCase {
    QString text;
    bool valid;
    int hour;
    int minute;
};

// Hours run 0-23 and minutes 0-59, each one or two digits, and the minutes are optional. On
// failure hour must still be the -1 set before the call.
TEST(DateHelpers, ParseTimeAcceptsHoursWithOptionalMinutes) {
    const std::array cases = {
        TimeCase{u"9"_s, true, 9, 0},      TimeCase{u"09"_s, true, 9, 0},
        TimeCase{u"9:5"_s, true, 9, 5},    TimeCase{u"9:05"_s, true, 9, 5},
        TimeCase{u"23:5"_s, true, 23, 5},  TimeCase{u"23:59"_s, true, 23, 59},
        TimeCase{u"24"_s, false, 0, 0},    TimeCase{u"24:00"_s, false, 0, 0},
        TimeCase{u"12:60"_s, false, 0, 0}, TimeCase{u"1:2:3"_s, false, 0, 0},
        TimeCase{u"123"_s, false, 0, 0},   TimeCase{u"12:345"_s, false, 0, 0},
        TimeCase{u":30"_s, false, 0, 0},   TimeCase{QString(), false, 0, 0},
        TimeCase{u"a:30"_s, false, 0, 0},
    };
    for (const TimeCase& c : cases) {
        int hour = -1;
        int minute = -1;
        EXPECT_EQ(ParseTime(c.text, hour, minute), c.valid) << c.text.toStdString();
        if (c.valid) {
            EXPECT_EQ(hour, c.hour) << c.text.toStdString();
            EXPECT_EQ(minute, c.minute) << c.text.toStdString();
        } else {
            EXPECT_EQ(hour, -1) << c.text.toStdString();
        }
    }
}

// The default order is month first: 05/03/2014 becomes 3/5/2014, and the timestamp ends with
// milliseconds after a colon. After SetDateOrderDMY(true) the day comes first, a null QDateTime
// prints 30/12/1899, empty text gives empty text, and an impossible date throws.
TEST(DateHelpers, SQLLiteralsFollowTheDateOrder) {
    EXPECT_FALSE(DateOrderDMY());
    EXPECT_EQ(SQLDate(u"05/03/2014"_s), u"3/5/2014"_s);
    EXPECT_EQ(SQLDateTime(at(2014, 3, 5, 10, 5, 7, 42)), u"'03/05/2014 10:05:07:042'"_s);

    test::ScopedGlobalSettings settings;
    SetDateOrderDMY(true);
    EXPECT_EQ(SQLDate(u"05.03.14"_s), u"5/3/2014"_s);
    EXPECT_EQ(SQLDateTime(at(2014, 1, 1)), u"'01/01/2014 00:00:00:000'"_s);
    EXPECT_EQ(SQLDateTime(QDateTime()), u"'30/12/1899 00:00:00:000'"_s);
    EXPECT_EQ(SQLDate(QString()), QString());
    EXPECT_THROW(SQLDate(u"31/02/2014"_s), fw::ConversionError);
}

struct FormatCase {
    QString format;
    QString expected;
};

// d, m and y ignore case, and m after h means minutes, as does n. mmm, mmmm, ddd and dddd give
// Spanish names. Text in single or double quotes passes through unchanged.
TEST(DateHelpers, FormatDateTimeUnderstandsTheFrameworkLetters) {
    const QDateTime value = at(2014, 3, 5, 9, 7, 3, 45);  // a Wednesday
    const std::array cases = {
        FormatCase{u"dd/mm/yyyy"_s, u"05/03/2014"_s},
        FormatCase{u"d/m/yy"_s, u"5/3/14"_s},
        FormatCase{u"DD/MM/YYYY"_s, u"05/03/2014"_s},
        FormatCase{u"dd/mmm"_s, u"05/mar"_s},
        FormatCase{u"mmmm yyyy"_s, u"marzo 2014"_s},
        FormatCase{u"mm/yyyy"_s, u"03/2014"_s},
        FormatCase{u"ddd dddd"_s, u"mié miércoles"_s},
        FormatCase{u"hh:mm"_s, u"09:07"_s},
        FormatCase{u"h:m"_s, u"9:7"_s},
        FormatCase{u"h:nn:ss"_s, u"9:07:03"_s},
        FormatCase{u"hh:mm:ss.zzz"_s, u"09:07:03.045"_s},
        FormatCase{u"dd/mm hh:mm"_s, u"05/03 09:07"_s},
        FormatCase{u"dd 'de' mmmm"_s, u"05 de marzo"_s},
        FormatCase{u"\"Día\" d"_s, u"Día 5"_s},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, value), c.expected) << c.format.toStdString();
    // An invalid QDateTime formats as empty. FormatDate and FormatTime use the default dd/mm/yyyy
    // and hh:mm.
    EXPECT_EQ(FormatDateTime(kDayFirst, QDateTime()), QString());
    EXPECT_EQ(FormatDate(value), u"05/03/2014"_s);
    EXPECT_EQ(FormatTime(value), u"09:07"_s);
}

}  // namespace
