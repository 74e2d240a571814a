// Ride presence of an opened rider against the local backend, on virtual time.

#include "account/client/testing/DirectBackendLoader.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalFriends.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tarvik {
namespace {

// Runs the whole app model against an in-process backend, with time that moves only when a test
// advances it. The members are built in the order they are declared, and that order matters: the
// client needs the backend, and the environments need the scheduler. The model comes last, so it
// is destroyed before everything it was built from.
class RidePresenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // The token is the one in `session`, so the backend knows the bearer of a signed-in test.
        backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "anna@example.com");
    }
    void TearDown() override
    {
        // The model is still null when a test ends before `open`, and the shutdown test has
        // already shut it down once by the time this runs.
        if (model)
            model->shutdown();
    }
    void open(bool signedIn)
    {
        model = AppModel::make(environments(space, client), client);
        if (signedIn)
            model->velmoraSync().acceptSession(session, std::nullopt);
        // Moves no time, but lets work that is due now run and delivers the events it posted.
        advance(0);
    }
    // Qt events are delivered only after the whole step of virtual time. Tests that need the
    // events between two passes handled therefore advance in several steps.
    void advance(double seconds)
    {
        scheduler->advance(seconds);
        QCoreApplication::processEvents();
    }
    std::vector<localbackend::LocalRequest> sent(const QByteArray& method) const
    {
        return backend.requestsTo(method, QStringLiteral("v1/presence/ride/{install}"));
    }
    void pedal(int seconds)
    {
        // Each sample carries the time before its step, so `seconds` samples also move the clock
        // by `seconds`.
        for (int i = 0; i < seconds; ++i) {
            TrainerSample sample;
            sample.powerWatts = 180;
            sample.powerMeasuredAt = scheduler->now();
            sample.cadenceRPM = 90;
            environments.trainer->samplePublisher.send(sample);
            advance(1);
        }
    }

    localbackend::LocalBackend backend;
    std::shared_ptr<VelmoraClient> client = testing_support::directClient(backend);
    const VelmoraSession session {"t", "anna", "anna@example.com"};
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<AppModel> model;
};

TEST_F(RidePresenceTest, WithoutARideNothingIsSent)
{
    open(true);
    // Three full intervals, so that later passes are covered as well as the first.
    advance(90);
    EXPECT_TRUE(sent("PUT").empty());
    EXPECT_TRUE(sent("DELETE").empty());
    EXPECT_FALSE(model->presence().reportedRiding());
}

TEST_F(RidePresenceTest, ALiveRideIsReportedEvery30SecondsAndWithdrawnOnceItEnds)
{
    // Has to come before `open`, which makes the model out of these environments.
    testing_support::RideStorageFolder storage(environments);
    open(true);
    model->presence().focusProvider = [] { return std::optional<std::string>("app"); };
    testing_support::startRide(model->activeRide(), *environments.trainer);
    // Thirty one-second steps span a full interval, so a pass falls within the ride.
    pedal(30);
    auto puts = sent("PUT");
    ASSERT_FALSE(puts.empty());
    const auto& last = puts.back();
    EXPECT_EQ(last.bearer(), std::optional<std::string>("t"));
    std::vector<std::string> names;
    // Joined in the order received, so the comparison below also fixes the order of the query
    // items.
    for (const auto& [name, value] : last.queryItems)
        names.push_back(name.toStdString() + "=" + value.toStdString());
    EXPECT_EQ(names, (std::vector<std::string> {"mode=workout", "focus=app", "platform=linux"}));
    const Json body = last.json();
    EXPECT_EQ(body["paused"], false);
    EXPECT_EQ(body["workout"], "Steady");
    EXPECT_FALSE(body.contains("course"));
    // Later checks count from here, which leaves open how many reports the start of the ride made.
    const auto count = puts.size();
    // One interval without any samples: the ride is still live and gives exactly one more report.
    advance(30);
    EXPECT_EQ(sent("PUT").size(), count + 1);

    // Friends of the rider see the ride.
    EXPECT_TRUE(backend.get<localbackend::LocalFriends>().presence(last.path.section('/', 3).toStdString()));

    // Leaves the active status without going through a real save. The first interval after it
    // brings the withdrawal; the second shows that neither a further withdrawal nor a report
    // follows.
    model->activeRide().setStatus(ActiveRideController::Status::saving);
    advance(30);
    advance(30);
    EXPECT_EQ(sent("DELETE").size(), 1u);
    EXPECT_EQ(sent("PUT").size(), count + 1);
    EXPECT_FALSE(model->presence().reportedRiding());
}

// The focus the overlay reports is the one the ride counts its seconds under, as it changes.
TEST_F(RidePresenceTest, TheRideCountsItsSecondsUnderTheFocusThePresenceReports)
{
    testing_support::RideStorageFolder storage(environments);
    open(true);
    std::optional<std::string> focus = "app";
    // Captured by reference, so the assignments below change what the provider answers in the
    // middle of the ride.
    model->presence().focusProvider = [&focus] { return focus; };
    testing_support::startRide(model->activeRide(), *environments.trainer);
    pedal(10);
    focus = "hud";
    pedal(5);
    focus = std::nullopt;
    pedal(3);
    const auto& seconds = model->activeRide().focusSeconds();
    ASSERT_EQ(seconds.count("app"), 1u) << "no ride second was counted under the overlay's focus";
    // One second of tolerance, because the second in which the focus changes may count on either
    // side.
    EXPECT_NEAR(seconds.at("app"), 10, 1);
    ASSERT_EQ(seconds.count("hud"), 1u);
    EXPECT_NEAR(seconds.at("hud"), 5, 1);
    EXPECT_EQ(seconds.size(), 2u) << "a focus that answers nothing counts nowhere";
    // The provider refers to a local variable that is gone before TearDown shuts the model down.
    model->presence().focusProvider = nullptr;
}

TEST_F(RidePresenceTest, ASignedOutRiderIsReportedWithoutBodyOrTokenAndNotWhilePaused)
{
    testing_support::RideStorageFolder storage(environments);
    open(false);
    testing_support::startRide(model->activeRide(), *environments.trainer);
    // One second past the interval, so the pass at 30 s is surely included.
    pedal(31);
    ASSERT_FALSE(sent("PUT").empty());
    EXPECT_FALSE(sent("PUT").back().bearer());
    EXPECT_TRUE(sent("PUT").back().body.isEmpty());
    // For a rider without a session a pause ends the reporting, so the next pass withdraws it.
    model->activeRide().pause();
    advance(30);
    EXPECT_EQ(sent("DELETE").size(), 1u);
}

TEST_F(RidePresenceTest, AShutdownEndsTheLoopWithoutAWithdrawal)
{
    testing_support::RideStorageFolder storage(environments);
    open(true);
    testing_support::startRide(model->activeRide(), *environments.trainer);
    pedal(31);
    model->shutdown();
    // Two more intervals with the ride never ended: a loop still running would have had its chance
    // to send.
    advance(60);
    EXPECT_TRUE(model->presence().task()->isFinished());
    EXPECT_TRUE(sent("DELETE").empty());
}

} // namespace
} // namespace tarvik
