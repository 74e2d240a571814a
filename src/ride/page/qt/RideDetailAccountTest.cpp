// A ride opened from the history that only the rider's account holds, against the local backend:
// fetched with its samples and then refused a delete, gone from the account, refused by the
// backend, another rider's, and no fetch at all without a session or for a ride on this computer.

#include "ride/page/qt/RideDetailViewModel.h"

#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "foundation/Json.h"
#include "ride/recording/cache/HistoryCache.h"

#include <QSignalSpy>

namespace tarvik {
namespace {

// Gives each test a signed-in sync, a backend that can be seeded with account rides, and a count
// of the detail requests it received. A ride seeded here exists only at the backend and never
// enters the local history, which is what makes the view model turn to the account.
class RideDetailAccountTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        // The cache is reset through a static call, so it does not belong to this fixture.
        // Resetting before and after each test keeps rides cached by one from being found by the
        // next, including tests of other fixtures.
        HistoryCache::reset();
        sync = std::shared_ptr<VelmoraRideSync>(make());
        session = signIn(*sync);
    }
    void TearDown() override
    {
        HistoryCache::reset();
        VelmoraRideSyncTest::TearDown();
    }
    // An account ride of `owner` with what processing its file gave: `seconds` samples at 180 W,
    // 150 bpm and 85 rpm, 8 m a second.
    void seedAccountRide(const std::string& id, const std::string& owner, int seconds)
    {
        // The five streams run in parallel: index i is second i in each, so they must grow
        // together in the loop below.
        Json time = Json::array(), distance = Json::array(), power = Json::array(), hr = Json::array(), cadence = Json::array();
        for (int i = 0; i < seconds; ++i) {
            time.push_back(double(i));
            distance.push_back(8.0 * i);
            power.push_back(180);
            hr.push_back(150);
            cadence.push_back(85);
        }
        Json& activities = backend->section("activities");
        activities["order"].push_back(id);
        // The totals agree with the streams: 90 samples run from second 0 to 89, so the distance
        // is 8 × 89 = 712 m, the same as the last distance entry.
        activities["items"][id] = Json {{"id", id},
                                        {"owner", owner},
                                        {"status", "ready"},
                                        {"clientActivityId", nullptr},
                                        {"createdAt", "2026-03-04T07:30:00Z"},
                                        {"metadata", Json {{"name", "Lunch loop"}}},
                                        {"elapsedTimeS", seconds},
                                        {"distanceM", 8.0 * (seconds - 1)},
                                        {"avgPower", 180},
                                        {"streams", Json {{"timeS", time},
                                                          {"distanceM", distance},
                                                          {"power", power},
                                                          {"heartrate", hr},
                                                          {"cadence", cadence}}}};
    }
    // Counts by route pattern, so a request for any ride's detail is included, whichever model
    // sent it.
    std::size_t detailRequests() const { return backend->requestsTo("GET", QStringLiteral("v1/activities/{id}")).size(); }
    // For tests that care only about the outcome. A test that checks the state while the fetch is
    // running calls load() itself and pumps afterwards.
    void opened(RideDetailViewModel& model)
    {
        model.load();
        pumpUntil([&] { return !model.loading(); });
    }

    std::shared_ptr<VelmoraRideSync> sync;
    VelmoraSession session;
};

TEST_F(RideDetailAccountTest, ARideOnlyTheAccountHoldsOpensWithItsSamplesAndIsNotDeletedHere)
{
    seedAccountRide("acct-1", session.userID, 90);
    RideDetailViewModel model(history, "acct-1", sync);
    // Attached before load() so that the change to loading is counted as well as the change back.
    QSignalSpy loading(&model, &RideDetailViewModel::loadingChanged);
    model.load();
    // Checked before any pumping: load() returns while the answer is outstanding, with neither a
    // ride nor an error set yet.
    EXPECT_TRUE(model.loading()) << "the page shows that the ride is on its way";
    EXPECT_FALSE(model.error());
    EXPECT_FALSE(model.ride());
    pumpUntil([&] { return !model.loading(); });
    // One signal when loading starts and one when it ends; a third would mean the state flickered
    // on the way.
    EXPECT_EQ(loading.count(), 2);
    EXPECT_FALSE(model.error());
    ASSERT_TRUE(model.ride());
    EXPECT_TRUE(model.isRemote());
    EXPECT_EQ(model.ride()->summary.id, "acct-1");
    EXPECT_EQ(model.ride()->summary.name, "Lunch loop");
    ASSERT_EQ(model.ride()->records.size(), 90u);
    const RideRecord& later = model.ride()->records[10];
    EXPECT_EQ(later.sample.powerWatts, std::optional<int>(180));
    EXPECT_EQ(later.sample.heartRateBPM, std::optional<int>(150));
    ASSERT_TRUE(later.sample.speedKPH);
    // No speed stream is seeded, so this value has to come from distance over time: 8 m each
    // second × 3.6 = 28.8 km/h.
    EXPECT_NEAR(*later.sample.speedKPH, 28.8, 1e-9);
    EXPECT_FALSE(history->ride("acct-1")) << "opening does not copy the ride onto this computer";

    // The account keeps its rides: the delete is refused with where to delete it, and nothing
    // on this computer or the account changes.
    EXPECT_EQ(model.deleteReportingError(nullptr),
              std::optional<std::string>("Could not delete ride: Could not update ride history: This ride is in your tarvik account. "
                                         "Delete it on " +
                                         RideDetailViewModel::websiteDomain() + "."));
    // The refusal must also leave the backend's copy alone, so its stored status is read directly
    // instead of through the model.
    EXPECT_EQ(backend->section("activities")["items"]["acct-1"]["status"], "ready");
    // This computer has no recording of it to mark real.
    EXPECT_EQ(model.markRealReportingError(nullptr),
              std::optional<std::string>("Could not mark the ride as real: The recorded ride data is missing or invalid."));
}

// One way for the detail request to fail, with the exact text the page then shows.
struct RefusalCase {
    const char* name;
    int status; // the backend's answer to the detail request; 0: the ride is another rider's
    const char* shown;
};

class RideDetailRefusalTest : public RideDetailAccountTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RideDetailRefusalTest, AFetchThatFailsSaysWhyAndShowsNoRide)
{
    const RefusalCase c = GetParam();
    // With status 0 no fault is injected: the ride is stored under another owner and the backend's
    // own ownership check has to turn the request down. The other cases use the rider's own ride,
    // so the injected status is the sole cause of failure.
    seedAccountRide("acct-1", c.status == 0 ? std::string("someone-else") : session.userID, 30);
    if (c.status != 0)
        backend->fail("GET", QStringLiteral("v1/activities/{id}"), {.status = c.status});
    RideDetailViewModel model(history, "acct-1", sync);
    opened(model);
    EXPECT_FALSE(model.ride());
    // A ride counts as remote only once it has been fetched, so a failed fetch leaves this false.
    EXPECT_FALSE(model.isRemote());
    EXPECT_EQ(model.error(), std::optional<std::string>(c.shown));
}

// Another rider's ride gives the same text as a missing one, so the message does not reveal that
// the id exists. The names become part of the test names, which GoogleTest requires to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Answers, RideDetailRefusalTest,
                         ::testing::Values(RefusalCase {"GoneFromTheAccount", 404, "This ride is no longer available."},
                                           RefusalCase {"AnotherRidersRide", 0, "This ride is no longer available."},
                                           RefusalCase {"BackendFailing", 500,
                                                        "tarvik is temporarily unavailable. Your ride is saved and will upload "
                                                        "automatically when the app can connect."},
                                           RefusalCase {"AccessDenied", 403,
                                                        "tarvik denied access. Check that your email is verified and the account "
                                                        "can access this activity."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both loads go through the same model, since the point is that a failure leaves nothing behind
// that blocks or taints a later attempt.
TEST_F(RideDetailAccountTest, OpeningAgainAfterAFailedFetchShowsTheRide)
{
    seedAccountRide("acct-1", session.userID, 30);
    backend->fail("GET", QStringLiteral("v1/activities/{id}"), {.status = 500});
    RideDetailViewModel model(history, "acct-1", sync);
    opened(model);
    ASSERT_TRUE(model.error());
    // Without this the second request could meet the injected 500 again.
    backend->clearFaults();
    model.load();
    EXPECT_FALSE(model.error()) << "the old failure is not shown while the ride is fetched again";
    pumpUntil([&] { return !model.loading(); });
    EXPECT_FALSE(model.error());
    ASSERT_TRUE(model.ride());
    EXPECT_EQ(model.ride()->records.size(), 30u);
    EXPECT_TRUE(model.isRemote());
}

// Three models that must settle inside load() itself. Nothing is pumped between load() and the
// checks, so a fetch that had started would show up as loading still being true.
TEST_F(RideDetailAccountTest, NoFetchWithoutASessionOrForARideOnThisComputer)
{
    seedAccountRide("acct-1", session.userID, 30);
    addRide("local-1", 60);

    // The sync is signed in here, so it is the ride's presence in the local history, not a missing
    // account, that keeps the request from being made.
    RideDetailViewModel local(history, "local-1", sync);
    local.load();
    EXPECT_FALSE(local.loading());
    ASSERT_TRUE(local.ride());
    EXPECT_FALSE(local.isRemote());
    EXPECT_EQ(local.ride()->records.size(), 60u);

    // A null sync is accepted, and a ride missing locally is then reported as unavailable at once.
    RideDetailViewModel noAccount(history, "acct-1", nullptr);
    noAccount.load();
    EXPECT_FALSE(noAccount.loading());
    EXPECT_EQ(noAccount.error(), std::optional<std::string>("This ride is no longer available."));

    run(sync->signOut());
    // Stops the test if signing out left a session, because the checks below would then exercise
    // the ordinary fetch.
    ASSERT_FALSE(sync->session());
    RideDetailViewModel signedOut(history, "acct-1", sync);
    signedOut.load();
    EXPECT_FALSE(signedOut.loading());
    EXPECT_EQ(signedOut.error(), std::optional<std::string>("This ride is no longer available."));
    // Covers all three models together, as the count runs over the whole test.
    EXPECT_EQ(detailRequests(), 0u) << "the account was never asked";
}

} // namespace
} // namespace tarvik
