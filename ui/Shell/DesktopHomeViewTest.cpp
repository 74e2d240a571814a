#include "DeskNotifications.h"
#include "Updates/DeskUpdates.h"
#include "Home/DesktopHomeLogic.h"
#include "DesktopProfileLogic.h"
#include "SignIn/DeskSignInCenter.h"
#include "Home/HomeRideLayer.h"

#include "HomeFixture.h"
#include "app/DesktopAppDelegate.h"
#include "desktop/courses/DeskCourses.h"
#include "events/store/DeskEventLink.h"
#include "events/store/DeskSocial.h"
#include "ride/controller/ActiveRideController.h"
#include "training/QuickRide.h"
#include "training/Workout.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace tarvik::testing {
namespace {

// An opened rider's window with the home on screen and a delegate the test holds.
class DesktopHomeViewTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        if (HasFatalFailure())
            return;
        DesktopAppDelegate::Seams seams;
        seams.terminate = [this] { ++terminations; };
        delegate = std::make_unique<DesktopAppDelegate>(seams);
        logic->setDelegate(delegate.get());
    }
    void TearDown() override
    {
        if (logic)
            logic->setDelegate(nullptr);
    }

    bool startRide()
    {
        try {
            testing_support::startRide(model->activeRide(), *accounts.environments.trainer);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            return false;
        }
        main->settle();
        return model->activeRide().underway();
    }

    std::unique_ptr<DesktopAppDelegate> delegate;
    int terminations = 0;
};

TEST_F(DesktopHomeViewTest, TheTopBarSwitchesSectionsAndEachShowsItsPage)
{
    EXPECT_EQ(logic->shell()->section(), DesktopSection::library);
    for (const char* tab : {"tabLibrary", "tabEvents", "tabClubs", "tabCalendar", "tabHistory", "barSettings", "barQuit", "barAvatar"})
        EXPECT_NE(main->visibleItem(tab), nullptr) << tab;
    EXPECT_EQ(main->visibleItem("tabEditor"), nullptr);
    EXPECT_EQ(main->visibleItem("returnToRide"), nullptr);
    EXPECT_EQ(main->visibleItem("barLine"), nullptr);
    // The library section shows the library page.
    EXPECT_NE(main->visibleItem("desktopLibraryView"), nullptr);
    EXPECT_EQ(main->visibleItem("comingSoonPage"), nullptr);
    EXPECT_EQ(main->item("tabLibrary")->property("on").toBool(), true);
    main->saveImage(QStringLiteral("home-library.png"));

    for (const char* name : {"Events", "Clubs", "Calendar", "History"}) {
        main->click(main->visibleItem(qPrintable(QStringLiteral("tab") + name)));
        main->settle();
        EXPECT_EQ(logic->shell()->sectionName(), QString::fromLatin1(name));
        // Each has its page.
        if (QString::fromLatin1(name) == QStringLiteral("Events"))
            EXPECT_NE(main->visibleItem("eventsPage"), nullptr);
        else if (QString::fromLatin1(name) == QStringLiteral("Clubs"))
            EXPECT_NE(main->visibleItem("clubsPage"), nullptr);
        else if (QString::fromLatin1(name) == QStringLiteral("Calendar"))
            EXPECT_NE(main->visibleItem("calendarPage"), nullptr);
        else
            EXPECT_NE(main->visibleItem("rideHistoryView"), nullptr);
        EXPECT_NE(main->visibleItem("barLine"), nullptr);
        EXPECT_TRUE(main->item(qPrintable(QStringLiteral("tab") + name))->property("on").toBool());
        EXPECT_FALSE(main->item("tabLibrary")->property("on").toBool());
        main->saveImage(QStringLiteral("home-%1.png").arg(QString::fromLatin1(name).toLower()));
    }

    // The devices pill opens the devices page.
    logic->shell()->select(DesktopSection::devices);
    main->settle();
    EXPECT_NE(main->visibleItem("devicesPage"), nullptr);
    EXPECT_NE(main->visibleItem("slot_trainer"), nullptr);
    EXPECT_EQ(main->visibleItem("comingSoonPage"), nullptr);
    EXPECT_EQ(main->visibleItem("devicesBack"), nullptr);
    main->saveImage(QStringLiteral("home-devices.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-devices-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    main->click(main->visibleItem("barSettings"));
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_NE(main->visibleItem("barSettingsWash"), nullptr);
    EXPECT_NE(main->visibleItem("settingsView"), nullptr);
    EXPECT_NE(main->visibleItem("accountPage"), nullptr) << "the settings open on Account";

    // Ctrl+1 goes back to the library.
    main->window()->requestActivate();
    QTest::keyClick(main->window(), Qt::Key_1, Qt::ControlModifier);
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::library);

    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-library-dark.png"));
    logic->shell()->select(DesktopSection::history);
    main->settle();
    main->saveImage(QStringLiteral("home-history-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
}

TEST_F(DesktopHomeViewTest, TheHomeTakesTheFirstRideExit)
{
    // Looking around first: the library, no ride.
    logic->shell()->select(DesktopSection::history);
    model->setFirstRide(QuickRide::freeRide());
    model->setFirstRideExit(FirstRideExit::library);
    main->settle();
    EXPECT_EQ(model->firstRideExit(), std::nullopt);
    EXPECT_EQ(logic->shell()->section(), DesktopSection::library);
    EXPECT_FALSE(logic->rideLayer()->showingActiveRide());

    // Riding now: the first ride opens over the home.
    model->setFirstRideExit(FirstRideExit::ride);
    main->settle();
    EXPECT_EQ(model->firstRideExit(), std::nullopt);
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());
    EXPECT_NE(main->visibleItem("rideExecutionView"), nullptr);
}

TEST_F(DesktopHomeViewTest, TheSignInCoverOpensOverTheHomeAndClosesOnNotNowOrASignIn)
{
    auto* center = qobject_cast<DeskSignInCenter*>(main->item("homeView")->property("signIn").value<QObject*>());
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(main->visibleItem("desktopSignInView"), nullptr);
    QSignalSpy changes(center, &DeskSignInCenter::isShowingChanged);
    center->close();
    EXPECT_EQ(changes.count(), 0);

    center->show();
    center->show();
    EXPECT_EQ(changes.count(), 1);
    main->settle();
    ASSERT_NE(main->visibleItem("desktopSignInView"), nullptr);
    EXPECT_NE(main->visibleItem("notNow"), nullptr);
    // A close action: the invite gate never shows here.
    EXPECT_EQ(main->visibleItem("inviteGate"), nullptr);
    main->saveImage(QStringLiteral("home-sign-in-cover.png"));
    main->click(main->visibleItem("notNow"));
    main->settle();
    EXPECT_FALSE(center->isShowing());
    EXPECT_EQ(main->visibleItem("desktopSignInView"), nullptr);
    EXPECT_NE(main->visibleItem("desktopLibraryView"), nullptr);

    // A session that changes to a signed-in one closes it.
    center->show();
    main->settle();
    ASSERT_NE(main->visibleItem("desktopSignInView"), nullptr);
    model->velmoraSync().acceptSession({"token-2", "ana", "ana@example.com"}, std::nullopt);
    main->settle();
    EXPECT_FALSE(center->isShowing());
    EXPECT_EQ(main->visibleItem("desktopSignInView"), nullptr);
}

TEST_F(DesktopHomeViewTest, TheQuitQuestionWithoutARideAsksWithoutAMessageAndCancelCloses)
{
    EXPECT_EQ(delegate->shells(), 1);
    EXPECT_FALSE(delegate->requestQuit());
    main->settle();
    ASSERT_NE(main->visibleItem("quitDialog"), nullptr);
    EXPECT_EQ(main->text("quitTitle"), QStringLiteral("Done for today?"));
    EXPECT_EQ(main->visibleItem("quitMessage"), nullptr);
    EXPECT_DOUBLE_EQ(main->item("quitDialog")->width(), 400);
    // No ride runs: there is no riding to keep.
    EXPECT_EQ(main->text("quitKeepRidingTitle"), QStringLiteral("Cancel"));
    main->saveImage(QStringLiteral("quit-dialog.png"));

    main->click(main->visibleItem("quitKeepRiding"));
    main->settle();
    EXPECT_FALSE(delegate->confirmingQuit());
    EXPECT_EQ(main->visibleItem("quitDialog"), nullptr);
    EXPECT_EQ(terminations, 0);

    // Escape answers "Cancel"; a click on the cover too.
    delegate->requestQuit();
    main->settle();
    main->key(Qt::Key_Escape);
    main->settle();
    EXPECT_FALSE(delegate->confirmingQuit());
    delegate->requestQuit();
    main->settle();
    QTest::mouseClick(main->window(), Qt::LeftButton, {}, QPoint(20, 300));
    main->settle();
    EXPECT_FALSE(delegate->confirmingQuit());
    EXPECT_EQ(terminations, 0);
}

TEST_F(DesktopHomeViewTest, TheQuitQuestionCountsARideInProgressAndQuitEndsTheApp)
{
    ASSERT_TRUE(startRide());
    EXPECT_TRUE(logic->hasActiveRide());
    EXPECT_NE(main->visibleItem("returnToRide"), nullptr);
    EXPECT_FALSE(logic->shell()->beginRide());

    delegate->setHasDraft(true);
    delegate->requestQuit();
    main->settle();
    EXPECT_EQ(main->text("quitMessage"),
              QStringLiteral("You have a ride in progress and unsaved workout changes, which will be lost."));
    EXPECT_EQ(main->text("quitKeepRidingTitle"), QStringLiteral("Keep riding"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("quit-dialog-ride-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));

    main->key(Qt::Key_Return);
    main->settle();
    EXPECT_TRUE(delegate->confirmed());
    EXPECT_EQ(terminations, 1);
}

TEST_F(DesktopHomeViewTest, TheFTPATestRideSuggestsIsOfferedOverTheWindowUntilTheRiderAnswers)
{
    ASSERT_TRUE(model->ftpHistory().entries.empty());
    logic->rideLayer()->offerFTPTest({FTPTestResult::Method::ramp, 321.4, 241});
    main->settle();
    ASSERT_NE(main->visibleItem("ftpTestDialog"), nullptr);
    EXPECT_NE(main->visibleItem("ftpTestCover"), nullptr);
    // With no FTP yet the home counts 200 W.
    EXPECT_EQ(main->visibleItem("ftpKeep")->property("title").toString(), QStringLiteral("Keep 200 W"));
    EXPECT_EQ(main->visibleItem("ftpUse")->property("title").toString(), QStringLiteral("Use 241 W"));
    main->saveImage(QStringLiteral("home-ftp-test.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-ftp-test-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    // The scrim takes the click and keeps the question; the top bar behind gets nothing.
    const QString section = logic->shell()->sectionName();
    // On the home's top bar, under the window's menu bar.
    auto* menuBar = main->window()->property("menuBar").value<QQuickItem*>();
    QTest::mouseClick(main->window(), Qt::LeftButton, {}, QPoint(20, 20 + (menuBar ? int(menuBar->height()) : 0)));
    main->settle();
    EXPECT_NE(main->visibleItem("ftpTestDialog"), nullptr);
    EXPECT_EQ(logic->shell()->sectionName(), section);

    main->click(main->visibleItem("ftpUse"));
    main->settle();
    EXPECT_EQ(main->visibleItem("ftpTestDialog"), nullptr);
    ASSERT_FALSE(model->ftpHistory().entries.empty());
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 241);

    // Keep: nothing stored.
    logic->rideLayer()->offerFTPTest({FTPTestResult::Method::twentyMinute, 270, 256});
    main->settle();
    EXPECT_EQ(main->visibleItem("ftpKeep")->property("title").toString(), QStringLiteral("Keep 241 W"));
    main->click(main->visibleItem("ftpKeep"));
    main->settle();
    EXPECT_EQ(main->visibleItem("ftpTestDialog"), nullptr);
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 241);
}

TEST_F(DesktopHomeViewTest, AnFTPThatCannotBeStoredKeepsTheOfferWithTheFailure)
{
    // Out of the storable range: the store refuses it.
    logic->rideLayer()->offerFTPTest({FTPTestResult::Method::ramp, 13, 10});
    main->settle();
    main->click(main->visibleItem("ftpUse"));
    main->settle();
    ASSERT_NE(main->visibleItem("ftpTestDialog"), nullptr);
    ASSERT_NE(main->visibleItem("ftpError"), nullptr);
    EXPECT_TRUE(main->text("ftpError").startsWith(QStringLiteral("Could not update FTP: ")));
    EXPECT_TRUE(model->ftpHistory().entries.empty());
    main->saveImage(QStringLiteral("home-ftp-test-failed.png"));
    main->key(Qt::Key_Escape);
    main->settle();
    EXPECT_EQ(main->visibleItem("ftpTestDialog"), nullptr);
}

// The launch cover waits for the library's first answer and a warm history, and at the latest
// for the readiness limit of virtual time.
TEST_F(DesktopHomeViewTest, TheHomeIsReadyWhenTheLibraryAndTheHistoryAnswerOrAtTheLimit)
{
    HomeReadiness* readiness = logic->homeReadiness();
    ASSERT_NE(readiness, nullptr);
    auto* home = main->item("homeView");
    EXPECT_EQ(home->property("appReady").toBool(), readiness->ready());
    // What the home is waiting for decides, until the limit has passed.
    const auto& feed = logic->library()->library();
    ASSERT_FALSE(readiness->hasTimedOut());
    EXPECT_EQ(readiness->ready(), model->historyWarm() && HomeReadiness::libraryAnswered(feed->localItems().has_value(),
                                                                                        feed->initialError().has_value(),
                                                                                        feed->isLoadingPage()));
    // Both answers in: the home tells the cover.
    readiness->setLibraryAnswered(true);
    readiness->setHistoryWarm(true);
    main->settle();
    EXPECT_TRUE(home->property("appReady").toBool());
}

TEST_F(DesktopHomeViewTest, AnEventLinkShowsTheEventsSectionAndTheStartPenOpensTheEventsRide)
{
    ASSERT_EQ(logic->shell()->section(), DesktopSection::library);
    DeskEventLink::shared().setPending(std::string("ev1"));
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::events);
    DeskEventLink::shared().setPending(std::nullopt);

    DeskEvent event;
    event.id = "ev1";
    event.title = "Tuesday Tempo";
    event.kind = DeskEvent::Kind::groupRide;
    event.startsAt = accounts.scheduler->now().addingSeconds(120);
    event.minutes = 30;
    event.routeID = DeskCourses::defaultRouteID;
    event.isGoing = true;

    // Signed up but the pen is not open yet: nothing.
    DeskEvent early = event;
    early.startsAt = accounts.scheduler->now().addingSeconds(3600);
    logic->shell()->eventRide().join()(early);
    main->settle();
    EXPECT_FALSE(logic->rideLayer()->showingActiveRide());

    // The pen is open: the event's ride opens in the ride layer.
    ASSERT_TRUE(logic->shell()->eventRide().join());
    logic->shell()->eventRide().join()(event);
    main->settle();
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());
    ASSERT_NE(logic->rideLayer()->rideScreen(), nullptr);
    EXPECT_EQ(logic->shell()->eventRide().event()->id, "ev1");
    EXPECT_EQ(logic->shell()->analyticsScreen(), "ride");
}

TEST_F(DesktopHomeViewTest, OpeningAClubChoosesItBeforeTheClubsSectionShows)
{
    std::optional<std::string> chosen;
    QObject::connect(logic->shell(), &DesktopShellModel::sectionChanged, logic,
                     [&] { chosen = logic->social()->selectedClubID(); });
    logic->openClub(QStringLiteral("c1"));
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::clubs);
    EXPECT_EQ(chosen, std::optional<std::string>("c1"));
    // Without a club the clubs page keeps its choice.
    logic->shell()->select(DesktopSection::library);
    logic->openClub(QString());
    EXPECT_EQ(logic->shell()->section(), DesktopSection::clubs);
    EXPECT_EQ(logic->social()->selectedClubID(), std::optional<std::string>("c1"));
}

// The rider builds a workout in the editor, saves it, finds it in the library and opens its
// sheet; a draft left for the library comes back as it was.
TEST_F(DesktopHomeViewTest, AWorkoutBuiltInTheEditorIsSavedAndOpensInItsSheet)
{
    logic->shell()->select(DesktopSection::editor);
    main->settle();
    ASSERT_NE(main->visibleItem("workoutEditor"), nullptr);
    ASSERT_NE(main->visibleItem("editorEmpty"), nullptr);
    main->saveImage(QStringLiteral("home-editor-new.png"));

    main->type(QStringLiteral("lunch intervals"));
    main->click(main->visibleItem("presetTile-2"));
    ASSERT_NE(main->visibleItem("blockInspector"), nullptr);
    EXPECT_TRUE(logic->editor()->hasDraft());

    // Back to the library keeps the draft; the editor section shows it again.
    main->click(main->visibleItem("editorBack"));
    EXPECT_NE(main->visibleItem("desktopLibraryView"), nullptr);
    logic->shell()->select(DesktopSection::editor);
    main->settle();
    ASSERT_NE(main->visibleItem("workoutEditor"), nullptr);
    EXPECT_EQ(main->item("workoutName")->property("text").toString(), QStringLiteral("lunch intervals"));
    main->saveImage(QStringLiteral("home-editor-built.png"));

    main->click(main->visibleItem("workout.save"));
    for (int i = 0; i < 10 && !main->visibleItem("desktopLibraryView"); ++i)
        main->settle();
    ASSERT_NE(main->visibleItem("desktopLibraryView"), nullptr) << main->text("noticeMessage").toStdString();
    EXPECT_FALSE(logic->editor()->hasSession());
    const auto saved = model->environment().userWorkouts->load();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].workout.name, "lunch intervals");

    const std::string card = "workoutCard." + saved[0].id;
    ASSERT_NE(main->visibleItem(card.c_str()), nullptr);
    main->click(main->visibleItem(card.c_str()));
    ASSERT_NE(main->visibleItem("workoutSheet"), nullptr);
    EXPECT_EQ(main->text("sheetTitle"), QStringLiteral("lunch intervals"));
    main->saveImage(QStringLiteral("home-editor-saved-sheet.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-editor-saved-sheet-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
}

// Switching rider while the editor holds unsaved changes asks first: keeping stays in the editor
// and switches nothing; discarding drops the draft and goes on to the rider picker. Without
// unsaved changes the switch goes on at once.
TEST_F(DesktopHomeViewTest, ARiderSwitchWithAnUnsavedDraftAsksBeforeDroppingIt)
{
    RiderAccounts& riders = *accounts.accounts;
    riders.requestPicker();
    main->settle();
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::picker) << "nothing to lose: no question";
    EXPECT_EQ(main->visibleItem("editorQuestion"), nullptr);
    riders.dismissGate();
    main->settle();
    takeHome();

    logic->shell()->select(DesktopSection::editor);
    main->settle();
    ASSERT_NE(main->visibleItem("workoutEditor"), nullptr);
    main->type(QStringLiteral("lunch intervals"));
    main->click(main->visibleItem("presetTile-2"));
    ASSERT_TRUE(logic->editor()->hasDraft());

    riders.requestPicker();
    main->settle();
    ASSERT_NE(main->visibleItem("editorQuestion"), nullptr);
    EXPECT_EQ(main->text("confirmTitle"), QStringLiteral("Discard changes?"));
    EXPECT_TRUE(main->text("confirmMessage").contains(QStringLiteral("lunch intervals"))) << main->text("confirmMessage").toStdString();
    EXPECT_EQ(main->visibleItem("editorQuestion")->property("keepTitle").toString(), QStringLiteral("Keep editing"));
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::none) << "held back behind the question";
    grabBoth(QStringLiteral("home-editor-switch-question"));

    // Keep editing: the switch is dropped, the draft stays as it was.
    main->click(main->visibleItem("confirmKeep"));
    main->settle();
    EXPECT_EQ(main->visibleItem("editorQuestion"), nullptr);
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::none);
    ASSERT_TRUE(logic->editor()->hasSession());
    EXPECT_EQ(main->item("workoutName")->property("text").toString(), QStringLiteral("lunch intervals"));

    // Asked again and discarded: the draft goes and the switch goes on.
    riders.requestPicker();
    main->settle();
    ASSERT_NE(main->visibleItem("editorQuestion"), nullptr);
    main->click(main->visibleItem("confirmConfirm"));
    main->settle();
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::picker);
    EXPECT_FALSE(logic->editor()->hasSession());
    EXPECT_FALSE(logic->editor()->hasDraft());
}

TEST_F(DesktopHomeViewTest, TheTopBarCarriesTheFriendsChipTheUpdateSlotAndTheRidersAvatar)
{
    QQuickItem* profile = main->visibleItem("barProfile");
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->isEnabled());
    auto* profileLogic = profile->property("logic").value<DesktopProfileLogic*>();
    ASSERT_NE(profileLogic, nullptr);
    EXPECT_EQ(profileLogic->accessibleName(), QStringLiteral("Profile: Ana Berg. Switch profile"));
    EXPECT_EQ(profileLogic->initials(), QStringLiteral("AB"));
    EXPECT_TRUE(profileLogic->help().endsWith(QStringLiteral("Switch profile (Ctrl+Shift+R)")));
    EXPECT_NE(main->visibleItem("barLogo"), nullptr);
    EXPECT_NE(main->item("barUpdateSlot"), nullptr);
    EXPECT_EQ(main->visibleItem("barUpdateSlot"), nullptr) << "empty until the updates fill it";

    // The chip: no friends yet, so no faces and the plain title; it opens the card below it.
    ASSERT_NE(main->visibleItem("friendsChip"), nullptr);
    EXPECT_EQ(main->text("friendsChipTitle"), QStringLiteral("Friends"));
    EXPECT_EQ(main->visibleItem("friendsChipFaces"), nullptr);
    main->click(main->visibleItem("friendsChip"));
    main->settle();
    ASSERT_NE(main->visibleItem("friendsCard"), nullptr);
    EXPECT_EQ(main->text("friendsEmpty"),
              QStringLiteral("Swap invite codes with riders you know, or add riders you met after a ride."));
    main->saveImage(QStringLiteral("home-friends-card.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-friends-card-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->click(main->visibleItem("friendsChip"));
    main->settle();
    EXPECT_EQ(main->visibleItem("friendsCard"), nullptr);

    // "Add friend" opens the friends panel beside the card, inside the window, with the code.
    main->click(main->visibleItem("friendsChip"));
    main->settle();
    main->click(main->visibleItem("addFriendLink"));
    main->settle();
    QQuickItem* panel = main->visibleItem("friendsPanel");
    QQuickItem* card = main->visibleItem("friendsCard");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_NE(main->visibleItem("friendsPanelCode"), nullptr);
    const QRectF panelBox(panel->mapToScene({0, 0}), panel->size());
    const QRectF cardBox(card->mapToScene({0, 0}), card->size());
    EXPECT_FALSE(panelBox.intersects(cardBox));
    EXPECT_GE(panelBox.left(), 0);
    EXPECT_LE(panelBox.right(), main->window()->width());
    main->saveImage(QStringLiteral("home-friends-panel.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-friends-panel-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    // Its settings link closes the panel and the card, then opens the friends settings.
    ASSERT_NE(main->visibleItem("friendsPanelSettings"), nullptr);
    main->click(main->visibleItem("friendsPanelSettings"));
    main->settle();
    EXPECT_EQ(main->visibleItem("friendsPanel"), nullptr);
    EXPECT_EQ(main->visibleItem("friendsCard"), nullptr);
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QStringLiteral("friends"));

    // During a ride the avatar shows but cannot be pressed.
    ASSERT_TRUE(startRide());
    EXPECT_NE(main->visibleItem("barProfile"), nullptr);
    EXPECT_FALSE(main->item("barProfile")->isEnabled());
}

TEST_F(DesktopHomeViewTest, TheUpdateItemShowsWhileAnUpdateIsOnItsWayAndOpensTheUpdates)
{
    // The updater as the bar reads it.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property string barTitle: \"\"; property string statusText: \"\"; "
                      "property bool updateReady: false }",
                      QUrl());
    std::unique_ptr<QObject> updater(component.create());
    ASSERT_NE(updater, nullptr);
    DeskUpdates::shared().setUpdater(updater.get());
    main->settle();
    EXPECT_EQ(main->visibleItem("barUpdateSlot"), nullptr) << "nothing while no update is on its way";

    updater->setProperty("barTitle", QStringLiteral("Updating"));
    updater->setProperty("statusText", QStringLiteral("Downloading tarvik 2.15.0\u2026 40%"));
    main->settle();
    ASSERT_NE(main->visibleItem("barUpdateButton"), nullptr);
    EXPECT_EQ(main->item("barUpdateButton")->property("help").toString(), QStringLiteral("Downloading tarvik 2.15.0\u2026 40%"));
    EXPECT_EQ(main->item("barUpdateButton")->property("label").toString(), QStringLiteral("Updating"));
    EXPECT_EQ(main->visibleItem("barUpdateDot"), nullptr);

    updater->setProperty("barTitle", QStringLiteral("Update ready"));
    updater->setProperty("statusText", QStringLiteral("tarvik 2.15.0 is ready. It installs when you quit."));
    updater->setProperty("updateReady", true);
    main->settle();
    ASSERT_NE(main->visibleItem("barUpdateDot"), nullptr);
    main->saveImage(QStringLiteral("home-update-ready.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-update-ready-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    // Pressing it opens the Updates settings.
    main->click(main->visibleItem("barUpdateButton"));
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QStringLiteral("updates"));
    DeskUpdates::shared().setUpdater(nullptr);
    main->settle();
    EXPECT_EQ(main->visibleItem("barUpdateSlot"), nullptr);
}

TEST_F(DesktopHomeViewTest, TheMenuNotificationsReachTheShell)
{
    DeskNotifications::shared().postOpenDesktopSettings(QStringLiteral("display"));
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QStringLiteral("display"));
    logic->shell()->select(DesktopSection::history);
    DeskNotifications::shared().postOpenDesktopUpdates();
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QStringLiteral("updates"));
    // Without a pane the settings page chooses its own.
    logic->shell()->select(DesktopSection::history);
    DeskNotifications::shared().postOpenDesktopSettings();
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QString());
}

TEST_F(DesktopHomeViewTest, EverySectionInBothAppearances)
{
    for (const char* choice : {"light", "dark"}) {
        main->appearanceSettings().setChoice(QString::fromLatin1(choice));
        for (const DesktopSection section : allDesktopSections) {
            logic->shell()->select(section);
            main->settle();
            main->saveImage(QStringLiteral("section-%1-%2.png")
                                .arg(QString::fromStdString(analyticsScreen(section)), QString::fromLatin1(choice)));
        }
    }
    main->appearanceSettings().setChoice(QStringLiteral("light"));
}

} // namespace
} // namespace tarvik::testing
