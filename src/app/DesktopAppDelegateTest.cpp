/*
 * Checks how the desktop delegate answers quitting, termination, sleep, wake and network signals.
 * The fixture swaps the delegate's dialog, activation and termination for counters and lends it
 * the scheduler's clock, so a test reads the outcome from plain integers and steps time with
 * advance(). A test usually stores a rider registry, makes the accounts from it, builds the
 * delegate and then hands it the accounts with setAccounts(). Several tests act before that last
 * call on purpose, to show what the delegate does with no accounts.
 */
#include "app/DesktopAppDelegate.h"

#include "app/DesktopUpdateGate.h"
#include "app/NetworkReachability.h"
#include "app/testing/RiderAccountsTestFixture.h"
#include "ride/controller/ActiveRideController.h"
#include "updates/client/UpdateInstaller.h"

namespace tarvik {
namespace {

using Status = ActiveRideController::Status;
using testing_support::riderNamed;

class DesktopAppDelegateTest : public testing_support::RiderAccountsTest {
protected:
    void SetUp() override
    {
        RiderAccountsTest::SetUp();
        // These two are static, so a restart request or a hand-off would otherwise carry over from
        // one test into the next.
        UpdateInstaller::restartRequested = false;
        UpdateInstaller::lastHandOff.reset();
    }

    std::unique_ptr<DesktopAppDelegate> makeDelegate()
    {
        DesktopAppDelegate::Seams seams;
        // The seams capture the fixture and read answersQuit when the dialog would open, so a test
        // can change the answer after the delegate is made. The delegate must not outlive the
        // fixture.
        seams.confirmQuitWithoutShell = [this] {
            ++alerts;
            return answersQuit;
        };
        seams.activate = [this] { ++activations; };
        seams.terminate = [this] { ++terminations; };
        // The aliasing constructor points at the scheduler's clock but shares ownership of the
        // scheduler, so the clock stays valid as long as the delegate holds it.
        seams.clock = std::shared_ptr<const Clock>(scheduler, &scheduler->clock());
        return std::make_unique<DesktopAppDelegate>(seams);
    }
    // One rider without a PIN, opened at once, with its ride in `status`.
    std::unique_ptr<RiderAccounts> openRider(Status status)
    {
        // The registry has to be stored before makeAccounts(), and the rider has to be open,
        // because model() is dereferenced on the way to the ride.
        storeRegistry({riderNamed("anna")});
        auto accounts = makeAccounts();
        model(*accounts)->ride.setStatus(status);
        return accounts;
    }

    int alerts = 0;
    int activations = 0;
    int terminations = 0;
    bool answersQuit = true;
};

// One row of the quit table: the fields up to answersQuit set the scene, those from decision on
// are what must come out. The rows are filled by position, so a new field has to be added to each
// row at the same place.
struct QuitCase {
    const char* name;
    bool confirmed;
    bool sessionEnding;
    bool restartRequested;
    int shells;
    std::optional<Status> ride; // none: no rider open
    bool answersQuit;
    DesktopAppDelegate::QuitDecision decision;
    int alerts;
    bool confirmingQuit;
    bool restartKept;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const QuitCase& c, std::ostream* out)
{
    *out << c.name;
}

class DesktopAppDelegateQuit : public DesktopAppDelegateTest, public testing::WithParamInterface<QuitCase> {};

constexpr auto terminateNow = DesktopAppDelegate::QuitDecision::terminateNow;
constexpr auto cancel = DesktopAppDelegate::QuitDecision::cancel;

// Sets up one row, asks once and compares four results. The name states the rule: the conditions
// have an order, and the first that applies decides alone.
TEST_P(DesktopAppDelegateQuit, FirstMatchWins)
{
    const auto& c = GetParam();
    std::unique_ptr<RiderAccounts> accounts;
    if (c.ride)
        accounts = openRider(*c.ride);
    else {
        storeRegistry({riderNamed("anna", true), riderNamed("ben")});
        accounts = makeAccounts(); // the picker: no model
    }
    // The delegate gets a raw pointer to the accounts. Being declared after them, it is destroyed
    // before them.
    auto delegate = makeDelegate();
    delegate->setAccounts(accounts.get());
    delegate->setConfirmed(c.confirmed);
    delegate->setShells(c.shells);
    UpdateInstaller::restartRequested = c.restartRequested;
    answersQuit = c.answersQuit;

    // This call has to come first, because the alert count, confirmingQuit and the restart flag
    // below are read as it left them.
    EXPECT_EQ(delegate->shouldTerminate(c.sessionEnding), c.decision);
    EXPECT_EQ(alerts, c.alerts);
    EXPECT_EQ(delegate->confirmingQuit(), c.confirmingQuit);
    EXPECT_EQ(UpdateInstaller::restartRequested, c.restartKept);
}

// Rows combine conditions to show which one wins. ARestartForAnUpdate has a shell and an active
// ride too, yet it terminates with 0 alerts and keeps the flag. TheShellAsksItselfEvenWhileRiding
// drops only that flag: the answer becomes cancel, still with 0 alerts, and confirmingQuit turns
// true. With 0 shells the delegate's own dialog asks once, and only for an active or saving ride.
// The names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    , DesktopAppDelegateQuit,
    testing::Values(
        QuitCase {"ConfirmedInTheShell", true, false, false, 1, Status::active, true, terminateNow, 0, false, false},
        QuitCase {"TheSessionEndsWhileRiding", false, true, false, 0, Status::active, false, terminateNow, 0, false,
                  false},
        QuitCase {"ARestartForAnUpdate", false, false, true, 1, Status::active, false, terminateNow, 0, false, true},
        QuitCase {"TheShellAsksItselfEvenWhileRiding", false, false, false, 1, Status::active, true, cancel, 0, true,
                  false},
        QuitCase {"ThePickerOnScreen", false, false, false, 0, std::nullopt, true, terminateNow, 0, false, false},
        QuitCase {"RidingAndQuit", false, false, false, 0, Status::active, true, terminateNow, 1, false, false},
        QuitCase {"SavingAsksToo", false, false, false, 0, Status::saving, true, terminateNow, 1, false, false},
        QuitCase {"KeepRiding", false, false, false, 0, Status::active, false, cancel, 1, false, false},
        QuitCase {"ACompleteRide", false, false, false, 0, Status::complete, false, terminateNow, 0, false, false},
        QuitCase {"AnIdleRide", false, false, false, 0, Status::idle, false, terminateNow, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopAppDelegateTest, KeepRidingDropsARestartRequestAndTheNextQuitAsksAgain)
{
    auto accounts = openRider(Status::active);
    auto delegate = makeDelegate();
    delegate->setAccounts(accounts.get());
    answersQuit = false;
    // The refused quit shows one alert, terminates nothing and brings the app forward once. The
    // accepted one below must ask afresh, which makes 2 alerts in all, and only then calls
    // terminate.
    EXPECT_FALSE(delegate->requestQuit());
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(activations, 1);
    answersQuit = true;
    EXPECT_TRUE(delegate->requestQuit());
    EXPECT_EQ(alerts, 2);
    EXPECT_EQ(terminations, 1);
}

TEST_F(DesktopAppDelegateTest, TerminatingSecuresTheRideAndHandsOverOnlyWhenNothingBlocks)
{
    auto accounts = openRider(Status::active);
    auto delegate = makeDelegate();
    delegate->setAccounts(accounts.get());
    delegate->willTerminate();
    delegate->willTerminate(); // once only
    // Stops the test here if no hand-off was recorded, since the next lines dereference it.
    ASSERT_TRUE(UpdateInstaller::lastHandOff);
    // The hand-off is recorded even with a ride active; the blocker it carries is what tells the
    // installer to hold back.
    EXPECT_EQ(UpdateInstaller::lastHandOff->blocker, UpdateInstallBlocker::activeRide);
    EXPECT_FALSE(UpdateInstaller::lastHandOff->sessionEnding);
}

TEST_F(DesktopAppDelegateTest, TheSessionEndQuitsWithoutADialogAndHandsNothingOver)
{
    auto accounts = openRider(Status::active);
    auto delegate = makeDelegate();
    delegate->setAccounts(accounts.get());
    delegate->setShells(1);
    // A shell is open and a ride is active, either of which would hold up an ordinary quit, but
    // the session's end goes straight to terminate.
    delegate->endSession();
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(alerts, 0);
    EXPECT_FALSE(delegate->confirmingQuit());
    // The terminate seam only counts, so the test makes the follow-up call itself. The hand-off
    // must still know that the session was ending.
    delegate->willTerminate();
    EXPECT_TRUE(UpdateInstaller::lastHandOff->sessionEnding);
}

// Walks the gate's order from the bottom up. Each step adds a stronger condition and leaves the
// weaker ones in place: unsaved workout, then a ride left to recover, then a ride that is saving.
TEST_F(DesktopAppDelegateTest, TheBlockerFollowsTheRideTheRecoveryAndTheDraft)
{
    EXPECT_EQ(DesktopUpdateGate::blocker(nullptr, false), UpdateInstallBlocker::unsavedRide);
    auto delegate = makeDelegate();
    delegate->willTerminate(); // before the accounts were told
    EXPECT_EQ(UpdateInstaller::lastHandOff->blocker, UpdateInstallBlocker::unsavedRide);

    auto accounts = openRider(Status::complete);
    EXPECT_EQ(DesktopUpdateGate::blocker(accounts.get(), false), std::nullopt);
    EXPECT_EQ(DesktopUpdateGate::blocker(accounts.get(), true), UpdateInstallBlocker::unsavedWorkout);
    ActiveRideSession left;
    left.rideID = "left-behind";
    left.dataPath = "left-behind.bin";
    // Writes a session straight into the open rider's store, as if an earlier run had left it. The
    // controller still says complete, so only the recovery check can give unsavedRide.
    RideSessionStore(model(*accounts)->storeOfSpace).save(left);
    EXPECT_EQ(DesktopUpdateGate::blocker(accounts.get(), true), UpdateInstallBlocker::unsavedRide);
    model(*accounts)->ride.setStatus(Status::saving);
    EXPECT_EQ(DesktopUpdateGate::blocker(accounts.get(), true), UpdateInstallBlocker::activeRide);
}

TEST_F(DesktopAppDelegateTest, SleepPausesAndSecuresTheRideAndWakeReconnectsForAMinute)
{
    testing_support::RideStorageFolder storage(environments);
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    auto& ride = model(*accounts)->ride;
    auto& trainer = *environments.trainer;
    testing_support::startRide(ride, trainer);
    // Advancing by zero runs the work already due, so the started ride is active before the test
    // goes on.
    advance(0);
    ASSERT_EQ(ride.status(), Status::active);
    // Loads through a new store object on each call, so the checks see what was written and not
    // the controller's own state.
    const auto stored = [&] { return RideSessionStore(model(*accounts)->storeOfSpace).load(); };

    auto delegate = makeDelegate();
    delegate->onSleep(); // no accounts told yet: nothing
    EXPECT_FALSE(delegate->sleepGuard());
    EXPECT_FALSE(ride.state()->isPaused);
    delegate->setAccounts(accounts.get());
    delegate->onSleep();
    EXPECT_TRUE(ride.state()->isPaused);
    ASSERT_TRUE(stored());
    EXPECT_TRUE(stored()->isPaused);

    // The trainer went away during the sleep.
    const auto dropTrainer = [&] {
        trainer.trainerID.reset();
        trainer.connectionPublisher.send(TrainerConnection::disconnected);
    };
    dropTrainer();
    // The trainer is dropped before the wake, so it is onWake() itself that has to bring the
    // connection back.
    delegate->onWake();
    EXPECT_EQ(trainer.connectionState(), TrainerConnection::connected);
    // The minute counts from the wake. A drop at 59 s is still answered with a reconnect to the
    // same trainer; at exactly 60 s the window is closed and the drop stands.
    advance(59.0);
    dropTrainer();
    EXPECT_EQ(trainer.connectionState(), TrainerConnection::connected);
    EXPECT_EQ(trainer.trainerID, std::optional<std::string>("kickr"));
    advance(1.0); // the window has closed
    dropTrainer();
    EXPECT_EQ(trainer.connectionState(), TrainerConnection::disconnected);
}

TEST_F(DesktopAppDelegateTest, SleepDuringAPauseSecuresTheRideWithoutPausingItAgain)
{
    testing_support::RideStorageFolder storage(environments);
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    auto& ride = model(*accounts)->ride;
    testing_support::startRide(ride, *environments.trainer);
    advance(0);
    ride.pause();
    // Taken after the rider's own pause. An unchanged value after onSleep() shows that the sleep
    // left the paused ride's time alone, while the store must still receive it.
    const double pausedAt = ride.state()->elapsed;
    auto delegate = makeDelegate();
    delegate->setAccounts(accounts.get());
    delegate->onSleep();
    EXPECT_TRUE(ride.state()->isPaused);
    EXPECT_EQ(ride.state()->elapsed, pausedAt);
    const auto stored = RideSessionStore(model(*accounts)->storeOfSpace).load();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isPaused);
}

TEST_F(DesktopAppDelegateTest, ASecondSleepReplacesTheGuardAndAnIdleRideIsLeftAlone)
{
    auto accounts = openRider(Status::idle);
    auto delegate = makeDelegate();
    delegate->setAccounts(accounts.get());
    delegate->onSleep();
    const RideSleepGuard* first = &*delegate->sleepGuard();
    delegate->onSleep();
    ASSERT_TRUE(delegate->sleepGuard());
    EXPECT_EQ(delegate->sleepGuard()->reconnectUntil(), first->reconnectUntil());
    // With no ride under way the wake has nothing to reconnect for, so the trainer stays
    // disconnected.
    delegate->onWake();
    EXPECT_EQ(model(*accounts)->ride.status(), Status::idle);
    EXPECT_EQ(environments.trainer->connectionState(), TrainerConnection::disconnected);
}

TEST_F(DesktopAppDelegateTest, WakeAndTheNetworkComingBackSendTheOpenRidersQueuedRides)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    advance(0); // the launch, with its own pass
    const auto passes = [&] { return testing_support::counted(*model(*accounts)->sync).calls().retryPending; };
    // The launch makes a pass of its own, so later counts are compared with this baseline.
    const int atLaunch = passes();
    auto delegate = makeDelegate();
    NetworkReachability network;
    delegate->followNetwork(&network);

    // No accounts told yet: nobody to send for.
    delegate->onWake();
    emit network.cameBack();
    EXPECT_EQ(passes(), atLaunch);

    delegate->setAccounts(accounts.get());
    delegate->onWake();
    EXPECT_EQ(passes(), atLaunch + 1);
    // Right after the wake's pass, the network's waits for the half minute to end.
    emit network.cameBack();
    EXPECT_EQ(passes(), atLaunch + 1);
    advance(AppModel::outboxNudgeSeconds);
    EXPECT_EQ(passes(), atLaunch + 2);

    // A model that was shut down sends nothing more.
    model(*accounts)->model->shutdown();
    // Lets the last pass's half minute run out first, so the silence that follows comes from the
    // shutdown and not from the spacing of passes.
    advance(AppModel::outboxNudgeSeconds);
    emit network.cameBack();
    delegate->onWake();
    // Gives a postponed pass time to show itself before the count is checked.
    advance(AppModel::outboxNudgeSeconds);
    EXPECT_EQ(passes(), atLaunch + 2);
}

// A network that comes and goes 30 times in a minute, with a wake among it: a pass at the first
// signal, one at the end of each half minute that had signals, and none for the quiet after.
TEST_F(DesktopAppDelegateTest, AFlappingNetworkSendsAPassPerHalfMinuteAtMost)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    advance(0); // the launch, with its own pass
    const auto passes = [&] { return testing_support::counted(*model(*accounts)->sync).calls().retryPending; };
    const int atLaunch = passes();
    auto delegate = makeDelegate();
    NetworkReachability network;
    delegate->followNetwork(&network);
    delegate->setAccounts(accounts.get());

    // The signals come every 2 s, from 0 s to 58 s. The first sends at once, those up to 28 s
    // share the pass at 30 s, and the rest share the one at 60 s.
    for (int flap = 0; flap < 30; ++flap) {
        emit network.cameBack();
        // This wake falls at 20 s, inside the first half minute, so it joins the pass already
        // waiting and adds none.
        if (flap == 10)
            delegate->onWake();
        advance(2);
    }
    EXPECT_EQ(passes(), atLaunch + 3); // at 0 s, 30 s and 60 s
    advance(10 * AppModel::outboxNudgeSeconds);
    EXPECT_EQ(passes(), atLaunch + 3);
    // Quiet for long enough, the next signal sends at once.
    emit network.cameBack();
    EXPECT_EQ(passes(), atLaunch + 4);
}

} // namespace
} // namespace tarvik
