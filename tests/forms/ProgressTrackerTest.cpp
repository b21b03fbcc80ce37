/*
 * Checks ProgressTracker's position clamping, percentage text, remaining-time estimate and foot
 * text against a clock that each test sets by hand. The fixture gives the tracker a clock and a
 * pause function when it is built, so no test waits in real time and every pause request lands in
 * m_pauses. The expected estimates fit a total of elapsed time times maximum over position,
 * truncated, with remaining time equal to total minus elapsed plus one. RemainingTimeText is
 * checked on its own as a static formatter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/forms/feedback/ProgressTracker.h"

using namespace Qt::StringLiterals;

using namespace fw::forms;

namespace {

// A tracker on a clock the test moves by hand, noting every pause instead of sleeping.
class TrackerFixture : public ::testing::Test {
protected:
    // Both lambdas capture this, so the returned tracker reads m_now and records its pauses for as
    // long as the fixture lives.
    ProgressTracker make(int maximum) {
        return ProgressTracker(
            maximum, [this] { return m_now; }, [this](int msecs) { m_pauses.push_back(msecs); });
    }
    // Seconds from the origin, in milliseconds: at(60) sets m_now to 5'060'000.
    void at(qint64 seconds) { m_now = m_origin + seconds * 1000; }

    const qint64 m_origin = 5'000'000;
    qint64 m_now = m_origin;
    std::vector<int> m_pauses;
};

TEST_F(TrackerFixture, MaximumZeroNeverShowsAPercentageOrEstimate) {
    // A negative maximum is taken as zero; steps then leave the position at 0 and never ask for a
    // pause.
    for (const int maximum : {0, -5}) {
        ProgressTracker tracker = make(maximum);
        EXPECT_EQ(tracker.maximum(), 0);
        at(100);
        for (int i = 0; i < 5; ++i) {
            tracker.step();
        }
        EXPECT_EQ(tracker.position(), 0);
        EXPECT_EQ(tracker.lastPercentage(), 0);
        EXPECT_TRUE(tracker.percentageText().isEmpty());
        EXPECT_TRUE(tracker.footText().isEmpty());
        EXPECT_FALSE(tracker.estimateShown());
        EXPECT_TRUE(m_pauses.empty());
    }
}

TEST_F(TrackerFixture, EstimateAfterSixtySecondsAtHalfWayAndNeverGrowing) {
    ProgressTracker tracker = make(100);
    EXPECT_EQ(tracker.startTime(), m_origin);
    at(60);
    tracker.setPosition(50);
    EXPECT_EQ(tracker.percentageText(), u"Progreso: 50%"_s);
    // 60 s at 50 of 100 gives 6000 / 50 = 120 s in total, so 120 - 60 + 1 = 61 s are left, shown
    // in whole minutes.
    EXPECT_EQ(tracker.lastRemaining(), 61);
    EXPECT_EQ(tracker.footText(), u"Falta 1 minuto"_s);

    at(61);
    tracker.setPosition(51);  // 61 * 100 / 51 = 119 in total: 59 left
    EXPECT_EQ(tracker.footText(), u"Faltan 59 segundos"_s);

    at(300);
    tracker.setPosition(52);  // would be 277 left
    // The estimate is only ever lowered, so 277 is dropped and 59 stays.
    EXPECT_EQ(tracker.footText(), u"Faltan 59 segundos"_s);
    EXPECT_EQ(tracker.lastRemaining(), 59);
    EXPECT_EQ(tracker.percentageText(), u"Progreso: 52%"_s);
}

TEST_F(TrackerFixture, NoEstimateDuringTheFirstPercentNorWithTwoSecondsOrLessLeft) {
    ProgressTracker tracker = make(200);
    at(1000);
    // 3 of 200 truncates to 1 %, and no estimate is shown there even after 1000 s.
    tracker.setPosition(3);  // 1 %
    EXPECT_EQ(tracker.percentageText(), u"Progreso: 1%"_s);
    EXPECT_FALSE(tracker.estimateShown());

    at(0);
    ProgressTracker fast = make(100);
    // 0 * 100 / 2 is 0, so 0 - 0 + 1 = 1 s is left, which is under the threshold.
    fast.setPosition(2);  // 0 s elapsed: 1 s left
    EXPECT_FALSE(fast.estimateShown());
    EXPECT_TRUE(fast.footText().isEmpty());
    at(1);
    fast.setPosition(2);  // 50 s in total: 50 left
    EXPECT_TRUE(fast.estimateShown());
    EXPECT_EQ(fast.footText(), u"Faltan 50 segundos"_s);
    at(49);
    // 49 * 100 / 99 = 49, so 49 - 49 + 1 = 1 s is left.
    fast.setPosition(99);  // once shown, short estimates still show
    EXPECT_EQ(fast.footText(), u"Falta 1 segundo"_s);
}

TEST_F(TrackerFixture, CallerDetailSuppressesTheEstimateUntilCleared) {
    ProgressTracker tracker = make(100);
    tracker.setDetail(u"Leyendo artículos"_s);
    EXPECT_TRUE(tracker.callerDetailShown());
    at(60);
    tracker.setPosition(50);
    EXPECT_EQ(tracker.footText(), u"Leyendo artículos"_s);
    EXPECT_FALSE(tracker.estimateShown());

    // A null string clears the detail and empties the foot; the estimate returns only on the next
    // position update.
    tracker.setDetail(QString());
    EXPECT_FALSE(tracker.callerDetailShown());
    EXPECT_TRUE(tracker.footText().isEmpty());
    tracker.setPosition(50);
    EXPECT_EQ(tracker.footText(), u"Falta 1 minuto"_s);
}

TEST_F(TrackerFixture, PausesOnceTheMaximumIsReachedAndStaysFullPastIt) {
    ProgressTracker tracker = make(4);
    // Each handler call records how many pauses came before it, so {0} shows the repaint ran ahead
    // of the 200 ms pause.
    std::vector<int> changesBeforePause;
    int changes = 0;
    tracker.setChangeHandler([&] { ++changes; });
    for (int i = 0; i < 3; ++i) {
        tracker.step();
    }
    EXPECT_TRUE(m_pauses.empty());
    tracker.setChangeHandler([&] {
        ++changes;
        changesBeforePause.push_back(int(m_pauses.size()));
    });
    tracker.step();
    EXPECT_EQ(tracker.position(), 4);
    EXPECT_EQ(m_pauses, std::vector<int>{200});
    EXPECT_EQ(changesBeforePause, std::vector<int>{0});  // repainted before the pause

    tracker.step();
    EXPECT_EQ(tracker.position(), 4);
    EXPECT_EQ(tracker.percentageText(), u"Progreso: 100%"_s);
    EXPECT_EQ(m_pauses.size(), 1u);
    // The three steps, the step reaching 4 and the clamped fifth step each called the handler,
    // which makes 5 in all, with no second pause.
    EXPECT_EQ(changes, 5);

    tracker.setPosition(-3);
    EXPECT_EQ(tracker.position(), 0);
    EXPECT_EQ(tracker.percentageText(), u"Progreso: 0%"_s);
}

TEST(RemainingTimeText, LargestUnitWithSingularAndPlural) {
    struct Case {
        qint64 seconds;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"Falta 0 segundo"},     {1, u"Falta 1 segundo"},      {2, u"Faltan 2 segundos"},
        {59, u"Faltan 59 segundos"}, {60, u"Falta 1 minuto"},      {119, u"Falta 1 minuto"},
        {120, u"Faltan 2 minutos"},  {3599, u"Faltan 59 minutos"}, {3600, u"Falta 1 hora"},
        {7200, u"Faltan 2 horas"},   {86399, u"Faltan 23 horas"},  {86400, u"Falta 1 día"},
        {172800, u"Faltan 2 días"},  {1000000, u"Faltan 11 días"},
    };
    // The text gives the count in the largest whole unit, truncated (119 s is 1 minuto, 1000000 s
    // is 11 días); 0 and 1 take the singular.
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressTracker::RemainingTimeText(c.seconds), QString::fromUtf16(c.text))
            << c.seconds;
    }
}

}  // namespace
