// What the friends pages do through the store, end to end against the local backend: answering
// and withdrawing requests, redeeming invite codes with every refusal the backend gives, a
// friend's rides as far as they are shared, and a privacy flag saved and read back.

#include "account/VelmoraSyncError.h"
#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/VelmoraFriendsClient.h"
#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "localbackend/LocalFriends.h"
#include "foundation/qt/TaskHandle.h"
#include "social/FriendRideStats.h"
#include "social/friends/FriendRideRowText.h"
#include "social/friends/FriendStatusLine.h"
#include "social/friends/FriendsStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using Outcome = FriendInvite::Outcome;

class FriendsRoundTripTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
        store = storeFor(sync);
        anna = signIn(*sync);
        bo = person("bo@example.com", "Bo Berg");
        cy = person("cy@example.com", "Cy Ode");
    }
    void TearDown() override
    {
        store.reset();
        VelmoraRideSyncTest::TearDown();
    }
    std::unique_ptr<FriendsStore> storeFor(std::shared_ptr<VelmoraRideSync> accountSync)
    {
        return std::make_unique<FriendsStore>(
            VelmoraClient(backend->baseURL(), std::make_shared<testing_support::DirectBackendLoader>(*backend)),
            std::move(accountSync), scheduler);
    }
    std::string person(const std::string& email, const std::string& name)
    {
        const std::string id = sessionFor(email).userID;
        friends().setName(id, name);
        return id;
    }
    localbackend::LocalFriends& friends() const { return backend->get<localbackend::LocalFriends>(); }
    template<typename T>
    T settle(QCoro::Task<T> task)
    {
        auto handle = TaskHandle<T>(std::move(task));
        for (int i = 0; i < 100 && !handle.isFinished(); ++i)
            scheduler->advance(0);
        EXPECT_TRUE(handle.isFinished());
        // The value, or what the task threw.
        return handle.result().await_resume();
    }
    Outcome redeem(const std::string& typed) { return settle(store->addCode(typed)); }
    std::vector<std::string> ids(const std::vector<FriendPerson>& people) const
    {
        std::vector<std::string> out;
        for (const auto& p : people)
            out.push_back(p.id);
        return out;
    }
    std::vector<std::string> friendIDs() const
    {
        std::vector<std::string> out;
        for (const auto& f : store->friends())
            out.push_back(f.id);
        return out;
    }

    std::shared_ptr<VelmoraRideSync> sync;
    std::unique_ptr<FriendsStore> store;
    VelmoraSession anna;
    std::string bo, cy;
};

TEST_F(FriendsRoundTripTest, RequestsAreAcceptedDeclinedAndWithdrawnAndTheListsFollow)
{
    friends().request(bo, anna.userID);
    friends().request(cy, anna.userID);
    const std::string di = person("di@example.com", "Di Fox");
    friends().request(anna.userID, di);
    settle(store->refresh());
    ASSERT_EQ(ids(store->requests().incoming), (std::vector<std::string> {bo, cy}));
    ASSERT_EQ(ids(store->requests().outgoing), (std::vector<std::string> {di}));

    // Accepting makes a friendship both ways; the store refreshes on its own.
    settle(store->accept(bo));
    EXPECT_EQ(friendIDs(), (std::vector<std::string> {bo}));
    EXPECT_EQ(ids(store->requests().incoming), (std::vector<std::string> {cy}));
    EXPECT_EQ(store->relation(bo), FriendsStore::Relation::friend_);
    EXPECT_EQ(store->errorText(), std::nullopt);
    // Declining an incoming one and withdrawing a sent one leave no request either way.
    settle(store->drop(cy));
    settle(store->drop(di));
    EXPECT_TRUE(store->requests().incoming.empty());
    EXPECT_TRUE(store->requests().outgoing.empty());
    EXPECT_EQ(store->relation(di), FriendsStore::Relation::none);
    // Di asking again is a fresh request, not a friendship.
    friends().request(di, anna.userID);
    settle(store->refresh());
    EXPECT_EQ(ids(store->requests().incoming), (std::vector<std::string> {di}));
}

TEST_F(FriendsRoundTripTest, RefusedAnswersSayWhyAndTheListsShowWhatTheBackendHolds)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<QCoro::Task<>()> act;
        std::string error;
    };
    const std::string notFound = VelmoraSyncError::of(VelmoraSyncError::Kind::activityNotFound).description();
    const std::string busy = VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable).description();
    const std::vector<Case> cases {
        {"accepting a request nobody sent", [] {}, [&] { return store->accept(cy); }, notFound},
        {"accepting while the backend is down", [&] { friends().request(cy, anna.userID); },
         [&] {
             backend->fail("POST", QStringLiteral("v1/me/friend-requests/{id}/accept"), LocalFault {.status = 503, .times = 1});
             return store->accept(cy);
         },
         busy},
        {"withdrawing while the backend is down", [&] { friends().request(anna.userID, bo); },
         [&] {
             backend->fail("DELETE", QStringLiteral("v1/me/friend-requests/{id}"), LocalFault {.status = 503, .times = 1});
             return store->drop(bo);
         },
         busy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        settle(store->refresh());
        const auto before = store->requests();
        settle(c.act());
        ASSERT_TRUE(store->errorText());
        EXPECT_EQ(*store->errorText(), c.error);
        // The refresh after the answer shows what the backend still holds.
        EXPECT_EQ(store->requests(), before);
        // A later good read clears the note.
        settle(store->refresh());
        EXPECT_EQ(store->errorText(), std::nullopt);
    }
}

TEST_F(FriendsRoundTripTest, InviteCodesAreRedeemedAndEveryRefusalIsASentence)
{
    const std::string boCode = friends().code(bo);
    const std::string cyCode = friends().code(cy);
    struct Case {
        const char* what;
        std::function<std::string()> typed;
        Outcome expected;
    };
    const std::vector<Case> cases {
        {"a code typed in lower case with its dash sends a request",
         [&] {
             std::string typed = boCode.substr(0, 4) + "-" + boCode.substr(4);
             for (char& c : typed)
                 c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
             return typed;
         },
         Outcome::sent("Bo Berg")},
        {"a rider who had asked first becomes a friend",
         [&] {
             friends().request(cy, anna.userID);
             return cyCode;
         },
         Outcome::friends("Cy Ode")},
        {"the rider's own code", [&] { return friends().code(anna.userID); },
         Outcome::failed("That’s your own code. Share it with friends instead.")},
        {"a code nobody has", [] { return std::string("ZZZZ2222"); },
         Outcome::failed("No rider has that code. Check it and try again.")},
        {"too short to send", [] { return std::string("ABCD-234"); },
         Outcome::failed("Codes have 8 letters and numbers, like ABCD-2345.")},
        {"a backend that is down",
         [&] {
             backend->fail("POST", QStringLiteral("v1/me/friend-invites/{code}"), LocalFault {.status = 503, .times = 1});
             return boCode;
         },
         Outcome::failed(VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable).description())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(redeem(c.typed()), c.expected);
    }
    // What the redeems left: Bo asked, Cy a friend, and the store shows it without another read.
    EXPECT_EQ(ids(store->requests().outgoing), (std::vector<std::string> {bo}));
    EXPECT_EQ(friendIDs(), (std::vector<std::string> {cy}));

    // Guessing: after a few wrong codes the backend stops answering for a while.
    for (int i = 0; i < localbackend::LocalFriends::codeTries; ++i)
        redeem("QQQQ3333");
    EXPECT_EQ(redeem(boCode), Outcome::failed("Too many tries. Try again in an hour."));

    // Signed out nothing is sent.
    settle(sync->signOut());
    backend->clearRequests();
    EXPECT_EQ(redeem(boCode), Outcome::failed("Sign in to add friends."));
    EXPECT_TRUE(backend->requestsTo("POST", QStringLiteral("v1/me/friend-invites/{code}")).empty());
}

TEST_F(FriendsRoundTripTest, AFriendsRidesCarryOnlyWhatTheyShare)
{
    friends().befriend(anna.userID, bo);
    friends().addRide(bo, Json {{"id", "r1"}, {"name", "Tempo"}, {"startedAt", "2026-03-01T18:30:00Z"}, {"movingTimeS", 3600}, {"avgPower", 210}, {"tss", 62.4}, {"avgHr", 150}});
    EXPECT_THROW(settle(store->rides(bo)), VelmoraSyncError) << "not shared yet";
    friends().setPreferences(bo, Json {{"shareHistory", true}, {"sharePower", true}, {"shareTime", false}});
    const auto rides = settle(store->rides(bo));
    ASSERT_EQ(rides.size(), 1u);
    EXPECT_EQ(rides[0].avgPower, 210);
    EXPECT_EQ(rides[0].avgHr, std::nullopt) << "heart rate not shared";
    EXPECT_EQ(rides[0].timeHidden, true);
    EXPECT_THROW(settle(store->rides(cy)), VelmoraSyncError) << "not a friend";
}

// "Share course" off keeps a ride's name, course and workout from its friends in the list of rides
// as in the friend record.
TEST_F(FriendsRoundTripTest, AFriendsRidesCarryNoNameCourseOrWorkoutWithoutShareCourse)
{
    friends().befriend(anna.userID, bo);
    friends().addRide(bo, Json {{"id", "r1"}, {"name", "Sweet spot 3x12"}, {"startedAt", "2026-03-01T18:30:00Z"}, {"movingTimeS", 3600}, {"ride", Json {{"course", "ostrel-crit-drovna"}, {"workout", "Sweet spot 3x12"}}}});
    friends().setPreferences(bo, Json {{"shareHistory", true}, {"shareCourse", true}});
    auto rides = settle(store->rides(bo));
    ASSERT_EQ(rides.size(), 1u);
    EXPECT_EQ(rides[0].name, "Sweet spot 3x12");
    ASSERT_TRUE(rides[0].ride);
    friends().setPreferences(bo, Json {{"shareCourse", false}});
    rides = settle(store->rides(bo));
    ASSERT_EQ(rides.size(), 1u);
    EXPECT_EQ(rides[0].name, std::nullopt);
    EXPECT_FALSE(rides[0].ride) << "neither course nor workout";
    EXPECT_EQ(rides[0].movingTimeS, 3600);
}

TEST_F(FriendsRoundTripTest, AKeptRideIsAmongTheRidesFriendsSeeOnceHistoryIsShared)
{
    friends().befriend(anna.userID, bo);
    addRide("r1");
    sync->enqueue("r1", std::string("Alpe d'Huez"));
    run(sync->retryPending());
    ASSERT_EQ(sync->outbox().uploaded.count("r1"), 1u) << sync->lastError().value_or("");
    // Privacy › Ride history, turned on from Anna's app.
    settle(store->set(&RideSocialPreferences::shareHistory, "shareHistory", true));
    ASSERT_EQ(store->errorText(), std::nullopt);

    // Bo, her friend, opens her rides from his own app.
    const VelmoraSession boSession = sessionFor("bo@example.com");
    const VelmoraFriendsClient boClient(VelmoraClient(backend->baseURL(), std::make_shared<testing_support::DirectBackendLoader>(*backend)));
    const auto rides = settle(boClient.friendRides(anna.userID, boSession));
    ASSERT_EQ(rides.size(), 1u);
    EXPECT_EQ(rides[0].id, sync->outbox().uploaded.at("r1"));
    EXPECT_EQ(rides[0].name, std::optional<std::string>("Morning ride"));
    EXPECT_TRUE(rides[0].startedAt.has_value());
    // His friends list says when she rode, no more "No rides yet".
    const auto list = settle(boClient.friends(boSession));
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(list[0].lastRide.has_value());
    EXPECT_EQ(list[0].lastRide->startedAt, rides[0].startedAt);
    // It tells when the ride ended, and "Rode ... ago" counts from there, not from the start.
    ASSERT_TRUE(list[0].lastRide->endedAt.has_value());
    ASSERT_TRUE(rides[0].elapsedTimeS.has_value());
    EXPECT_NEAR(list[0].lastRide->endedAt->secondsSince(*rides[0].startedAt), static_cast<double>(*rides[0].elapsedTimeS), 1);
    const Date looked = list[0].lastRide->endedAt->addingSeconds(14 * 60 + 5);
    EXPECT_EQ(FriendStatusLine::text(list[0], looked).value_or("").rfind("Rode 14 minutes ago", 0), 0u) << FriendStatusLine::text(list[0], looked).value_or("");
}

// Anna's kept ride with "Course and workout" off: Bo sees it untitled, but with its time and
// distance and when it started (not when it reached the backend), as its file tells them.
TEST_F(FriendsRoundTripTest, AKeptRideWithoutCourseAndWorkoutStillShowsItsStartTimeAndDistance)
{
    friends().befriend(anna.userID, bo);
    addRide("r1", 90);
    sync->enqueue("r1", std::string("Alpe d'Huez"));
    run(sync->retryPending());
    ASSERT_EQ(sync->outbox().uploaded.count("r1"), 1u) << sync->lastError().value_or("");
    settle(store->set(&RideSocialPreferences::shareHistory, "shareHistory", true));
    settle(store->set(&RideSocialPreferences::shareCourse, "shareCourse", false));
    ASSERT_EQ(store->errorText(), std::nullopt);

    const VelmoraSession boSession = sessionFor("bo@example.com");
    const VelmoraFriendsClient boClient(VelmoraClient(backend->baseURL(), std::make_shared<testing_support::DirectBackendLoader>(*backend)));
    const auto rides = settle(boClient.friendRides(anna.userID, boSession));
    ASSERT_EQ(rides.size(), 1u);
    EXPECT_EQ(FriendRideRowText::title(rides[0]), "Ride");
    // The ride's first record is a second after 800000000, which the file takes as its start.
    ASSERT_TRUE(rides[0].startedAt.has_value());
    EXPECT_NEAR(rides[0].startedAt->secondsSinceReferenceDate(), 800000000, 1);
    EXPECT_EQ(rides[0].movingTimeS, 90);
    ASSERT_TRUE(rides[0].distanceM.has_value());
    EXPECT_NEAR(*rides[0].distanceM, 1500, 0.01);
    EXPECT_EQ(FriendRideStats::of(rides[0]), (std::vector<FriendRideStats::Cell> {{"1:30", "Time"}, {"1.5 km", "Distance"}}));
}

TEST_F(FriendsRoundTripTest, APrivacyFlagIsSavedAndReadBackByANewStore)
{
    settle(store->loadPreferences());
    ASSERT_TRUE(store->preferencesLoaded());
    EXPECT_FALSE(store->preferences().shareHistory);
    settle(store->set(&RideSocialPreferences::shareHistory, "shareHistory", true));
    settle(store->set(&RideSocialPreferences::shareTime, "shareTime", false));
    EXPECT_EQ(store->errorText(), std::nullopt);

    // Another store of the same account, as after a restart, reads what was saved.
    auto again = storeFor(sync);
    settle(again->loadPreferences());
    EXPECT_TRUE(again->preferences().shareHistory);
    EXPECT_FALSE(again->preferences().shareTime);
    EXPECT_TRUE(again->preferences().shareStatus) << "untouched flags keep their defaults";
    again.reset();

    // A refused save comes back to the saved value and says why.
    backend->fail("PATCH", QStringLiteral("v1/me/ride-social-preferences"), LocalFault {.status = 503, .times = 1});
    settle(store->set(&RideSocialPreferences::shareHistory, "shareHistory", false));
    EXPECT_TRUE(store->preferences().shareHistory);
    ASSERT_TRUE(store->errorText());
    EXPECT_EQ(*store->errorText(), VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable).description());
}

} // namespace
} // namespace tarvik
