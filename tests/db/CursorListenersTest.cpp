/*
 * Checks the cursor notifications of Dataset: subscribeCursor returns a Subscription whose
 * lifetime decides how long its listener hears moveTo calls. Listeners are told in the order they
 * subscribed, each with the new row. The tests end subscriptions during a notice, move and
 * reassign them, replace the records, copy the dataset, and destroy it before its subscription.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "framework/db/Dataset.h"

using namespace Qt::StringLiterals;
using fw::db::Dataset;
using fw::db::Field;
using fw::db::Subscription;

namespace {

// One field "v" and three rows, so the valid cursor rows are 0 to 2.
Dataset threeRecords() {
    Field field;
    field.name = u"v"_s;
    return Dataset({field}, {{1}, {2}, {3}});
}

// Order follows subscription (a1 before b1); after first is reset only b hears the move to row 2.
TEST(CursorListeners, EveryListenerHearsEachMoveUntilItsSubscriptionEnds) {
    Dataset data = threeRecords();
    QList<QString> heard;
    std::optional<Subscription> first =
        data.subscribeCursor([&](qsizetype row) { heard << u"a%1"_s.arg(row); });
    const Subscription second =
        data.subscribeCursor([&](qsizetype row) { heard << u"b%1"_s.arg(row); });
    data.moveTo(1);
    first.reset();
    data.moveTo(2);
    EXPECT_EQ(heard, (QList<QString>{u"a1"_s, u"b1"_s, u"b2"_s}));
}

// The moved-from subscription is inactive and resetting it ends nothing, so the listener still
// hears row 1; assigning an empty Subscription to taken ends it.
TEST(CursorListeners, ASubscriptionMovedAwayListensOnAndEndsOnce) {
    Dataset data = threeRecords();
    int heard = 0;
    Subscription held = data.subscribeCursor([&](qsizetype) { ++heard; });
    Subscription taken = std::move(held);
    EXPECT_FALSE(held.active());
    held.reset();
    data.moveTo(1);
    EXPECT_EQ(heard, 1);
    taken = Subscription();
    data.moveTo(2);
    EXPECT_EQ(heard, 1);
}

// During the notice for row 1, first ends later before later is reached, and later is not called
// even for that move.
TEST(CursorListeners, AListenerEndingAnotherDuringTheNoticeSilencesItAtOnce) {
    Dataset data = threeRecords();
    QList<QString> heard;
    std::optional<Subscription> later;
    const Subscription first = data.subscribeCursor([&](qsizetype) {
        heard << u"first"_s;
        later.reset();
    });
    later = data.subscribeCursor([&](qsizetype) { heard << u"later"_s; });
    data.moveTo(1);
    data.moveTo(2);
    EXPECT_EQ(heard, (QList<QString>{u"first"_s, u"first"_s}));
}

// Ending one's own subscription inside the callback must be allowed; the listener hears only the
// first move.
TEST(CursorListeners, AListenerMayEndItsOwnSubscriptionWhileItIsTold) {
    Dataset data = threeRecords();
    int heard = 0;
    std::optional<Subscription> self;
    self = data.subscribeCursor([&](qsizetype) {
        ++heard;
        self.reset();
    });
    data.moveTo(1);
    data.moveTo(2);
    EXPECT_EQ(heard, 1);
}

// Assigning new records keeps the listener, which hears row 2; a copied dataset has no listeners,
// so its move to 1 is not heard.
TEST(CursorListeners, RecordsReadAnewKeepTheirListenersAndACopyHasNone) {
    Dataset data = threeRecords();
    QList<qsizetype> heard;
    const Subscription listening = data.subscribeCursor([&](qsizetype row) { heard << row; });
    // What a query does when it reopens: the records are replaced by assignment.
    data = threeRecords();
    data.moveTo(2);
    Dataset copy = data;
    copy.moveTo(1);
    EXPECT_EQ(heard, QList<qsizetype>{2});
}

// The dataset is destroyed first; the later reset must still work and leave the subscription
// inactive.
TEST(CursorListeners, ASubscriptionMayOutliveItsDataset) {
    auto data = std::make_unique<Dataset>(threeRecords());
    int heard = 0;
    Subscription listening = data->subscribeCursor([&](qsizetype) { ++heard; });
    data.reset();
    listening.reset();
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(listening.active());
}

}  // namespace
