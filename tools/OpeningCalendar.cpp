/*
 * Models one year of pharmacy opening hours as millisecond offsets from 1 January. The constructor
 * records sales and delivery windows for each working day, and Slots::pick draws a moment spread
 * evenly over a set of windows. write() formats any moment as a date-time string, using per-day
 * prefixes built once.
 */
#include "tools/OpeningCalendar.h"

#include <QDate>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace demo {

namespace {

constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

// Only fixed month-day pairs are checked, and they are the same in every year.
bool isHoliday(QDate day) {
    static constexpr std::pair<int, int> kHolidays[] = {
        {1, 1}, {1, 6}, {5, 1}, {8, 15}, {10, 12}, {11, 1}, {12, 6}, {12, 8}, {12, 25}};
    return std::any_of(std::begin(kHolidays), std::end(kHolidays), [&](const auto& holiday) {
        return day.month() == holiday.first && day.day() == holiday.second;
    });
}

}  // namespace

// m_ends holds running totals of lengths, not end times: windows of 5 h and then 3.5 h give ends
// of 5 h and 8.5 h.
void OpeningCalendar::Slots::add(qint64 start, qint64 length) {
    m_starts.push_back(start);
    m_ends.push_back((m_ends.empty() ? 0 : m_ends.back()) + length);
}

// Needs at least one window. A random offset within the total length is mapped by binary search to
// its window, then placed inside it: offset 6 h with ends 5 h and 8.5 h lands in slot 1, one hour
// after that window's start.
qint64 OpeningCalendar::Slots::pick(DemoRandom& random) const {
    const qint64 offset = qint64(random.below(quint64(m_ends.back())));
    const size_t slot =
        size_t(std::upper_bound(m_ends.begin(), m_ends.end(), offset) - m_ends.begin());
    const qint64 before = slot == 0 ? 0 : m_ends[slot - 1];
    return m_starts[slot] + offset - before;
}

OpeningCalendar::OpeningCalendar(int year) {
    const QDate first(year, 1, 1);
    const int days = first.daysInYear();
    for (int i = 0; i < days; ++i) {
        const QDate day = first.addDays(i);
        // A prefix is stored for every day, open or closed, so write() can index any moment by
        // moment / kDay.
        m_dayPrefixes.push_back(day.toString(u"yyyy-MM-dd "_s).toLatin1());
        const qint64 midnight = i * kDay;
        const int weekday = day.dayOfWeek();
        if (isHoliday(day) || weekday == Qt::Sunday)
            continue;
        // Saturdays open 9:30–14:00 with no deliveries. Other working days open 9:00–14:00 and
        // 17:00–20:30, with deliveries at 8:30–10:30 and 16:00–17:00.
        if (weekday == Qt::Saturday) {
            m_sales.add(midnight + 9 * kHour + 30 * kMinute, 4 * kHour + 30 * kMinute);
            continue;
        }
        m_sales.add(midnight + 9 * kHour, 5 * kHour);
        m_sales.add(midnight + 17 * kHour, 3 * kHour + 30 * kMinute);
        m_deliveries.add(midnight + 8 * kHour + 30 * kMinute, 2 * kHour);
        m_deliveries.add(midnight + 16 * kHour, kHour);
        ++m_deliveryDays;
    }
}

qint64 OpeningCalendar::lastSecond() const {
    // The last whole second of the year: 365 days give 365 × 86,400,000 − 1000 ms, which is
    // 23:59:59.000 on 31 December.
    return qint64(m_dayPrefixes.size()) * kDay - 1000;
}

// A moment of 9 h 30 min on day 0 prints the date of 1 January followed by 09:30:00.000.
void OpeningCalendar::write(qint64 moment, char (&text)[kTextSize]) const {
    const qint64 inDay = moment % kDay;
    std::snprintf(text, kTextSize, "%s%02d:%02d:%02d.%03d",
                  m_dayPrefixes[size_t(moment / kDay)].constData(), int(inDay / kHour),
                  int(inDay / kMinute % 60), int(inDay / 1000 % 60), int(inDay % 1000));
}

}  // namespace demo
