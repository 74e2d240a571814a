/*
 * Runs RootViewLogic without a QML view: a test brings a rider's model into some state, hands the
 * accounts to a new logic and reads which layers it would show. setAccounts() makes the first
 * decision at once, so the state that decision should see is set before it. Later changes arrive
 * through the signals the logic follows, or through refresh() where a test calls it. Waits run on
 * virtual time, moved by accounts.advance(). The lifecycle test also emits the application's state
 * signal by hand.
 */
#include "RootViewLogic.h"

#include "ShellFixture.h"
#include "app/RiderAppLifecycle.h"
#include "ride/controller/ActiveRideController.h"
#include "app/testing/RiderAppLifecycleInternals.h"
#include "onboarding/RideWarmUp.h"

#include <QGuiApplication>

namespace tarvik {
namespace {

using testing::rider;
using testing::TestAccounts;

struct RootViewLogicTest : ::testing::Test {
    void SetUp() override
    {
        // With a single rider a model is open straight away, with no select() as in the two-rider
        // test at the end.
        accounts.make({rider("ana")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
    }
    // Hands the sync service a finished session. A test that leaves this out starts on the sign-in
    // screen.
    void signIn() { model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt); }
    // As the onboarding's end leaves the model: done and ready.
    void finishOnboarding()
    {
        model->saveFTP(220);
        model->completeOnboarding();
        ASSERT_EQ(model->phase(), AppModelPhase::ready);
    }

    TestAccounts accounts;
    // Borrowed from the accounts, which must stay alive as long as it is used.
    AppModel* model = nullptr;
};

// The phase alone does not settle the content: onboarding with a check under way gives
// "checkingAccount", and the same phase without one gives "onboarding".
TEST_F(RootViewLogicTest, ContentFollowsThePhaseAndTheAccountCheck)
{
    signIn();
    const struct {
        AppModelPhase phase;
        bool checking;
        const char* content;
    } cases[] = {
        {AppModelPhase::loading, false, "loading"},
        {AppModelPhase::ready, false, "home"},
        {AppModelPhase::onboarding, true, "checkingAccount"},
        {AppModelPhase::onboarding, false, "onboarding"},
    };
    for (const auto& c : cases) {
        model->setPhase(c.phase);
        testing::setCheckingAccount(*model, c.checking);
        // A new logic for each case, so that its first decision is the one judged.
        RootViewLogic logic;
        QStringList decided;
        // Connected before setAccounts(), which already announces the first decision. Only the
        // first entry counts: showing the check layer starts the check, and its end moves the
        // content on to "onboarding".
        QObject::connect(&logic, &RootViewLogic::screenChanged, [&] { decided << logic.content(); });
        logic.setAccounts(accounts.accounts.get());
        // The first decision is announced even when the facts equal the logic's defaults, so this
        // list can't be empty.
        ASSERT_FALSE(decided.isEmpty());
        EXPECT_EQ(decided.first(), QString::fromLatin1(c.content)) << c.content;
        EXPECT_FALSE(logic.showsSignInScreen());
        EXPECT_EQ(logic.loaded(), c.phase != AppModelPhase::loading);
    }
}

// No refresh() and no advance here: setAccounts() shows the layer, the layer starts the check, and
// the end of the check is announced by the model, which makes the logic decide again. The 5 s
// limit is never waited for.
TEST_F(RootViewLogicTest, TheAccountCheckLayerRunsTheCheckWhichEndsIt)
{
    signIn();
    model->setPhase(AppModelPhase::onboarding);
    testing::setCheckingAccount(*model, true);
    RootViewLogic logic;
    logic.setAccounts(accounts.accounts.get());
    // The layer's check runs the profile pass; this backend-less one ends it at once.
    EXPECT_FALSE(model->checkingAccount());
    EXPECT_EQ(logic.content(), QStringLiteral("onboarding"));
}

TEST_F(RootViewLogicTest, TheViewDrivesTheRidersLifecycleWhileItIsThere)
{
    signIn();
    RiderAppLifecycle* lifecycle = accounts.accounts->lifecycle();
    ASSERT_NE(lifecycle, nullptr);
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // Counts the session refreshes asked of the sync service so far, read anew at each call.
    const auto refreshes = [&] { return testing_support::counted(model->velmoraSync()).calls().refreshSession; };
    {
        // The scope ends the logic before the test does, so the check after it sees what
        // destruction leaves behind.
        RootViewLogic logic;
        logic.setAccounts(accounts.accounts.get());
        // Setting the accounts only finds the lifecycle; appeared() is what drives it.
        EXPECT_FALSE(lifecycle->phase()) << "nothing before the view appears";
        EXPECT_EQ(refreshes(), 0);

        logic.appeared();
        ASSERT_TRUE(lifecycle->phase());
        EXPECT_EQ(refreshes(), 1) << "the opening refreshes the session";
        // Emitting the signal does not change the application's real state. It works because the
        // logic takes the state from the signal's argument.
        emit application->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_EQ(lifecycle->phase(), std::optional(RiderAppLifecycle::Phase::active));
        EXPECT_TRUE(RiderAppLifecycleInternals::isSyncing(*lifecycle));
        emit application->applicationStateChanged(Qt::ApplicationHidden);
        EXPECT_EQ(lifecycle->phase(), std::optional(RiderAppLifecycle::Phase::background));
        EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*lifecycle));
        emit application->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_TRUE(RiderAppLifecycleInternals::isSyncing(*lifecycle));

        // A minimized window is the app put away, whatever the application's state.
        logic.setWindowMinimized(true);
        EXPECT_EQ(lifecycle->phase(), std::optional(RiderAppLifecycle::Phase::background));
        EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*lifecycle));
        // The logic still records this state while minimized, and that record is what restoring
        // the window enters below.
        emit application->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*lifecycle));
        logic.setWindowMinimized(false);
        EXPECT_EQ(lifecycle->phase(), std::optional(RiderAppLifecycle::Phase::active));
        EXPECT_TRUE(RiderAppLifecycleInternals::isSyncing(*lifecycle));

        logic.disappeared();
        EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*lifecycle));
        // disappeared() cut the connection, so even a full change from inactive to active must not
        // restart the loop.
        emit application->applicationStateChanged(Qt::ApplicationInactive);
        emit application->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*lifecycle)) << "a view that went away follows nothing";

        // Each appearance opens again.
        logic.appeared();
        // One refresh for each appearance: the phase changes in between added none.
        EXPECT_EQ(refreshes(), 2);
        // appeared() began from the application's real state, so active has to be announced again
        // before syncing is expected.
        emit application->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_TRUE(RiderAppLifecycleInternals::isSyncing(*lifecycle));
    }
    // Nobody called disappeared() this time; the destructor does.
    EXPECT_FALSE(RiderAppLifecycleInternals::isSyncing(*lifecycle)) << "the view is gone";
    // Tells whatever else follows the application its real state again, after the made-up ones.
    emit application->applicationStateChanged(QGuiApplication::applicationState());
}

// Follows the logic's two flags, signInShown and signInCovered: true and false from the first
// look, both true once the arrival has covered the window, both false when it has finished.
TEST_F(RootViewLogicTest, TheSignInStaysUntilTheArrivalHasCoveredTheWindow)
{
    model->setPhase(AppModelPhase::ready);
    RootViewLogic logic;
    logic.setAccounts(accounts.accounts.get());
    // No session at the first look: the sign-in shows, and an arrival is owed after it.
    EXPECT_TRUE(logic.showsSignIn());
    EXPECT_TRUE(logic.showsSignInScreen());
    EXPECT_FALSE(logic.showsSignInArrival());

    // The session's own signal brings the new decision. The sign-in screen stays because the
    // arrival has not covered it yet.
    signIn();
    EXPECT_FALSE(logic.showsSignIn());
    EXPECT_TRUE(logic.showsSignInScreen());
    EXPECT_TRUE(logic.showsSignInArrival());
    // Home is already the content here, but it is not built while the sign-in screen is up.
    EXPECT_FALSE(logic.showsHome());
    EXPECT_TRUE(logic.arrivalReady());

    logic.arrivalCovered();
    EXPECT_FALSE(logic.showsSignInScreen());
    EXPECT_TRUE(logic.showsHome());
    EXPECT_TRUE(logic.showsSignInArrival());

    logic.arrivalFinished();
    EXPECT_FALSE(logic.showsSignInArrival());
    EXPECT_TRUE(logic.showsHome());
}

TEST_F(RootViewLogicTest, ASessionLostDuringARideWaitsUntilTheRideIsIdle)
{
    signIn();
    // The ride must be active before the session goes, or the sign-in would show at once.
    model->activeRide().setStatus(ActiveRideController::Status::active);
    RootViewLogic logic;
    logic.setAccounts(accounts.accounts.get());
    model->velmoraSync().disconnect();
    EXPECT_FALSE(logic.showsSignInScreen());
    model->activeRide().setStatus(ActiveRideController::Status::idle);
    // The logic makes no connection to the ride itself, so the test asks it to look again.
    logic.refresh();
    EXPECT_TRUE(logic.showsSignInScreen());
}

// The warm-up behind onboarding: once it has started the first ride the onboarding stays over
// the home for 1.6 s and the warm-up then goes; one that never started goes 0.4 s after the
// onboarding did. The onboarding's layer keeps the dropped one until it has faded out.
TEST_F(RootViewLogicTest, AStartedWarmUpKeepsTheOnboardingOverTheHomeForOnePointSixSeconds)
{
    signIn();
    model->setPhase(AppModelPhase::onboarding);
    RootViewLogic logic;
    logic.setAccounts(accounts.accounts.get());
    // The getter is private, so the warm-up is read through its property, as QML does.
    auto* warmUp = qobject_cast<RideWarmUp*>(logic.property("warmUp").value<QObject*>());
    ASSERT_NE(warmUp, nullptr) << "the first-ride course loads";
    EXPECT_TRUE(logic.showsOnboarding());
    EXPECT_TRUE(logic.showsHome()) << "the home carries the warm-up beneath the onboarding";

    // The start schedules the drop 1.6 s ahead. Finishing the onboarding changes the keys and
    // begins that wait anew, but no virtual time passes in between, so it still ends at 1.6 s.
    warmUp->begin(220, model->activeRide());
    ASSERT_TRUE(warmUp->started());
    finishOnboarding();
    logic.refresh();
    EXPECT_EQ(logic.content(), QStringLiteral("home"));
    EXPECT_TRUE(logic.showsHome());
    EXPECT_TRUE(logic.showsOnboarding()) << "over the home while the warm-up is kept";
    accounts.advance(1.5);
    EXPECT_TRUE(logic.showsOnboarding());
    EXPECT_EQ(logic.property("warmUp").value<QObject*>(), warmUp);
    // 1.5 s was short of the hold; 1.65 s in all is past it.
    accounts.advance(0.15);
    EXPECT_FALSE(logic.showsOnboarding());
    EXPECT_EQ(logic.property("warmUp").value<QObject*>(), nullptr) << "the home lets go of it";
    EXPECT_EQ(logic.property("onboardingWarmUp").value<QObject*>(), warmUp) << "the fading layer still shows it";
    // Has an effect only because showsOnboarding() is already false; before that the call returns
    // without letting go.
    logic.onboardingGone();
    EXPECT_EQ(logic.property("onboardingWarmUp").value<QObject*>(), nullptr);
}

TEST_F(RootViewLogicTest, AWarmUpThatNeverStartedGoesAShortWhileAfterTheOnboarding)
{
    signIn();
    model->setPhase(AppModelPhase::onboarding);
    RootViewLogic logic;
    logic.setAccounts(accounts.accounts.get());
    ASSERT_NE(logic.property("warmUp").value<QObject*>(), nullptr);
    finishOnboarding();
    // No refresh() was called, so the change of phase reached the logic through the model's
    // signals.
    EXPECT_FALSE(logic.showsOnboarding()) << "the onboarding goes at once";
    accounts.advance(0.3);
    EXPECT_NE(logic.property("warmUp").value<QObject*>(), nullptr) << "the home keeps it a moment";
    // 0.3 s was within the 0.4 s hold; 0.45 s in all is past it.
    accounts.advance(0.15);
    EXPECT_EQ(logic.property("warmUp").value<QObject*>(), nullptr);

    // Back to onboarding within the wait: the wait is given up and the warm-up stays.
    model->environment().store()->remove(AppModel::onboardingCompletedKey);
    model->setPhase(AppModelPhase::onboarding);
    logic.refresh();
    QObject* again = logic.property("warmUp").value<QObject*>();
    ASSERT_NE(again, nullptr) << "a new onboarding makes a new warm-up";
    finishOnboarding();
    // Half of the 0.4 s wait, so the drop is still pending when the onboarding returns.
    accounts.advance(0.2);
    model->environment().store()->remove(AppModel::onboardingCompletedKey);
    model->setPhase(AppModelPhase::onboarding);
    logic.refresh();
    // 1.2 s since the onboarding ended, well past the 0.4 s. The same object is still there, so
    // the pending drop was cancelled and not merely put off.
    accounts.advance(1);
    EXPECT_EQ(logic.property("warmUp").value<QObject*>(), again);
}

// Stands outside the fixture because it needs two riders to switch between.
TEST(RootViewLogic, AReplacedModelIsNeverReadAgain)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana"), rider("ben")});
    ASSERT_TRUE(riders.select("ana", std::nullopt));
    RootViewLogic logic;
    logic.setAccounts(&riders);
    ASSERT_TRUE(logic.hasModel());
    riders.requestPicker();
    // Going back to the open rider keeps the same model.
    ASSERT_TRUE(riders.select("ana", std::nullopt));
    EXPECT_TRUE(logic.hasModel());
    riders.requestPicker();
    ASSERT_TRUE(riders.select("ben", std::nullopt));
    // The accounts' modelChanged found a different model open, and the logic let go of its own.
    EXPECT_FALSE(logic.hasModel());
    EXPECT_EQ(logic.sync(), nullptr);
    // Without a model this returns at once; it is called to show that a late refresh does no harm.
    logic.refresh();
    // The screens of the view, which go with it, still read the model they were made for.
    EXPECT_NE(logic.appModelObject(), nullptr);
}

} // namespace
} // namespace tarvik
