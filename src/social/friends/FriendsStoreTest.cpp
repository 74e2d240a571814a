// The friends store against the local backend on virtual time: its requests reach the backend's
// own endpoints straight (or after a virtual delay, to sign out while one is under way); the
// last test goes over HTTPS.

#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "foundation/Sleep.h"
#include "localbackend/LocalFriends.h"
#include "social/friends/FriendStatusLine.h"
#include "social/friends/FriendsStore.h"
#include "training/InternetDate.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using Relation = FriendsStore::Relation;

// The backend's endpoints without a socket, each answer `delay` seconds of virtual time later.
class DelayedLoader final : public UrlDataLoading {
public:
    DelayedLoader(localbackend::LocalBackend& backend, std::shared_ptr<ManualScheduler> scheduler)
        : direct(backend), scheduler(std::move(scheduler))
    {
    }
    QCoro::Task<HttpReply> data(HttpRequest request) override
    {
        // The delay is read when the request starts, so changing it later does not move an answer
        // already waiting. With 0 nothing is scheduled and the request goes straight on to the
        // backend.
        if (delay > 0) {
            const auto clock = scheduler;
            co_await sleepFor(*clock, delay);
        }
        co_return co_await direct.data(std::move(request));
    }
    double delay = 0;

private:
    testing_support::DirectBackendLoader direct;
    std::shared_ptr<ManualScheduler> scheduler;
};

// Signs Anna in on the sync object the store uses. Bo and Cy only have sessions and names on the
// backend, so what they do reaches the store through its next refresh.
class FriendsStoreTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        // Fixed so that texts built by ICU do not depend on the machine's locale.
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        sync = make(true);
        loader = std::make_shared<DelayedLoader>(*backend, scheduler);
        // Shares the loader and the clock with the fixture, so a test can change the delay or move
        // time while the store is waiting.
        store = std::make_unique<FriendsStore>(VelmoraClient(backend->baseURL(), loader), sync, scheduler);
        anna = signIn(*sync);
        bo = sessionFor("bo@example.com");
        cy = sessionFor("cy@example.com");
        friendsOf().setName(bo.userID, "bo Berg");
        friendsOf().setName(cy.userID, "Cy Ode");
    }
    void TearDown() override
    {
        // The store goes first, while the backend and the clock it works with are still there.
        store.reset();
        VelmoraRideSyncTest::TearDown();
    }

    localbackend::LocalFriends& friendsOf() const { return backend->get<localbackend::LocalFriends>(); }
    // Drives a task to its end in at most 100 steps, so one that hangs fails the test instead of
    // blocking it. Without a delay each step advances by 0, which runs due work but moves no time;
    // a task that sleeps for seconds needs explicit advances instead.
    template<typename T>
    void settle(QCoro::Task<T> task)
    {
        auto handle = TaskHandle<T>(std::move(task));
        for (int i = 0; i < 100 && !handle.isFinished(); ++i)
            scheduler->advance(loader->delay > 0 ? loader->delay : 0);
        ASSERT_TRUE(handle.isFinished());
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& f : store->friends())
            out.push_back(f.name);
        return out;
    }
    // Counts the reads since the start of the test, whichever store or loop sent them.
    int friendReads() const { return static_cast<int>(backend->requestsTo("GET", QStringLiteral("v1/me/friends")).size()); }

    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<VelmoraRideSync> sync;
    std::shared_ptr<DelayedLoader> loader;
    std::unique_ptr<FriendsStore> store;
    VelmoraSession anna, bo, cy;
};

// Dee leads because she is on a ride, although her last one is from 2024. Cy's ride of 3 March
// comes before Bo's of 1 March, and eve, who has none, is last.
TEST_F(FriendsStoreTest, FriendsAreOrderedRidingFirstThenByLastRideThenByName)
{
    const auto dee = sessionFor("dee@example.com");
    const auto eve = sessionFor("eve@example.com");
    friendsOf().setName(dee.userID, "Dee");
    friendsOf().setName(eve.userID, "eve");
    // Made in an order that differs from the expected one, so the result has to come from the
    // sort.
    for (const auto& other : {eve, dee, cy, bo})
        friendsOf().befriend(anna.userID, other.userID);
    friendsOf().setLastRide(bo.userID, Json {{"startedAt", "2025-03-01T08:00:00Z"}});
    friendsOf().setLastRide(cy.userID, Json {{"startedAt", "2025-03-03T08:00:00Z"}});
    // Dee rides now, with the oldest last ride of all.
    friendsOf().setLastRide(dee.userID, Json {{"startedAt", "2024-01-01T08:00:00Z"}});
    // Dee's ride is marked as paused, so she sorts with the riders while `ridingCount` stays 0.
    friendsOf().setCurrent(dee.userID, Json::object(), true);
    settle(store->refresh());
    EXPECT_EQ(names(), (std::vector<std::string> {"Dee", "Cy Ode", "bo Berg", "eve"}));
    EXPECT_EQ(store->ridingCount(), 0); // paused friends are not counted
    EXPECT_EQ(store->relation(dee.userID), Relation::friend_);
    EXPECT_EQ(store->relation(anna.userID), Relation::you);
    EXPECT_EQ(store->errorText(), std::nullopt);
}

// Only the read of the requests fails; the friends read succeeds and already includes Cy. The list
// must still show Bo alone, which proves that half a refresh is not applied.
TEST_F(FriendsStoreTest, AFailedRefreshKeepsTheLastGoodListAndSaysWhy)
{
    friendsOf().befriend(anna.userID, bo.userID);
    settle(store->refresh());
    ASSERT_EQ(names(), (std::vector<std::string> {"bo Berg"}));
    int changes = 0;
    QObject::connect(store.get(), &FriendsStore::friendsChanged, [&] { ++changes; });
    // Fails a single read, so the next refresh succeeds, brings Cy in and clears the error.
    backend->fail("GET", QStringLiteral("v1/me/friend-requests"), LocalFault {.status = 503, .times = 1});
    friendsOf().befriend(anna.userID, cy.userID);
    settle(store->refresh());
    EXPECT_EQ(names(), (std::vector<std::string> {"bo Berg"}));
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(store->errorText());
    EXPECT_EQ(*store->errorText(), VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable).description());
    settle(store->refresh());
    EXPECT_EQ(names().size(), 2u);
    EXPECT_FALSE(store->errorText());
    // An equal list does not notify again.
    const int before = changes;
    settle(store->refresh());
    EXPECT_EQ(changes, before);
}

// The account changes while Anna's two reads are waiting. Their replies must neither fill the new
// account's lists nor set its error.
TEST_F(FriendsStoreTest, SigningOutWhileARefreshWaitsDropsItsReply)
{
    friendsOf().befriend(anna.userID, bo.userID);
    loader->delay = 1;
    // The task runs as far as its first wait, so both reads are already out with Anna's session
    // when the account changes.
    auto refreshing = TaskHandle<>(store->refresh());
    const auto generation = store->accountGeneration();
    sync->acceptSession(cy, std::nullopt); // another account
    EXPECT_EQ(store->accountGeneration(), generation + 1);
    scheduler->advance(1);
    scheduler->advance(1);
    ASSERT_TRUE(refreshing.isFinished());
    EXPECT_TRUE(store->friends().empty());
    // `settleRead` saw that the generation had moved and recorded nothing.
    EXPECT_FALSE(store->errorText());
    // A new token for the same account drops replies under way but does not reset.
    loader->delay = 0;
    settle(store->refresh());
    const auto kept = store->accountGeneration();
    // Only the token differs and the user id is the same, so the generation must stand still.
    sync->acceptSession(VelmoraSession {cy.token + "x", cy.userID, cy.email}, std::nullopt);
    EXPECT_EQ(store->accountGeneration(), kept);
}

TEST_F(FriendsStoreTest, SignedOutEveryRefreshResetsAndThePanelLoopRefreshesEvery30Seconds)
{
    auto out = std::make_shared<VelmoraRideSync>(std::make_shared<InMemorySecureStringStore>(),
                                                 std::make_shared<InMemoryKeyValueStore>(), history,
                                                 testing_support::directClient(*backend), scheduler);
    // Has a sync object of its own that nobody signs in on, so it leaves the fixture's signed-in
    // store alone.
    FriendsStore signedOut(VelmoraClient(backend->baseURL(), loader), out, scheduler);
    settle(signedOut.refresh());
    settle(signedOut.refresh());
    // Each reset counts, though there was nothing to clear the second time.
    EXPECT_EQ(signedOut.accountGeneration(), 2);
    EXPECT_EQ(friendReads(), 0);

    CancelSource panel;
    CancelSource chip;
    auto open = TaskHandle<>(store->keepFresh(true, panel.token()));
    auto closed = TaskHandle<>(store->keepFresh(false, chip.token()));
    // Both loops refresh as soon as they start. After that the panel reads at 30 s and both read
    // at 60 s, which makes 3 and then 5.
    EXPECT_EQ(friendReads(), 2);
    scheduler->advance(30);
    EXPECT_EQ(friendReads(), 3);
    scheduler->advance(30);
    EXPECT_EQ(friendReads(), 5); // the panel's second and the chip's first
    panel.cancel();
    scheduler->advance(60);
    EXPECT_TRUE(open.isFinished());
    // From 60 to 120 s only the chip's loop still reads, once, since the panel was cancelled
    // before its next turn.
    EXPECT_EQ(friendReads(), 6);
    chip.cancel();
    // Lets the cancelled sleep end without moving the time, so the loop finishes with no further
    // read.
    scheduler->runDue();
    EXPECT_TRUE(closed.isFinished());
}

// Follows `asked` through a request's life: shown before the answer, kept while the backend lists
// it, gone after a refusal, and emptied at once when the other side had asked first.
TEST_F(FriendsStoreTest, ARequestShowsAtOnceAndLeavesOnceTheBackendNoLongerListsIt)
{
    loader->delay = 1;
    auto first = TaskHandle<>(store->add(bo.userID));
    // Returns at once, because the first call has Bo in `sending`; that is why a single POST is
    // expected below.
    auto second = TaskHandle<>(store->add(bo.userID));
    // Comes from `asked` alone: the request is still waiting and no refresh has listed it.
    EXPECT_EQ(store->relation(bo.userID), Relation::requested);
    scheduler->advance(1);
    scheduler->advance(1);
    EXPECT_TRUE(first.isFinished() && second.isFinished());
    EXPECT_EQ(backend->requestsTo("POST", QStringLiteral("v1/me/friend-requests/{id}")).size(), 1u);
    loader->delay = 0;
    settle(store->refresh());
    EXPECT_EQ(store->relation(bo.userID), Relation::requested);
    // Bo declines elsewhere.
    backend->respond(localbackend::LocalBackend::request(
        "DELETE", QByteArray("/v1/me/friend-requests/") + QByteArray::fromStdString(anna.userID),
        {{"authorization", QByteArray::fromStdString("Bearer " + bo.token)}}, {}));
    settle(store->refresh());
    // The refresh drops Bo from the outgoing list and, since his request is no longer being sent,
    // from `asked` too.
    EXPECT_EQ(store->relation(bo.userID), Relation::none);

    // Cy had asked already: asking back makes friends at once.
    friendsOf().request(cy.userID, anna.userID);
    settle(store->refresh());
    EXPECT_EQ(store->relation(cy.userID), Relation::incoming);
    settle(store->add(cy.userID));
    // No refresh is needed here, because `add` runs one itself when the answer is "accepted".
    EXPECT_EQ(store->relation(cy.userID), Relation::friend_);
    EXPECT_TRUE(store->requested().empty());
}

TEST_F(FriendsStoreTest, AcceptRemoveAndAFailedWithdrawal)
{
    friendsOf().request(bo.userID, anna.userID);
    // Made on the backend and not through the store, so Cy is never in `asked` and shows as
    // requested only through the outgoing list.
    friendsOf().request(anna.userID, cy.userID);
    settle(store->accept(bo.userID));
    EXPECT_EQ(store->relation(bo.userID), Relation::friend_);
    backend->fail("DELETE", QStringLiteral("v1/me/friend-requests/{id}"), LocalFault {.status = 500, .times = 1});
    settle(store->drop(cy.userID));
    EXPECT_EQ(store->relation(cy.userID), Relation::requested); // still listed after the refresh
    // Besides removing Bo, this success clears the read error that the failed withdrawal left, as
    // the last check expects.
    settle(store->remove(bo.userID));
    EXPECT_EQ(store->relation(bo.userID), Relation::none);
    EXPECT_FALSE(store->errorText());
}

TEST_F(FriendsStoreTest, CodesOfTheWrongLengthNeverReachTheBackend)
{
    // Wraps `addCode` in a task without a result, since `settle` returns none. The inner coroutine
    // takes parameters and captures nothing: parameters are copied into its frame, while captures
    // would live in the closure.
    const auto outcome = [this](const std::string& typed) {
        std::optional<FriendInvite::Outcome> out;
        settle([](FriendsStore* s, std::string t, std::optional<FriendInvite::Outcome>* o) -> QCoro::Task<> {
            *o = co_await s->addCode(t);
        }(store.get(), typed, &out));
        return *out;
    };
    const std::string length = "Codes have 8 letters and numbers, like ABCD-2345.";
    // Eight characters with the hyphen but seven without it, so the hyphen must not count; the
    // next code has nine.
    EXPECT_EQ(outcome("abcd-234"), FriendInvite::Outcome::failed(length));
    EXPECT_EQ(outcome("abcd-23456"), FriendInvite::Outcome::failed(length));
    EXPECT_TRUE(backend->requestsTo("POST", QStringLiteral("v1/me/friend-invites/{code}")).empty());
    std::string code = friendsOf().code(bo.userID);
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    // A code typed in lower case with a hyphen must still be found, and the outcome carries the
    // name of its owner.
    EXPECT_EQ(outcome(code.substr(0, 4) + "-" + code.substr(4)), FriendInvite::Outcome::sent("bo Berg"));
    // Already there without a refresh from the test, because `addCode` awaits its own.
    EXPECT_EQ(store->requests().outgoing.size(), 1u);
}

// Three changes are made before any reply arrives: `shareHr` on, `shareHr` off, `sharePower` on.
// The first save fails, yet its read-back must not disturb the newer value of the same flag or
// stop the two saves behind it.
TEST_F(FriendsStoreTest, QuickFlagChangesAreSavedInOrderAndAFailureTouchesOnlyConfirmedFlags)
{
    const QString patch = QStringLiteral("v1/me/ride-social-preferences");
    std::vector<bool> told;
    store->rideWithOthersDidChange = [&](bool value) { told.push_back(value); };
    loader->delay = 1;
    backend->fail("PATCH", patch, LocalFault {.status = 500, .times = 1});
    auto on = TaskHandle<>(store->set(&RideSocialPreferences::shareHr, "shareHr", true));
    auto off = TaskHandle<>(store->set(&RideSocialPreferences::shareHr, "shareHr", false));
    auto power = TaskHandle<>(store->set(&RideSocialPreferences::sharePower, "sharePower", true));
    EXPECT_FALSE(store->preferences().shareHr);
    EXPECT_TRUE(store->preferences().sharePower);
    // With one second per call this takes about four steps: the failed save, its read-back and the
    // two saves that follow.
    for (int i = 0; i < 10 && !power.isFinished(); ++i)
        scheduler->advance(1);
    ASSERT_TRUE(on.isFinished() && off.isFinished() && power.isFinished());
    const auto sent = backend->requestsTo("PATCH", patch);
    ASSERT_EQ(sent.size(), 3u);
    // Each body has a single key, and the order is that of the changes, the failed one included.
    EXPECT_EQ(sent[0].body, R"({"shareHr":true})");
    EXPECT_EQ(sent[1].body, R"({"shareHr":false})");
    EXPECT_EQ(sent[2].body, R"({"sharePower":true})");
    EXPECT_FALSE(store->preferences().shareHr);
    EXPECT_TRUE(store->preferences().sharePower);
    EXPECT_TRUE(store->confirmedPreferences().sharePower);
    // The failure was followed by later successes, which clear it.
    EXPECT_FALSE(store->errorText());
    // One call for each `set`, with the unchanged ride-with-others value. The failed save adds no
    // fourth, because a newer change of `shareHr` had replaced it.
    EXPECT_EQ(told, (std::vector<bool> {true, true, true}));

    // A lone failure whose read-back fails too returns to the confirmed value and says why.
    loader->delay = 0;
    backend->fail("PATCH", patch, LocalFault {.status = 500, .times = 1});
    // The save and the read-back use the same path with different methods, so each needs its own
    // fault.
    backend->fail("GET", patch, LocalFault {.status = 500, .times = 1});
    settle(store->set(&RideSocialPreferences::suggestMe, "suggestMe", false));
    // The preferences were never loaded and the earlier read-back took over only `shareHr`, so the
    // value returned to is the default, true.
    EXPECT_TRUE(store->preferences().suggestMe);
    EXPECT_TRUE(store->errorText());
    // The fault on the read is used up by now, so this load succeeds.
    settle(store->loadPreferences());
    EXPECT_TRUE(store->preferencesLoaded());
}

TEST_F(FriendsStoreTest, StatusLines)
{
    // A fixed moment, noon UTC, from which the ages below are counted.
    const Date now = *InternetDate::parse("2025-03-04T12:00:00Z");
    Friend f {.id = "b", .name = "Bo"};
    f.status = Friend::Status::hidden;
    EXPECT_EQ(FriendStatusLine::text(f, now), std::nullopt);
    f.status = Friend::Status::idle;
    EXPECT_EQ(FriendStatusLine::text(f, now), "No rides yet");
    f.status = Friend::Status::riding;
    EXPECT_EQ(FriendStatusLine::text(f, now), "Riding");
    // A course id that is not in the catalogue is shown as it stands instead of being left out.
    f.current = Friend::Ride {.course = "not-a-catalogue-course"};
    EXPECT_EQ(FriendStatusLine::text(f, now), "Riding · not-a-catalogue-course");
    f.status = Friend::Status::idle;
    f.lastRide = Friend::Ride {.startedAt = now.addingSeconds(-3 * 3600), .workout = "Sweet Spot"};
    EXPECT_EQ(FriendStatusLine::text(f, now), "Rode 3 hours ago · Sweet Spot");
    // A ride told with its end counts from there.
    f.lastRide->endedAt = now.addingSeconds(-14 * 60);
    EXPECT_EQ(FriendStatusLine::text(f, now), "Rode 14 minutes ago · Sweet Spot");
    // Taken away again, so that the checks below depend on the start alone.
    f.lastRide->endedAt.reset();
    // With the time hidden only the day counts.
    f.lastRide->timeHidden = true;
    // Midnight of the day before, 36 hours back: the text must say yesterday and give no hours.
    f.lastRide->startedAt = *InternetDate::parse("2025-03-03T00:00:00Z");
    EXPECT_EQ(FriendStatusLine::text(f, now), "Rode yesterday · Sweet Spot");
    // Twelve hours back but on the same day, so it reads today and not 12 hours ago.
    f.lastRide->startedAt = *InternetDate::parse("2025-03-04T00:00:00Z");
    EXPECT_EQ(FriendStatusLine::text(f, now), "Rode today · Sweet Spot");
}

// Repeats the basic refresh over a real connection, with a store and a sync object of its own.
TEST_F(FriendsStoreTest, OverHTTPSTheStoreLoadsFriendsAndRequests)
{
    auto httpsSync = std::shared_ptr<VelmoraRideSync>(make(false));
    FriendsStore https(*client, httpsSync, scheduler);
    httpsSync->acceptSession(anna, std::nullopt);
    friendsOf().befriend(anna.userID, bo.userID);
    friendsOf().request(cy.userID, anna.userID);
    // Uses `run` and not `settle`, which only advances virtual time and so cannot bring in a reply
    // from a socket.
    run(https.refresh());
    EXPECT_EQ(https.friends().size(), 1u);
    EXPECT_EQ(https.relation(cy.userID), Relation::incoming);
    EXPECT_EQ(https.errorText(), std::nullopt);
}

} // namespace
} // namespace tarvik
