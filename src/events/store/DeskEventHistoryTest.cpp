// The ridden-events history: its stored form, its limit, unreadable data, and the lookup of a
// ride's event from the history or, failing that, from the store.

#include "account/client/testing/VelmoraBackendFixture.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskEventHistory.h"
#include "events/store/DeskSocial.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Json.h"
#include "testing/ManualScheduler.h"
#include "localbackend/LocalEvents.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;

// The start ends in .125, an eighth, which a double holds exactly, so the tests can compare it for
// equality after its trip through JSON.
DeskEvent ridden(const std::string& id, const std::string& title = "Tempo")
{
    DeskEvent e;
    e.id = id;
    e.title = title;
    e.kind = DeskEvent::Kind::workoutTogether;
    e.startsAt = Date(789'123'456.125);
    return e;
}

// Covers the stored form, the replacing of an earlier record and the trimming, all on one store,
// so the later steps build on the records left by the earlier ones.
TEST(DeskEventHistory, RecordsKeepFiveMembersTheNewestEndAndAtMost200)
{
    InMemoryKeyValueStore store;
    DeskEventHistory::save(ridden("a", "Old title"), std::string("Mara"), store);
    DeskEventHistory::save(ridden("b"), std::nullopt, store);
    // The second save of "a" removes the first and appends, which leaves the order b, a; that is
    // why the new title is looked for at index 1.
    DeskEventHistory::save(ridden("a", "New title"), std::string("Mara"), store);
    const Json stored = json::decode(*store.read("desk.riddenEvents"));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1], (Json {{"id", "a"}, {"title", "New title"}, {"kind", "workout_together"}, {"startsAt", 789'123'456.125}, {"host", "Mara"}}));
    const auto found = DeskEventHistory::event(std::string("event:a"), store);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->title, "New title");
    EXPECT_EQ(found->startsAt, Date(789'123'456.125));
    // A ride saved without a host is stored with an empty name, not without the member, which
    // load() would refuse.
    EXPECT_EQ(DeskEventHistory::event(std::string("event:b"), store)->host, "");
    // The prefix with no id, an id without the prefix, and no workout id at all.
    for (const auto& none : {std::optional<std::string>("event:"), std::optional<std::string>("sweet-spot"), std::optional<std::string>()})
        EXPECT_FALSE(DeskEventHistory::event(none, store).has_value());

    // Saves e0 to e200 after the b and a already there. The last 200 of that sequence are e1 to
    // e200, so b, a and e0 must be gone.
    for (int i = 0; i < 201; ++i)
        DeskEventHistory::save(ridden("e" + std::to_string(i)), std::string("h"), store);
    const Json full = json::decode(*store.read("desk.riddenEvents"));
    ASSERT_EQ(full.size(), 200u);
    EXPECT_EQ(full[0]["id"], "e1");
    EXPECT_EQ(full[199]["id"], "e200");
}

TEST(DeskEventHistory, UnreadableDataIsAnEmptyHistoryAndTheLaterOfTwoCopiesAnswers)
{
    InMemoryKeyValueStore store;
    // This record has no host, and that alone makes the whole list unreadable.
    store.write("desk.riddenEvents", R"([{"id":"a","title":"t","kind":"race","startsAt":1}])");
    EXPECT_FALSE(DeskEventHistory::event(std::string("event:a"), store).has_value());
    DeskEventHistory::save(ridden("b"), std::string("h"), store);
    // One record, not two: the save started from an empty list and wrote over the unreadable text.
    EXPECT_EQ(json::decode(*store.read("desk.riddenEvents")).size(), 1u);
    // Written by hand because save() leaves one record per id. The differing titles show which
    // copy the backward search meets first.
    store.write("desk.riddenEvents", R"([{"id":"a","title":"first","kind":"race","startsAt":1,"host":""},
                                         {"id":"a","title":"second","kind":"race","startsAt":2,"host":""}])");
    EXPECT_EQ(DeskEventHistory::event(std::string("event:a"), store)->title, "second");
}

class DeskEventHistoryLiveTest : public testing_support::VelmoraBackendTest {};

// The history store stays empty here, so the answer has to come through the coroutine's fallback
// to DeskSocial.
TEST_F(DeskEventHistoryLiveTest, AnEventNotInTheHistoryComesFromTheStoreAndIsNotKept)
{
    const VelmoraSession ana = sessionFor("ana@example.com");
    backend->get<localbackend::LocalEvents>().add(
        {{"id", "club-ride"}, {"title", "Club ride"}, {"kind", "race"}, {"startAt", "2023-11-15T18:00:00Z"}, {"minutes", 60}, {"routeId", "harbour-loop"}, {"host", Json {{"kind", "club"}, {"club", Json {{"id", "unknown"}, {"name", "Far CC"}, {"color", 1}}}}}, {"visibility", "public"}});
    // The clock stands at 2023-11-14 22:13:20 UTC, so the ride added above is still ahead, by a
    // little under twenty hours.
    auto scheduler = std::make_shared<ManualScheduler>(Date::fromUnix(1'700'000'000));
    DeskSocial social;
    social.setService(
        std::make_shared<const DeskSocialClient>(*client), [ana] { return std::optional(ana); }, scheduler);
    await(social.refresh());
    InMemoryKeyValueStore store;
    const auto found = await(DeskEventHistory::event(std::string("event:club-ride"), store, &social));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->kind, "race");
    EXPECT_EQ(found->host, "Far CC") << "a host club named by the listed event";
    EXPECT_FALSE(store.read("desk.riddenEvents").has_value());
    // Emptying the request log first means that whatever it holds afterwards was sent by the next
    // lookup. That one has no event id and must end before anything is loaded.
    backend->clearRequests();
    EXPECT_FALSE(await(DeskEventHistory::event(std::string("event:"), store, &social)).has_value());
    EXPECT_TRUE(backend->requests().empty());
}

} // namespace
} // namespace tarvik
