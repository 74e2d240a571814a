/*
 * Runs the pending markers of the rider-details store against an in-memory store, rewriting one
 * key at a time and reading it back through the same details object. Each marker is tried with
 * readable and unreadable text.
 */
#include "training/RiderDetailsStore.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "training/InternetDate.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(RiderDetailsStorePendingTest, MarkersReadAsTimesAndDaysAndNeverAsNothingByMistake)
{
    const auto store = std::make_shared<InMemoryKeyValueStore>();
    const RiderDetailsStore details {store};
    // The number counts seconds from the start of 2001, not 1970, as the date beside it shows.
    const Date now(800000000); // 2026-05-09 06:13:20 UTC
    EXPECT_FALSE(details.syncPending());
    EXPECT_FALSE(details.weightPendingDay(now));

    store->write(RiderDetailsStore::profileSyncPendingKey, InternetDate::withFractionalSeconds(now));
    // Exact equality holds with and without fractional seconds because this time is a whole
    // second.
    EXPECT_EQ(details.syncPendingSince(), std::optional<Date>(now));
    store->write(RiderDetailsStore::profileSyncPendingKey, "2026-05-09T06:13:20Z");
    EXPECT_EQ(details.syncPendingSince(), std::optional<Date>(now));
    // A text that is no date must never let an account change drop the pending change.
    store->write(RiderDetailsStore::profileSyncPendingKey, "soon");
    EXPECT_EQ(details.syncPendingSince(), std::optional<Date>(Date(std::numeric_limits<double>::max())));
    EXPECT_TRUE(details.syncPending());

    store->write(RiderDetailsStore::weightSyncPendingKey, "2026-01-02");
    // The stored day wins over the day of `now`, which is used only for the unreadable text below.
    EXPECT_EQ(details.weightPendingDay(now), std::optional<std::string>("2026-01-02"));
    store->write(RiderDetailsStore::weightSyncPendingKey, "yesterday");
    EXPECT_EQ(details.weightPendingDay(now), std::optional<std::string>("2026-05-09"));
}

} // namespace
} // namespace tarvik
