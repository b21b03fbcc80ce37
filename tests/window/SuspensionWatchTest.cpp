/*
 * Checks SuspensionWatch. takeReading is given the total suspended milliseconds so far and answers
 * true for a jump such as 60 s that no PrepareForSleep(true) announced. It answers false for gaps
 * under a second. check raises one warning through the message responder, and
 * SuspendedMilliseconds reads the system clocks. The parameterised cases replay scripted steps
 * against a watch started at 5000.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/platform/SuspensionWatch.h"
#include "tests/support/ScopedResponder.h"

using fw::forms::SuspensionWatch;
using namespace Qt::StringLiterals;

namespace {

// One step of the watch's life: an announcement from the login manager, or a reading of the
// suspended time with the answer the watch must give.
struct Step {
    // Announce and Woke map to PrepareForSleep(true) and PrepareForSleep(false); Read passes
    // suspended to takeReading and expects unannounced back.
    enum Kind { Announce, Woke, Read } kind;
    qint64 suspended = 0;
    bool unannounced = false;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class SuspensionReadings : public ::testing::TestWithParam<Case> {};

TEST_P(SuspensionReadings, OnlyAnUnannouncedSleepCounts) {
    // Starting value 5000, so a first reading of 65000 is a 60 s gap.
    SuspensionWatch watch(5000);
    int step = 0;
    for (const Step& s : GetParam().steps) {
        ++step;
        if (s.kind == Step::Announce)
            watch.PrepareForSleep(true);
        else if (s.kind == Step::Woke)
            watch.PrepareForSleep(false);
        else
            EXPECT_EQ(watch.takeReading(s.suspended), s.unannounced) << "step " << step;
    }
}

// Each case's name becomes its test name. In SleepWithoutAnnouncement, 65000 after 5000 is a 60 s
// gap that counts, and the same value read again adds nothing. In AnnouncedThenUnannounced the 34
// s gap from 65000 to 99000 counts because the single announcement was already used.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuspensionReadings,
    ::testing::Values(
        Case{"NoSleep", {{Step::Read, 5000}, {Step::Read, 5999}}},
        Case{"SleepWithoutAnnouncement", {{Step::Read, 65000, true}, {Step::Read, 65000}}},
        Case{"AnnouncedSleep",
             {{Step::Announce}, {Step::Read, 65000}, {Step::Woke}, {Step::Read, 65000}}},
        // An announcement covers one sleep only.
        Case{"AnnouncedThenUnannounced",
             {{Step::Announce}, {Step::Read, 65000}, {Step::Read, 99000, true}}},
        // The wake-up notice alone is no announcement.
        Case{"WokeWithoutAnnouncement", {{Step::Woke}, {Step::Read, 65000, true}}},
        // Gaps under a second between two readings are no sleep.
        Case{"GapsUnderASecond", {{Step::Read, 5900}, {Step::Read, 6800}, {Step::Read, 7700}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SuspensionWatch, AnUnannouncedSleepShowsTheWarningOnce) {
    test::ScopedResponder<> shown;

    // From 0, the 120 s jump raises the warning and the following 999 ms gap does not, leaving
    // exactly one request.
    SuspensionWatch watch(0);
    watch.check(0);
    watch.check(120000);
    watch.check(121000 - 1);
    ASSERT_EQ(shown->requests.size(), 1u);
    EXPECT_EQ(shown->requests[0].title, u"Atención"_s);
    EXPECT_EQ(shown->requests[0].text,
              u"La aplicación ha sufrido una suspensión crítica, lo que en su momento pudo "
              "haberle producido una pérdida de datos. Tome las medidas necesarias para "
              "resolver las posibles incidencias."_s);
}

TEST(SuspensionWatch, TheSuspendedTimeIsReadFromTheSystemClocks) {
    const qint64 before = SuspensionWatch::SuspendedMilliseconds();
    EXPECT_GE(before, 0);
    // The second reading may be at most 1 ms below the first.
    EXPECT_GE(SuspensionWatch::SuspendedMilliseconds(), before - 1);
}

}  // namespace
