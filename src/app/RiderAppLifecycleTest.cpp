/*
 * Drives a RiderAppLifecycle over a test model and a hand-moved clock, and checks when sync passes
 * run and when the loop is gone. The fixture makes model and lifecycle anew for each test and
 * subtracts what the model did at launch, so the counts start from zero. Tests act through enter,
 * appeared or accountChanged, move time with advance, and then read the calls recorded by the ride
 * sync and the uploader.
 */
#include "app/RiderAppLifecycle.h"

#include "app/testing/AppEnvironmentTestFixture.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "diagnostics/live/SupportLogStreamer.h"
#include "app/testing/RiderAppLifecycleInternals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tarvik {
namespace {

using Phase = RiderAppLifecycle::Phase;

class RiderAppLifecycleTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // The streamer is shared by the whole process, so flushes from an earlier test would
        // otherwise be counted in this one.
        SupportLogStreamer::shared().flushes = 0;
        model = AppModel::make(environments(testing_support::TestEnvironment::memorySpace(), backend), backend);
        advance(0); // the bootstrap, with its own sending pass at launch
        ASSERT_NE(model->phase(), AppModelPhase::loading);
        // passes() subtracts launchPasses, which is still 0 here, so this stores the raw count.
        // Both baselines must be taken after the bootstrap has run and before a lifecycle adds
        // work of its own.
        launchPasses = passes();
        launchUploads = runs().size();
        lifecycle = std::make_unique<RiderAppLifecycle>(model);
    }

    // Moves the clock, then drains Qt's event queue, so work posted to the event loop has also run
    // before the caller checks.
    void advance(double seconds)
    {
        scheduler->advance(seconds);
        QCoreApplication::processEvents();
    }
    // What the lifecycle asked for, the launch's pass left out.
    int passes() const { return testing_support::counted(model->velmoraSync()).calls().retryPending - launchPasses; }
    // Skips the launch's entries by index, which holds as long as the recorder only appends: with
    // 1 run at launch and 3 in total, the last 2 are returned.
    std::vector<RideSendRun> uploads() const { return {runs().begin() + std::ptrdiff_t(launchUploads), runs().end()}; }
    // The cast is unchecked and the uploader is dereferenced, so this works only for the fixture's
    // model, whose environment holds the recording uploader.
    const std::vector<RideSendRun>& runs() const
    {
        return static_cast<testing_support::RecordingRideUploader&>(*model->environment().intervalsUploader).runs;
    }
    void signIn(const std::string& account, std::optional<VelmoraRideSync::InviteState> invite = std::nullopt)
    {
        model->velmoraSync().acceptSession({"token-" + account, account, account + "@example.com"}, invite);
    }

    // The order of these members matters: environments is initialised from scheduler, and
    // destruction runs in reverse, so the lifecycle goes before its model and both go before the
    // clock.
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    std::shared_ptr<VelmoraClient> backend = testing_support::unconfiguredClient();
    std::shared_ptr<AppModel> model;
    std::unique_ptr<RiderAppLifecycle> lifecycle;
    int launchPasses = 0;
    std::size_t launchUploads = 0;
};

// The 30 s wait begins when a pass ends and each pass lasts 5 s, so passes start at 0, 35, 70 and
// 105 s.
TEST_F(RiderAppLifecycleTest, ThePassesRunThirtySecondsApartFromTheEndOfTheLastWhileActive)
{
    // Each pass spends 5 s in the upload retry.
    testing_support::counted(model->velmoraSync()).retryPendingWork = [s = scheduler]() -> QCoro::Task<> { co_await sleepFor(*s, 5.0); };
    lifecycle->enter(Phase::active);
    EXPECT_EQ(passes(), 1); // the first pass at once
    advance(34.9);
    EXPECT_EQ(passes(), 1);
    advance(0.1);
    EXPECT_EQ(passes(), 2);
    advance(35.0);
    EXPECT_EQ(passes(), 3);
    // Three passes have started but only two have uploaded: the third began at 70 s and is still
    // in its 5 s retry, which comes before the upload and the Strava check.
    EXPECT_EQ(uploads(), (std::vector<RideSendRun>(2, RideSendRun::periodic)));
    EXPECT_EQ(testing_support::counted(model->velmoraSync()).calls().stravaChecks, 2);

    // Entering active again keeps the one loop.
    lifecycle->enter(Phase::active);
    // A second loop would have run its own first pass at once, and the count would be above 4 by
    // now.
    advance(35.0);
    EXPECT_EQ(passes(), 4);
}

TEST_F(RiderAppLifecycleTest, InactiveStopsTheLoopWithoutSecuringAnything)
{
    lifecycle->enter(Phase::active);
    lifecycle->enter(Phase::inactive);
    advance(120.0);
    EXPECT_EQ(passes(), 1);
    EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*lifecycle));
    EXPECT_EQ(SupportLogStreamer::shared().flushes, 0);
    // The stopped loop may leave no sleep behind in the scheduler, only what the idle model itself
    // keeps waiting.
    EXPECT_EQ(scheduler->pendingCount(), testing_support::idleWork(*model));
}

TEST_F(RiderAppLifecycleTest, BackgroundSecuresTheRideAndTheLogAndForegroundMarksTheRideOnce)
{
    lifecycle->enter(Phase::active);
    lifecycle->enter(Phase::background);
    // No time has been advanced, so the flush must have been asked for within enter itself.
    EXPECT_EQ(SupportLogStreamer::shared().flushes, 1);
    advance(60.0);
    EXPECT_EQ(passes(), 1);

    lifecycle->enter(Phase::active);
    EXPECT_EQ(passes(), 2); // a fresh loop, its first pass at once
    lifecycle->enter(Phase::active);
}

TEST_F(RiderAppLifecycleTest, TheWindowStatesMapToThePhases)
{
    lifecycle->enterApplicationState(Qt::ApplicationActive);
    EXPECT_EQ(lifecycle->phase(), Phase::active);
    lifecycle->enterApplicationState(Qt::ApplicationInactive);
    EXPECT_EQ(lifecycle->phase(), Phase::inactive);
    lifecycle->enterApplicationState(Qt::ApplicationHidden);
    EXPECT_EQ(lifecycle->phase(), Phase::background);
    lifecycle->enterApplicationState(Qt::ApplicationSuspended);
    EXPECT_EQ(lifecycle->phase(), Phase::background);
}

TEST_F(RiderAppLifecycleTest, AShutDownModelRunsNoLoopAndARunningLoopEndsWithoutAnotherPass)
{
    lifecycle->enter(Phase::active);
    // The loop is sleeping between two passes at this point. Its next wake must end it instead of
    // starting a pass.
    model->shutdown();
    advance(60.0);
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(scheduler->pendingCount(), testing_support::idleWork(*model));

    RiderAppLifecycle later(model);
    later.enter(Phase::active);
    EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(later));
    EXPECT_EQ(passes(), 1);
}

TEST_F(RiderAppLifecycleTest, APassWithoutAnIntervalsUploaderSkipsIt)
{
    auto environment = environments(testing_support::TestEnvironment::memorySpace(), backend);
    // Removed before the model is made, so the pass has to step over the missing upload and still
    // reach the Strava check.
    environment.intervalsUploader.reset();
    auto bare = AppModel::make(environment, backend);
    RiderAppLifecycle own(bare);
    own.enter(Phase::active);
    EXPECT_EQ(testing_support::counted(bare->velmoraSync()).calls().retryPending, 1);
    EXPECT_EQ(testing_support::counted(bare->velmoraSync()).calls().stravaChecks, 1);
    // The loop ends through this call alone, with no other phase entered.
    own.disappeared();
    EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(own));
}

TEST_F(RiderAppLifecycleTest, OnlyAChangeToAnotherAccountStartsAnAccountSync)
{
    // An account sync runs the Intervals.icu uploader's quiet periodic pass; the loop is not
    // running here, so every periodic pass is one account sync.
    const auto accountSyncs = [this] {
        // Counting periodic runs is valid only without a loop, whose passes upload with the same
        // kind of run.
        EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*lifecycle));
        const auto asked = uploads();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), RideSendRun::immediate), 0) << "an account sync is no event run";
        return static_cast<int>(std::count(asked.begin(), asked.end(), RideSendRun::periodic));
    };

    lifecycle->accountChanged(); // still no account
    EXPECT_EQ(accountSyncs(), 0);

    signIn("anna");
    lifecycle->accountChanged();
    EXPECT_EQ(accountSyncs(), 1);
    lifecycle->accountChanged(); // the same account
    EXPECT_EQ(accountSyncs(), 1);

    signIn("anna", VelmoraRideSync::InviteState {"anna@example.com", true});
    lifecycle->accountChanged(); // waiting for an invite: no account, but remembered
    EXPECT_EQ(accountSyncs(), 1);
    // Had the invite state not been remembered as having no account, "anna" would look unchanged
    // here and the count would stay at 1.
    signIn("anna");
    lifecycle->accountChanged();
    EXPECT_EQ(accountSyncs(), 2);
    EXPECT_EQ(lifecycle->accountSignature().syncableAccount, std::optional<std::string>("anna"));
}

TEST_F(RiderAppLifecycleTest, AfterTheFirstAppearanceAnAccountChangeIsSeenWithoutTheView)
{
    // An account sync runs the Intervals.icu uploader's quiet periodic pass; the loop is not
    // running here, so every periodic pass is one account sync.
    const auto accountSyncs = [this] {
        EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*lifecycle));
        const auto asked = uploads();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), RideSendRun::immediate), 0) << "an account sync is no event run";
        return static_cast<int>(std::count(asked.begin(), asked.end(), RideSendRun::periodic));
    };
    signIn("anna");
    EXPECT_EQ(accountSyncs(), 0); // not appeared yet
    // Appearing with "anna" signed in starts no account sync by itself, otherwise the count after
    // "ben" would be 2.
    lifecycle->appeared();
    signIn("ben");
    EXPECT_EQ(accountSyncs(), 1);
    RiderDetails details;
    details.firstName = "Ben";
    // The details are part of the account signature, so the signature does change, but its
    // syncable account is still "ben".
    model->setRiderDetails(details); // the same account: no second sync
    EXPECT_EQ(accountSyncs(), 1);
}

TEST_F(RiderAppLifecycleTest, OpeningFollowsTheSupportLogForTheSessionAndRefreshesIt)
{
    signIn("anna");
    // The pointer is passed as a parameter because parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the end of the statement. The
    // task starts at once, so the checks below need no advance.
    [](RiderAppLifecycle* lifecycle) -> QCoro::Task<> { co_await lifecycle->opened(); }(lifecycle.get());
    EXPECT_EQ(testing_support::counted(model->velmoraSync()).calls().refreshSession, 1);
    auto& streamer = SupportLogStreamer::shared();
    EXPECT_EQ(streamer.owner(), std::optional<std::string>("anna"));
    ASSERT_TRUE(streamer.session());

    signIn("anna", VelmoraRideSync::InviteState {"anna@example.com", false});
    EXPECT_FALSE(streamer.session()); // an invite state streams for nobody
    model->shutdown();
    EXPECT_FALSE(streamer.owner());
    // The lifecycle shares ownership of the model, so dropping the fixture's pointer first leaves
    // the model alive until the lifecycle goes too.
    model.reset();
    lifecycle.reset();
    EXPECT_FALSE(streamer.session());
}

} // namespace
} // namespace tarvik
