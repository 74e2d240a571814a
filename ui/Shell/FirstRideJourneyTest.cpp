// A new user's way from the first launch to the first ride, through the real views, the real
// rider accounts and models, and the local backend's own endpoints, on virtual time: sign-in with
// the review code, onboarding with the demo trainer and a rider level, and the first ride.

#include "Home/DesktopHomeLogic.h"
#include "Home/HomeRideLayer.h"
#include "MainWindowQuit.h"
#include "app/DesktopAppDelegate.h"
#include "JourneyFixture.h"

#include "Design/Appearance.h"
#include "Design/KitColor.h"
#include "Design/tests/ManualAnimationClock.h"
#include "design/VelmoraPalette.h"
#include "localbackend/LocalBackend.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideStageModel.h"
#include "ride/hud/live/RideWorldDisplay.h"
#include "ride/hud/live/RouteVariant.h"
#include "onboarding/RideWarmUp.h"
#include "ride/start/RideExecutionModel.h"
#include "ride/start/RideStartFlow.h"
#include "training/QuickRide.h"

#include <QQuickItem>
#include <QTest>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace tarvik::testing {
namespace {

// The accounts of a first launch: nobody on this computer yet, the local backend behind the
// account client, the demo trainer beside a fake physical one, and storage for rides in a folder
// of each test's own.
struct FirstLaunch : SignedInRiderApp {
    FirstLaunch() : SignedInRiderApp({.folder = "first-ride-journey-", .signedIn = false}) {}

    RiderAccounts& make() { return makeAccounts(); }

    // Moves virtual time on in half-second steps, letting the views follow (each step draws the
    // whole window).
    void run(ShellWindow& main, double seconds)
    {
        for (double t = 0; t < seconds; t += 0.5) {
            const double step = std::min(0.5, seconds - t);
            accounts.advance(step);
            main.settle();
        }
    }
};

// Clicks a field and types into it, as the rider does.
void typeInto(ShellWindow& main, const char* field, const QString& text)
{
    QQuickItem* box = main.visibleItem(field);
    ASSERT_NE(box, nullptr) << field;
    main.click(box);
    main.type(text);
}

void grab(ShellWindow& main, const QString& name)
{
    auto& appearance = main.appearanceSettings();
    appearance.setChoice(QStringLiteral("light"));
    main.settle();
    main.saveImage(name + QStringLiteral("-light.png"));
    appearance.setChoice(QStringLiteral("dark"));
    main.settle();
    main.saveImage(name + QStringLiteral("-dark.png"));
    appearance.setChoice(QStringLiteral("system"));
    main.settle();
}

TEST(FirstRideJourney, ANewUserSignsInWithTheReviewCodeOnboardsAndRidesTheDemoTrainer)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    launch.accounts.waitForRegistry();
    launch.run(main, 1);

    // First launch: the sign-in page, nothing else.
    ASSERT_NE(main.visibleItem("signInView"), nullptr);
    EXPECT_EQ(main.text("signInHeading"), QStringLiteral("Sign in"));
    EXPECT_NE(main.visibleItem("phoneQRCode"), nullptr) << "the phone sign-in shows its code";
    EXPECT_FALSE(main.visibleItem("sendLinkButton")->isEnabled());
    grab(main, QStringLiteral("journey-1-sign-in"));

    // The review address: the backend asks for the review code instead of mailing a link.
    typeInto(main, "emailField", QStringLiteral("review@tarvik.local"));
    ASSERT_TRUE(main.visibleItem("sendLinkButton")->isEnabled());
    main.click(main.visibleItem("sendLinkButton"));
    launch.run(main, 1);
    ASSERT_NE(main.visibleItem("reviewCodeField"), nullptr);
    EXPECT_EQ(main.text("formTitle"), QStringLiteral("Review sign-in"));
    EXPECT_FALSE(main.visibleItem("reviewSignInButton")->isEnabled());
    grab(main, QStringLiteral("journey-2-review-code"));

    main.type(QString::fromStdString(launch.backend.reviewCode()));
    main.click(main.visibleItem("reviewSignInButton"));
    launch.run(main, 4);
    AppModel* model = accounts.model();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->velmoraSync().signedIn());
    EXPECT_EQ(model->velmoraSync().session()->email, "review@tarvik.local");

    // Onboarding, step 1: the demo trainer is offered; pairing it makes the rider roll.
    launch.run(main, 10);
    ASSERT_NE(main.visibleItem("onboardingView"), nullptr) << "content: " << model->property("screenContent").toString().toStdString()
                                                           << " showsSignIn " << model->property("showsSignIn").toBool() << " finishing " << model->velmoraSync().isFinishingSignIn()
                                                           << " invite " << model->velmoraSync().waitsForInvite() << " arrival " << (main.item("signInArrival") != nullptr)
                                                           << " addRider " << (main.visibleItem("addRiderLayer") != nullptr) << " root " << (main.visibleItem("riderAppRoot") != nullptr);
    ASSERT_NE(main.visibleItem("trainerStep"), nullptr);
    EXPECT_FALSE(main.visibleItem("continueButton")->isEnabled());
    launch.run(main, 1);
    grab(main, QStringLiteral("journey-3-trainer-step"));

    QQuickItem* trainerRow = main.visibleItem("deviceRow-velmora-demo-trainer");
    ASSERT_NE(trainerRow, nullptr);
    QQuickItem* pair = nullptr;
    for (auto* candidate : main.items("pairButton")) {
        if (trainerRow->isAncestorOf(candidate))
            pair = candidate;
    }
    ASSERT_NE(pair, nullptr);
    main.click(pair);
    launch.run(main, 5);
    ASSERT_TRUE(main.visibleItem("continueButton")->isEnabled());
    EXPECT_EQ(main.text("onboardingTitle"), QStringLiteral("You’re rolling"));
    EXPECT_NE(main.visibleItem("connectedPill"), nullptr);
    grab(main, QStringLiteral("journey-4-trainer-ready"));

    main.click(main.visibleItem("continueButton"));
    launch.run(main, 1);

    // Step 2: weight from the editor, FTP from a rider level.
    ASSERT_NE(main.visibleItem("rideStep"), nullptr);
    EXPECT_FALSE(main.visibleItem("startRiding")->isEnabled());
    EXPECT_NE(main.visibleItem("connectRow-strava"), nullptr);
    EXPECT_NE(main.visibleItem("connectRow-intervals"), nullptr);
    grab(main, QStringLiteral("journey-5-ride-step"));

    main.click(main.visibleItem("weightChip"));
    ASSERT_NE(main.visibleItem("weightEditor"), nullptr);
    EXPECT_EQ(main.text("weightReadout"), QStringLiteral("75"));
    main.click(main.visibleItem("weightLess"));
    main.click(main.visibleItem("weightLess"));
    main.click(main.visibleItem("weightLess"));
    EXPECT_EQ(main.text("weightReadout"), QStringLiteral("72"));
    // The − and + buttons name themselves in their tips as the pointer rests on them (the rest
    // is made instant here).
    {
        const bool hoverEffects = QGuiApplication::styleHints()->useHoverEffects();
        QGuiApplication::styleHints()->setUseHoverEffects(true);
        for (const auto& [button, tip, text] : {std::tuple {"weightLess", "weightLessTip", "Less"}, std::tuple {"weightMore", "weightMoreTip", "More"}}) {
            QQuickItem* tipItem = main.item(tip);
            ASSERT_NE(tipItem, nullptr) << button;
            tipItem->setProperty("delay", 0);
            QQuickItem* target = main.visibleItem(button);
            // In from beside it, as a pointer comes.
            QTest::mouseMove(main.window(), target->mapToScene(QPointF(target->width() / 2, -20)).toPoint());
            main.settle();
            QTest::mouseMove(main.window(), target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
            main.settle();
            // A text on show that says it, beneath the button.
            bool shown = false;
            std::function<void(QQuickItem*)> look = [&](QQuickItem* under) {
                for (QQuickItem* item : under->childItems()) {
                    if (!item->isVisible())
                        continue;
                    if (item->inherits("QQuickText") && item->property("text").toString() == QString::fromLatin1(text) && item->mapToScene(QPointF(0, 0)).y() > target->mapToScene(QPointF(0, target->height())).y())
                        shown = true;
                    look(item);
                }
            };
            look(main.window()->contentItem());
            EXPECT_TRUE(shown) << text;
        }
        grab(main, QStringLiteral("journey-6-weight-editor-tip"));
        QTest::mouseMove(main.window(), QPoint(5, 300));
        main.settle();
        QGuiApplication::styleHints()->setUseHoverEffects(hoverEffects);
    }
    grab(main, QStringLiteral("journey-6-weight-editor"));
    main.click(main.visibleItem("editorDone"));
    EXPECT_EQ(main.visibleItem("weightEditor"), nullptr);
    EXPECT_EQ(main.text("chipTitle"), QStringLiteral("72 kg"));

    main.click(main.visibleItem("ftpChip"));
    ASSERT_NE(main.visibleItem("ftpEditor"), nullptr);
    main.click(main.visibleItem("level-regular"));
    grab(main, QStringLiteral("journey-7-ftp-editor"));
    main.click(main.visibleItem("editorDone"));
    // 72 kg at 3.0 W/kg: 216 W, to the nearest 5 W.
    QList<QQuickItem*> titles = main.items("chipTitle");
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[1]->property("text").toString(), QStringLiteral("FTP 215 W"));
    ASSERT_TRUE(main.visibleItem("startRiding")->isEnabled());
    grab(main, QStringLiteral("journey-8-ready-to-ride"));

    // "Start riding": onboarding ends and the first ride runs on the demo trainer, from where the
    // warm-up avatar is.
    main.click(main.visibleItem("startRiding"));
    // The ride carries on the warm-up's world: no loading cover, and the display fades in a
    // second after the warm-up has started the ride.
    launch.run(main, 0.5);
    EXPECT_NE(main.visibleItem("rideExecutionView"), nullptr);
    EXPECT_EQ(main.visibleItem("ride.loading"), nullptr);
    EXPECT_EQ(main.visibleItem("ride.hudLayer"), nullptr);
    launch.run(main, 2.5);
    EXPECT_EQ(main.visibleItem("ride.loading"), nullptr);
    EXPECT_NE(main.visibleItem("ride.hudLayer"), nullptr);
    EXPECT_EQ(model->phase(), AppModel::Phase::ready);
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 215);
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 72);
    // The home took the exit: the warm-up's ride is the first ride, shown over the home.
    EXPECT_EQ(model->firstRideExit(), std::nullopt);
    EXPECT_EQ(model->environment().store()->read("velmora.rideRouteID"), std::optional<std::string>("ostrel-crit-drovna"));
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    EXPECT_EQ(main.visibleItem("onboardingView"), nullptr);
    EXPECT_NE(main.visibleItem("homeView"), nullptr);
    EXPECT_NE(main.visibleItem("rideExecutionView"), nullptr);
    grab(main, QStringLiteral("journey-9-first-ride"));
}

// The ground of the menu bar at its trailing end, where no title is.
QColor menuBarGround(ShellWindow& main)
{
    auto* bar = qobject_cast<QQuickItem*>(main.window()->property("menuBar").value<QObject*>());
    if (!bar)
        return {};
    const QImage image = main.window()->grabWindow();
    const QPointF at = bar->mapToScene({bar->width() - 6, bar->height() / 2});
    return image.pixelColor(at.toPoint());
}

// From the first launch to the review code's field: the review address typed and sent.
void askForTheReviewCode(FirstLaunch& launch, ShellWindow& main)
{
    launch.accounts.waitForRegistry();
    launch.run(main, 1);
    typeInto(main, "emailField", QStringLiteral("review@tarvik.local"));
    main.click(main.visibleItem("sendLinkButton"));
    launch.run(main, 1);
    ASSERT_NE(main.visibleItem("reviewCodeField"), nullptr);
}

// The journey's way from the first launch to onboarding's "Start riding", with only what each
// step needs.
void readyToStartRiding(FirstLaunch& launch, ShellWindow& main)
{
    ASSERT_NO_FATAL_FAILURE(askForTheReviewCode(launch, main));
    main.type(QString::fromStdString(launch.backend.reviewCode()));
    main.click(main.visibleItem("reviewSignInButton"));
    launch.run(main, 15);
    QQuickItem* trainerRow = main.visibleItem("deviceRow-velmora-demo-trainer");
    ASSERT_NE(trainerRow, nullptr);
    for (auto* candidate : main.items("pairButton")) {
        if (trainerRow->isAncestorOf(candidate))
            main.click(candidate);
    }
    launch.run(main, 5);
    main.click(main.visibleItem("continueButton"));
    launch.run(main, 1);
    main.click(main.visibleItem("weightChip"));
    main.click(main.visibleItem("editorDone"));
    main.click(main.visibleItem("ftpChip"));
    main.click(main.visibleItem("level-regular"));
    main.click(main.visibleItem("editorDone"));
    ASSERT_TRUE(main.visibleItem("startRiding")->isEnabled());
}

// ... and on into the first ride.
void rideOntoTheDemoTrainer(FirstLaunch& launch, ShellWindow& main)
{
    ASSERT_NO_FATAL_FAILURE(readyToStartRiding(launch, main));
    main.click(main.visibleItem("startRiding"));
    launch.run(main, 3);
    ASSERT_NE(main.visibleItem("ride.hudLayer"), nullptr);
}

// The step panel floats on its shadow (black at 50 %, blurred by 50, 24 down), drawn where the
// world shows below it; and "Continue" cross-fades step 1 into step 2 over 0.25 s.
TEST(FirstRideJourney, TheStepPanelCastsItsShadowAndTheStepsCrossFade)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(askForTheReviewCode(launch, main));
    main.type(QString::fromStdString(launch.backend.reviewCode()));
    main.click(main.visibleItem("reviewSignInButton"));
    launch.run(main, 15);
    QQuickItem* panel = main.visibleItem("onboardingPanel");
    QQuickItem* shadow = main.visibleItem("onboardingPanelShadow");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_DOUBLE_EQ(shadow->property("radius").toDouble(), 50);
    EXPECT_DOUBLE_EQ(shadow->property("offsetY").toDouble(), 24);
    EXPECT_NEAR(shadow->property("color").value<QColor>().alphaF(), 0.5, 0.01);
    // Just below the panel's bottom edge the world is darker with the shadow than without.
    const QPoint below = panel->mapToScene(QPointF(panel->width() / 2, panel->height() + 20)).toPoint();
    const QImage with = main.window()->grabWindow();
    shadow->setVisible(false);
    const QImage without = main.window()->grabWindow();
    shadow->setVisible(true);
    EXPECT_LT(with.pixelColor(below).lightness() + 8, without.pixelColor(below).lightness())
        << "the shadow shows below the panel";
    grab(main, QStringLiteral("journey-onboarding-panel-shadow"));

    QQuickItem* trainerRow = main.visibleItem("deviceRow-velmora-demo-trainer");
    ASSERT_NE(trainerRow, nullptr);
    for (auto* candidate : main.items("pairButton")) {
        if (trainerRow->isAncestorOf(candidate))
            main.click(candidate);
    }
    launch.run(main, 5);
    ManualAnimationClock animations;
    main.appearanceSettings().setReduceMotion(false);
    main.click(main.visibleItem("continueButton"));
    QQuickItem* trainerStep = main.item("trainerStepLayer");
    QQuickItem* rideStep = main.item("rideStepLayer");
    ASSERT_NE(trainerStep, nullptr);
    ASSERT_NE(rideStep, nullptr);
    animations.step(125);
    main.settle();
    EXPECT_GT(trainerStep->opacity(), 0.05) << "step 1 fades out";
    EXPECT_LT(trainerStep->opacity(), 0.95);
    EXPECT_GT(rideStep->opacity(), 0.05) << "step 2 fades in";
    EXPECT_LT(rideStep->opacity(), 0.95);
    animations.step(200);
    main.settle();
    EXPECT_DOUBLE_EQ(rideStep->opacity(), 1);
    EXPECT_NE(main.visibleItem("startRiding"), nullptr);
    EXPECT_EQ(main.visibleItem("continueButton"), nullptr);
    main.appearanceSettings().setReduceMotion(true);
}

// "Start riding" hands over with the onboarding still on screen: it stays over the home and the
// first ride for 1.6 s, then fades out in 0.25 s (on virtual time, animations included).
TEST(FirstRideJourney, TheOnboardingStaysOverTheFirstRideThenFadesOut)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(readyToStartRiding(launch, main));
    ManualAnimationClock animations;
    main.appearanceSettings().setReduceMotion(false);
    main.click(main.visibleItem("startRiding"));
    launch.run(main, 0.5);
    ASSERT_NE(main.visibleItem("homeView"), nullptr) << "the home is beneath with the first ride";
    EXPECT_NE(main.visibleItem("rideExecutionView"), nullptr);
    QQuickItem* layer = main.visibleItem("onboardingLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(main.visibleItem("onboardingView"), nullptr);
    EXPECT_DOUBLE_EQ(layer->opacity(), 1);
    // The panels slide away as the warm-up leaves, on its spring of response 0.9 s without
    // overshoot (1 - (1 + wt) e^(-wt) of the way, w = 2 pi / 0.9 s); the lockup fades on it.
    const auto spring = [](double t) {
        const double wt = 2 * M_PI / 0.9 * t;
        return 1 - (1 + wt) * std::exp(-wt);
    };
    QQuickItem* panel = main.visibleItem("onboardingPanel");
    QQuickItem* lockup = main.visibleItem("onboardingLockup");
    ASSERT_TRUE(panel && lockup);
    const double rest = panel->x() - panel->property("leaveOffset").toDouble();
    animations.step(144);
    main.settle();
    // Within two frames of the spring: where the slide starts against the test's clock can move
    // by a frame on a loaded machine. Linear or overshooting motion still lies well outside.
    EXPECT_NEAR(panel->x() - rest, 516 * spring(0.144), 45);
    EXPECT_NEAR(lockup->opacity(), 1 - spring(0.144), 0.1);
    animations.step(656);
    main.settle();
    EXPECT_NEAR(panel->x() - rest, 516 * spring(0.8), 24);
    EXPECT_LE(panel->x() - rest, 516.5) << "no overshoot";
    grab(main, QStringLiteral("journey-handover-onboarding-over-ride"));

    launch.run(main, 1.0);
    animations.step(400);
    main.settle();
    EXPECT_DOUBLE_EQ(layer->opacity(), 1) << "1.5 s after the start it still covers the ride";

    // At 1.6 s the warm-up goes and the onboarding fades: half-way after 0.125 s, gone by 0.25 s.
    launch.run(main, 0.2);
    animations.step(125);
    main.settle();
    EXPECT_GT(layer->opacity(), 0.05);
    EXPECT_LT(layer->opacity(), 0.95);
    animations.step(200);
    main.settle();
    EXPECT_EQ(main.visibleItem("onboardingView"), nullptr);
    EXPECT_NE(main.visibleItem("rideExecutionView"), nullptr);
    main.appearanceSettings().setReduceMotion(true);
}

// The home lies beneath the onboarding from its start, its ride screen carrying the warm-up's
// world, which shows through the onboarding; that screen rides the first ride, and as the
// onboarding fades out the rider sees the ride's own picture through it, not a landscape of the
// onboarding's own.
TEST(FirstRideJourney, TheHomeLiesBeneathTheOnboardingWithTheWarmUpsWorld)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(readyToStartRiding(launch, main));
    QQuickItem* home = main.visibleItem("homeView");
    ASSERT_NE(home, nullptr) << "the home is beneath the onboarding";
    EXPECT_FALSE(home->isEnabled()) << "and takes no input there";
    QQuickItem* warmUpScreen = main.visibleItem("rideExecutionView");
    ASSERT_NE(warmUpScreen, nullptr) << "its ride layer shows the warm-up's ride";
    EXPECT_EQ(main.visibleItem("desktopTopBar"), nullptr) << "the pages are not drawn beneath it";
    EXPECT_EQ(main.item("sectionPage")->property("item").value<QObject*>(), nullptr);
    QObject* avatarKey = main.window()->findChild<QObject*>("homeAvatarKey");
    ASSERT_NE(avatarKey, nullptr);
    EXPECT_FALSE(avatarKey->property("bounds").value<QRectF>().isValid()) << "no avatar for an arrival to land on";
    QQuickItem* onboarding = main.visibleItem("onboardingView");
    ASSERT_NE(onboarding, nullptr);
    EXPECT_EQ(onboarding->property("color").value<QColor>().alpha(), 0) << "the world shows through";
    grab(main, QStringLiteral("journey-warm-up-beneath-onboarding"));

    ManualAnimationClock animations;
    main.appearanceSettings().setReduceMotion(false);
    main.click(main.visibleItem("startRiding"));
    launch.run(main, 0.5);
    EXPECT_EQ(main.visibleItem("rideExecutionView"), warmUpScreen) << "the warm-up's screen rides the first ride";
    EXPECT_TRUE(home->isEnabled());
    animations.step(1200);
    launch.run(main, 1.1);
    animations.step(125);
    main.settle();
    QQuickItem* layer = main.visibleItem("onboardingLayer");
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->opacity(), 0.05);
    ASSERT_LT(layer->opacity(), 0.95);
    grab(main, QStringLiteral("journey-handover-mid-fade"));
    const QImage fading = main.window()->grabWindow();

    // Through the fading onboarding the ride's own picture, neutral map and grey display, shows:
    // no tint of a dusk landscape of the onboarding's own (violet, blue over green) is left on it.
    int tinted = 0;
    int looked = 0;
    for (int y = fading.height() / 4; y < fading.height() * 3 / 4; y += 37) {
        for (int x = fading.width() / 8; x < fading.width() / 2; x += 41) {
            const QColor c = fading.pixelColor(x, y);
            ++looked;
            if (c.blue() - c.green() > 16)
                ++tinted;
        }
    }
    EXPECT_LT(tinted, looked / 20) << tinted << " of " << looked << " points tinted";
    animations.step(200);
    main.settle();
    EXPECT_EQ(main.visibleItem("onboardingView"), nullptr);
    EXPECT_EQ(main.visibleItem("rideExecutionView"), warmUpScreen);
    main.appearanceSettings().setReduceMotion(true);
}

// The home beneath the onboarding is not the screen the rider looks at: Ctrl+Q there quits at once,
// as it does with no home, rather than asking a question the onboarding hides.
TEST(FirstRideJourney, QuittingDuringTheOnboardingAsksNoQuestionBeneathIt)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    int terminated = 0;
    DesktopAppDelegate::Seams seams;
    seams.terminate = [&terminated] { ++terminated; };
    seams.activate = [] {};
    seams.confirmQuitWithoutShell = [] { return false; };
    DesktopAppDelegate delegate(seams);
    delegate.setAccounts(&accounts);
    ShellWindow main(accounts, &delegate);
    MainWindowQuit quitOnClose(delegate, main.window());
    ASSERT_NO_FATAL_FAILURE(readyToStartRiding(launch, main));
    ASSERT_NE(main.visibleItem("homeView"), nullptr);
    QTest::keyClick(main.window(), Qt::Key_Q, Qt::ControlModifier);
    main.settle();
    EXPECT_FALSE(delegate.confirmingQuit()) << "no question under the onboarding";
    EXPECT_EQ(terminated, 1);
}

// A 3D world that keeps what the stage shows it and draws its first frame when the test says.
class FirstFrameOnCue final : public RideWorldDisplay {
public:
    void show(const Frame& frame) override { shown.push_back(frame); }
    void drawFirstFrame()
    {
        if (onReady)
            onReady();
    }
    std::vector<Frame> shown;
};

// How far a window pixel is from black, by its brightest channel.
int brightness(const QImage& image, QPoint at)
{
    const QColor c = image.pixelColor(at);
    return std::max({c.red(), c.green(), c.blue()});
}

// "Start riding" hands the warm-up over to the first ride, whose world takes a while to draw its
// first frame: from the click on, the window shows the loading still, never black and never the
// home's pages beneath, until that frame; then the world, fed the rider on the road, shows.
TEST(FirstRideJourney, TheFirstRideShowsTheLoadingStillUntilItsWorldsFirstFrame)
{
    auto world = std::make_shared<FirstFrameOnCue>();
    FirstLaunch launch;
    launch.adjust = [world](AppEnvironment& environment, const RiderSpace&) {
        environment.rideWorld = [world](Scheduler&) -> std::shared_ptr<RideWorldDisplay> { return world; };
    };
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(readyToStartRiding(launch, main));
    main.click(main.visibleItem("startRiding"));
    main.settle();

    // The window's first picture after the click: the ride's layer, whole, with the still.
    QQuickItem* layer = main.visibleItem("rideLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_DOUBLE_EQ(layer->opacity(), 1) << "no fade over the home's pages";
    QQuickItem* still = main.visibleItem("ride.still");
    ASSERT_NE(still, nullptr);
    EXPECT_DOUBLE_EQ(still->opacity(), 1);
    QQuickItem* picture = main.visibleItem("ride.stillPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->property("status").toInt(), 1) << "the still's picture is loaded";
    const QImage first = main.window()->grabWindow();
    const QPoint centre(first.width() / 2, first.height() / 2);
    EXPECT_GT(brightness(first, centre), 24) << "the window is black";
    grab(main, QStringLiteral("journey-first-ride-still"));

    // Four seconds on, the world has still drawn nothing: the still stays while the ride runs.
    launch.run(main, 4);
    EXPECT_NE(main.visibleItem("ride.still"), nullptr);
    ASSERT_FALSE(world->shown.empty());
    const RideWorldDisplay::Frame& fed = world->shown.back();
    EXPECT_TRUE(fed.sample) << "the world is fed the rider's sample";
    EXPECT_GT(fed.position.distanceMeters, 0) << "the rider rides on along the road";

    // The first frame: the still fades away over the world.
    world->drawFirstFrame();
    launch.run(main, 1);
    EXPECT_EQ(main.visibleItem("ride.still"), nullptr);
    EXPECT_NE(main.visibleItem("ride.hudLayer"), nullptr);
}

// The first ride from onboarding starts through the ride screen's start flow: the warm-up hands its
// ride over, and the ride kept is the warm-up's workout at the rider's FTP on the warm-up's course.
TEST(FirstRideJourney, TheWarmUpHandsTheFirstRideOverThroughTheStartFlow)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(readyToStartRiding(launch, main));
    main.click(main.visibleItem("startRiding"));
    launch.run(main, 0.5);
    AppModel* model = accounts.model();
    ASSERT_NE(model, nullptr);
    QQuickItem* home = main.item("homeView");
    ASSERT_NE(home, nullptr);
    // The home holds the warm-up while the onboarding stays over it.
    auto* warmUp = qobject_cast<RideWarmUp*>(home->property("rideWarmUp").value<QObject*>());
    ASSERT_NE(warmUp, nullptr);
    EXPECT_TRUE(warmUp->started());
    const CatalogWorkout chosen = warmUp->ride();
    const std::string course = warmUp->roller().route().id;
    launch.run(main, 2.5);
    ASSERT_NE(main.visibleItem("ride.hudLayer"), nullptr);
    EXPECT_EQ(home->property("rideWarmUp").value<QObject*>(), nullptr) << "dropped once the onboarding has gone";
    const std::string chosenID = chosen.remoteId.value_or(chosen.id);
    // 75 kg at a regular rider's 3.0 W/kg.
    ASSERT_FALSE(model->ftpHistory().entries.empty());
    const int ftp = model->ftpHistory().entries.back().watts;
    EXPECT_EQ(ftp, 225);
    auto* layer = home->property("rideLayer").value<HomeRideLayer*>();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->rideScreen(), nullptr);
    RideStartFlow* flow = layer->rideScreen()->flow();
    // Adopted: only the hand-over gives the flow a course of its own.
    ASSERT_TRUE(flow->route) << "the flow took the warm-up's ride";
    EXPECT_EQ(flow->route->id, course);
    EXPECT_EQ(flow->ftp, ftp);
    EXPECT_EQ(flow->workout.name, chosen.workout.name);
    EXPECT_EQ(flow->workoutID, std::optional<std::string>(chosenID));
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::riding);

    // The rider rides a little, ends and keeps the ride: it is the warm-up's.
    launch.run(main, 12);
    layer->rideScreen()->stop();
    ASSERT_TRUE(layer->rideScreen()->endPrompt());
    layer->rideScreen()->setEndPrompt(std::nullopt);
    layer->rideScreen()->saveEndedRide();
    launch.run(main, 2);
    const auto& kept = model->activeRide().completedRide();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->summary.routeID, std::optional<std::string>(course));
    EXPECT_EQ(kept->summary.ftp, std::optional<int>(ftp));
    EXPECT_EQ(kept->summary.workoutID, std::optional<std::string>(chosenID));
    EXPECT_EQ(kept->summary.name, chosen.workout.name);
    EXPECT_FALSE(kept->records.empty());
}

// Wrong review codes typed on the sign-in page: each is told as wrong, and after the fifth even the
// right code is refused with the backend's "too many attempts", told where every sign-in error is.
TEST(FirstRideJourney, TooManyWrongReviewCodesAreToldOnTheSignInPage)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(askForTheReviewCode(launch, main));

    const QString code = QString::fromStdString(launch.backend.reviewCode());
    const QString wrong = code == QStringLiteral("100000") ? QStringLiteral("100001") : QStringLiteral("100000");
    main.type(wrong);
    for (int i = 0; i < 5; ++i) {
        main.click(main.visibleItem("reviewSignInButton"));
        launch.run(main, 1);
        ASSERT_NE(main.visibleItem("signInError"), nullptr) << i;
        EXPECT_EQ(main.text("signInError"), QStringLiteral("That review code didn\u2019t work. Check it and try again.")) << i;
    }
    main.click(main.visibleItem("reviewCodeField"));
    for (int i = 0; i < wrong.size(); ++i)
        main.key(Qt::Key_Backspace);
    main.type(code);
    main.click(main.visibleItem("reviewSignInButton"));
    launch.run(main, 1);
    ASSERT_NE(main.visibleItem("signInError"), nullptr);
    EXPECT_EQ(main.text("signInError"), QStringLiteral("Too many attempts. Try again later."));
    EXPECT_NE(main.visibleItem("reviewCodeField"), nullptr);
    AppModel* model = accounts.model();
    EXPECT_TRUE(model == nullptr || !model->velmoraSync().signedIn());
    grab(main, QStringLiteral("journey-review-too-many"));
}

// Onboarding left by "Look around first" after the warm-up was ready: a ride then started from
// the library gets its own display, not a screen waiting for the warm-up to hand its ride over.
TEST(FirstRideJourney, ARideAfterLookingAroundFirstHasItsDisplay)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(askForTheReviewCode(launch, main));
    main.type(QString::fromStdString(launch.backend.reviewCode()));
    main.click(main.visibleItem("reviewSignInButton"));
    launch.run(main, 14);
    ASSERT_NE(main.visibleItem("trainerStep"), nullptr);
    QQuickItem* trainerRow = main.visibleItem("deviceRow-velmora-demo-trainer");
    ASSERT_NE(trainerRow, nullptr);
    for (auto* candidate : main.items("pairButton")) {
        if (trainerRow->isAncestorOf(candidate))
            main.click(candidate);
    }
    launch.run(main, 5);
    main.click(main.visibleItem("continueButton"));
    launch.run(main, 1);
    main.click(main.visibleItem("weightChip"));
    main.click(main.visibleItem("editorDone"));
    main.click(main.visibleItem("ftpChip"));
    main.click(main.visibleItem("level-regular"));
    main.click(main.visibleItem("editorDone"));
    ASSERT_NE(main.visibleItem("lookAroundFirst"), nullptr);
    main.click(main.visibleItem("lookAroundFirst"));
    launch.run(main, 2);
    ASSERT_EQ(main.visibleItem("onboardingView"), nullptr);

    auto* home = qobject_cast<DesktopHomeLogic*>(main.item("homeView")->property("homeLogic").value<QObject*>());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->rideLayer()->startDesktopRide(QuickRide::freeRide()));
    launch.run(main, 6);
    ASSERT_NE(main.visibleItem("rideExecutionView"), nullptr);
    EXPECT_EQ(main.visibleItem("ride.loading"), nullptr);
    EXPECT_NE(main.visibleItem("ride.hudLayer"), nullptr) << "the ride shows its display";
}

// The first ride, carried on from the onboarding's warm-up, answers the display's keys as every
// ride does: the keys go through the window, after the clicks of the onboarding.
TEST(FirstRideJourney, TheFirstRideAnswersTheDisplaysKeys)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(rideOntoTheDemoTrainer(launch, main));
    AppModel* model = accounts.model();
    ASSERT_NE(model, nullptr);
    auto* layer = main.item("homeView")->property("rideLayer").value<HomeRideLayer*>();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->rideScreen(), nullptr);
    RideHUDModel* hud = layer->rideScreen()->hud();
    ASSERT_NE(hud, nullptr);
    launch.run(main, 2);

    main.key(Qt::Key_Space);
    ASSERT_TRUE(model->activeRide().state()->isPaused);
    EXPECT_EQ(main.text("pauseHint"), QStringLiteral("Press space to resume"));
    main.key(Qt::Key_Space);
    EXPECT_FALSE(model->activeRide().state()->isPaused);
    const bool night = hud->worldNight();
    main.key(Qt::Key_N);
    EXPECT_NE(hud->worldNight(), night);
    main.key(Qt::Key_S);
    EXPECT_TRUE(hud->totalsPinned());
}

// A 3D world whose frame costs by its pixels (a GPU that is the CPU); it draws nothing here and
// is ready as soon as it is shown.
class NarrowingWorld final : public RideWorldDisplay {
public:
    void show(const Frame&) override
    {
        if (!ready && onReady) {
            ready = true;
            onReady();
        }
    }
    bool narrowsAfterWarmUp() const override { return true; }

private:
    bool ready = false;
};

// Where the world's GPU is the CPU, the first ride's world, which reaches beyond both edges of
// the window over the onboarding's warm-up, covers the window and no more once it has slid back:
// kept widened, it would draw a third more pixels than the window shows for the whole ride.
TEST(FirstRideJourney, TheFirstRidesWorldNarrowsToTheWindowWhereItsGPUIsTheCPU)
{
    FirstLaunch launch;
    launch.adjust = [](AppEnvironment& environment, const RiderSpace&) {
        environment.rideWorld = [](Scheduler&) -> std::shared_ptr<RideWorldDisplay> { return std::make_shared<NarrowingWorld>(); };
    };
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(rideOntoTheDemoTrainer(launch, main));
    QQuickItem* layer = main.visibleItem("ride.worldLayer");
    QQuickItem* stage = main.visibleItem("ride.stage");
    ASSERT_TRUE(layer && stage);
    EXPECT_DOUBLE_EQ(layer->x(), 0);
    EXPECT_DOUBLE_EQ(layer->width(), stage->width());
    EXPECT_DOUBLE_EQ(layer->height(), stage->height());
}

TEST(FirstRideJourney, TheFirstRideEndsOnItsPageAndTheHomeCountsWhatTheRideCountsFor)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(rideOntoTheDemoTrainer(launch, main));
    AppModel* model = accounts.model();
    ASSERT_NE(model, nullptr);
    const QColor dark = toQColor(VelmoraPalette::surface, true);
    const QColor light = toQColor(VelmoraPalette::surface, false);

    // A short ride; over its riding display the menu bar is dark, as the display is whatever
    // the appearance.
    launch.run(main, 12);
    main.appearanceSettings().setChoice(QStringLiteral("light"));
    main.settle();
    EXPECT_TRUE(main.item("riderAppRoot")->property("darkScreen").toBool());
    EXPECT_EQ(menuBarGround(main).rgb(), dark.rgb());
    grab(main, QStringLiteral("journey-10-riding"));

    // The rider ends the ride and keeps it.
    auto* layer = main.item("homeView")->property("rideLayer").value<HomeRideLayer*>();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->rideScreen(), nullptr);
    layer->rideScreen()->stop();
    ASSERT_TRUE(layer->rideScreen()->endPrompt());
    // As the dialog's "Save ride" does: the question closes and the ride is kept.
    layer->rideScreen()->setEndPrompt(std::nullopt);
    layer->rideScreen()->saveEndedRide();
    launch.run(main, 2);
    ASSERT_NE(main.visibleItem("rideSummaryPage"), nullptr);
    EXPECT_EQ(model->activeRide().completedRide()->summary.isSimulation, true);
    // The ride page follows the appearance, and so does the menu bar over it.
    main.appearanceSettings().setChoice(QStringLiteral("light"));
    main.settle();
    EXPECT_EQ(menuBarGround(main).rgb(), light.rgb());
    // The hero's art is the ride's track, short as it is.
    QQuickItem* banner = main.visibleItem("ride.heroBanner");
    ASSERT_NE(banner, nullptr);
    QQuickItem* outline = main.visibleItem("ride.heroOutline");
    ASSERT_NE(outline, nullptr);
    ASSERT_TRUE(outline->property("course").canConvert<Route>());
    EXPECT_GE(outline->property("course").value<Route>().points.size(), 2u);
    // The easy ERG workout reaches no step, and its page is an ERG ride's all the same: the ERG
    // pill before Simulation, and the plan in the profile's legend.
    QStringList pills;
    for (QQuickItem* pill : main.items("ride.heroPill"))
        if (pill->isVisible())
            pills << pill->property("text").toString();
    EXPECT_EQ(pills, (QStringList {QStringLiteral("ERG"), QStringLiteral("Simulation")}));
    QStringList legend;
    for (QQuickItem* item : main.items("ride.legendItem"))
        if (item->isVisible())
            legend << item->property("label").toString();
    EXPECT_TRUE(legend.contains(QStringLiteral("Plan"))) << legend.join(QStringLiteral(", ")).toStdString();
    grab(main, QStringLiteral("journey-11-first-ride-summary"));

    // Back home: a simulated ride is kept in the history only, so the month card counts none.
    main.click(main.visibleItem("summaryDoneButton"));
    launch.run(main, 2);
    ASSERT_NE(main.visibleItem("ridingSummaryCard"), nullptr);
    EXPECT_EQ(main.text("summaryStats"), QStringLiteral("0 rides \u00B7 0 km \u00B7 0 TSS"));
    EXPECT_FALSE(main.item("riderAppRoot")->property("darkScreen").toBool());
    grab(main, QStringLiteral("journey-12-home-after-first-ride"));
}

// The ride after the first one opens on a cover that names its own workout, not the first ride's.
TEST(FirstRideJourney, TheNextRidesCoverNamesItsOwnWorkout)
{
    FirstLaunch launch;
    RiderAccounts& accounts = launch.make();
    ShellWindow main(accounts);
    ASSERT_NO_FATAL_FAILURE(rideOntoTheDemoTrainer(launch, main));
    launch.run(main, 12);
    auto* layer = main.item("homeView")->property("rideLayer").value<HomeRideLayer*>();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->rideScreen(), nullptr);
    layer->rideScreen()->stop();
    layer->rideScreen()->setEndPrompt(std::nullopt);
    layer->rideScreen()->saveEndedRide();
    launch.run(main, 2);
    main.click(main.visibleItem("summaryDoneButton"));
    launch.run(main, 2);

    Workout recovery;
    recovery.name = "Recovery spin";
    recovery.blocks = {WorkoutBlock::steady(1200, 0.45)};
    ASSERT_TRUE(layer->startDesktopRide(CatalogWorkout::builtIn("recovery", recovery)));
    launch.run(main, 0.5);
    ASSERT_NE(layer->rideScreen(), nullptr);
    RideStageModel* stage = layer->rideScreen()->stage();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->covered());
    EXPECT_EQ(stage->workoutName().toStdString(), "Recovery spin");
    EXPECT_EQ(main.text("loadingWorkout").toStdString(), "Recovery spin");
    EXPECT_NE(stage->coverDetail().toStdString().find(" · 20m · "), std::string::npos) << stage->coverDetail().toStdString();
}

} // namespace
} // namespace tarvik::testing
