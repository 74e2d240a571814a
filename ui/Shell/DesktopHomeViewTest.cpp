// The home: its sections, the first ride's exit, the sign-in cover, the quit question, the FTP offer
// and when it is ready.

#include "tests/DesktopHomeViewFixture.h"
#include "desktop/testing/HomeReadinessInternals.h"
#include "Home/testing/DesktopHomeLogicInternals.h"

#include "Design/KitColor.h"
#include "design/Desk.h"

namespace tarvik::testing {
namespace {

// Walks one window through the sections in a fixed order, so each step starts from the state the
// last one left. The tabs and settings are clicked, devices are selected through the shell, and
// the way back is a key press. Each action is followed by settle before anything is read.
TEST_F(DesktopHomeViewTest, TheTopBarSwitchesSectionsAndEachShowsItsPage)
{
    EXPECT_EQ(logic->shell()->section(), DesktopSection::library);
    for (const char* tab : {"tabLibrary", "tabEvents", "tabClubs", "tabCalendar", "tabHistory", "barSettings", "barQuit", "barAvatar"})
        EXPECT_NE(main->visibleItem(tab), nullptr) << tab;
    // These items must not show at the start: no ride is running to return to, and the bar's line
    // is absent over the library, while the loop below expects it in each of the four other
    // sections.
    EXPECT_EQ(main->visibleItem("tabEditor"), nullptr);
    EXPECT_EQ(main->visibleItem("returnToRide"), nullptr);
    EXPECT_EQ(main->visibleItem("barLine"), nullptr);
    // The library section shows the library page.
    EXPECT_NE(main->visibleItem("desktopLibraryView"), nullptr);
    EXPECT_EQ(main->visibleItem("comingSoonPage"), nullptr);
    EXPECT_EQ(main->item("tabLibrary")->property("on").toBool(), true);
    main->saveImage(QStringLiteral("home-library.png"));

    // One name serves three lookups. "Events" gives the item tabEvents, the expected section name
    // Events and, in lower case, the image home-events.png, so a renamed section or tab fails
    // here.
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
        // Checked together with the tab just clicked, this catches a bar that lights the new tab
        // but leaves the library's lit.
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
    // Light is put back after each dark picture, because the appearance stays as set and would
    // colour the steps and images that follow.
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
    // A shortcut is delivered to the active window, which is why activation is requested just
    // before the key is sent.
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

// The library and the events lie on the daylight backdrop from under the top bar down, one
// gradient through the bar and the page; the other sections on the plain background.
TEST_F(DesktopHomeViewTest, TheLibraryAndTheEventsLieOnTheDaylightFromUnderTheTopBar)
{
    // Compares channel by channel with a tolerance of 3, so small rendering differences pass: red
    // 200 against 203 is near, 200 against 204 is not. Alpha is not compared.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
    };
    QQuickItem* bar = main->visibleItem("desktopTopBar");
    ASSERT_NE(bar, nullptr);
    // Both sample points are worked out once, in scene coordinates, and reused for each section
    // and appearance. That relies on the bar keeping its place and height, and on one scene unit
    // being one pixel of the grabbed image.
    const QPoint inBar = bar->mapToScene(QPointF(2, 2)).toPoint();
    const QPoint belowBar = bar->mapToScene(QPointF(2, bar->height() + 2)).toPoint();
    struct Case {
        DesktopSection section;
        bool daylight;
    };
    for (const bool dark : {false, true}) {
        main->appearanceSettings().setChoice(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        for (const Case c : {Case {DesktopSection::library, true}, Case {DesktopSection::events, true}, Case {DesktopSection::history, false},
                             Case {DesktopSection::calendar, false}}) {
            logic->shell()->select(c.section);
            main->settle();
            // The grab has to come after settle, or the image could still show the section
            // selected before.
            const QImage shot = main->window()->grabWindow();
            const QColor top = shot.pixelColor(inBar);
            // A failure then names the section by number, the appearance and the colour found
            // under the bar, which the loop would otherwise hide.
            SCOPED_TRACE(::testing::Message() << int(c.section) << (dark ? " dark" : " light") << " " << top.name().toStdString());
            if (c.daylight) {
                EXPECT_TRUE(near(top, toQColor(Desk::dayTop, dark))) << "the day's top colour under the bar";
                // Two units under the bar's lower edge the colour must already differ by more than
                // 3 in at least one channel. A flat fill in the day's top colour would pass the
                // check above and fail this one.
                EXPECT_FALSE(near(shot.pixelColor(belowBar), toQColor(Desk::dayTop, dark))) << "the gradient runs on below the bar";
            } else {
                EXPECT_TRUE(near(top, toQColor(Desk::bg, dark)));
            }
        }
        // Calendar is the last case of the loop above, so it is still the section on screen for
        // this picture.
        main->saveImage(QStringLiteral("home-calendar-backdrop-%1.png").arg(dark ? "dark" : "light"));
        logic->shell()->select(DesktopSection::library);
        main->settle();
        main->saveImage(QStringLiteral("home-library-daylight-%1.png").arg(dark ? "dark" : "light"));
        logic->shell()->select(DesktopSection::events);
        main->settle();
        main->saveImage(QStringLiteral("home-events-daylight-%1.png").arg(dark ? "dark" : "light"));
    }
    main->appearanceSettings().setChoice(QStringLiteral("light"));
}

// An empty history offers "Browse workouts", which shows the library.
TEST_F(DesktopHomeViewTest, AnEmptyHistoryBrowsesTheWorkoutsInTheLibrary)
{
    main->click(main->visibleItem("tabHistory"));
    main->settle();
    // The history page is reached by its tab with no ride recorded by this test. The assertion
    // after the lookup stops the test before a missing button is passed to click.
    QQuickItem* browse = main->visibleItem("historyBrowseWorkouts");
    ASSERT_NE(browse, nullptr);
    main->click(browse);
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::library);
    EXPECT_NE(main->visibleItem("desktopLibraryView"), nullptr);
}

// An exit set on the model is a request the home acts on once: it reads the value, changes what is
// shown and clears it to nullopt. The test starts on history so that the move to the library is a
// visible change.
TEST_F(DesktopHomeViewTest, TheHomeTakesTheFirstRideExit)
{
    // Looking around first: the library, no ride.
    logic->shell()->select(DesktopSection::history);
    // The ride is set before any exit and only once; the second exit below opens it without a new
    // one being given.
    model->setFirstRide(QuickRide::freeRide());
    model->setFirstRideExit(FirstRideExit::library);
    main->settle();
    // Cleared after use, so the exit is not acted on again and the next one set counts as a new
    // request.
    EXPECT_EQ(model->firstRideExit(), std::nullopt);
    EXPECT_EQ(logic->shell()->section(), DesktopSection::library);
    EXPECT_FALSE(logic->rideLayer()->showingActiveRide());

    // Riding now: the first ride opens over the home.
    model->setFirstRideExit(FirstRideExit::ride);
    main->settle();
    // The same clearing holds for the exit that opens a ride, not just for the one that leads to
    // the library.
    EXPECT_EQ(model->firstRideExit(), std::nullopt);
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());
    EXPECT_NE(main->visibleItem("rideExecutionView"), nullptr);
}

// Covers two ways of closing, the cover's own button and a change of session. Both must end with
// the centre reporting closed and the view gone, so state and screen are checked each time.
TEST_F(DesktopHomeViewTest, TheSignInCoverOpensOverTheHomeAndClosesOnNotNowOrASignIn)
{
    // The centre is the one the home itself holds, read through its property. The cast gives null
    // if the property holds another type, which the assertion catches.
    auto* center = qobject_cast<DeskSignInCenter*>(main->item("homeView")->property("signIn").value<QObject*>());
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(main->visibleItem("desktopSignInView"), nullptr);
    QSignalSpy changes(center, &DeskSignInCenter::isShowingChanged);
    // Closing what is already closed must not signal a change.
    center->close();
    EXPECT_EQ(changes.count(), 0);

    center->show();
    // The second call finds the cover already showing, so the count stays at 1 rather than
    // reaching 2.
    center->show();
    EXPECT_EQ(changes.count(), 1);
    main->settle();
    ASSERT_NE(main->visibleItem("desktopSignInView"), nullptr);
    ASSERT_NE(main->visibleItem("notNow"), nullptr);
    // The way out says it in words beside its cross.
    EXPECT_EQ(main->visibleItem("notNow")->property("title").toString(), "Not now");
    // A title can be set without being drawn, so the width is checked as well: it must be more
    // than 78.
    EXPECT_GT(main->visibleItem("notNow")->width(), 38 + 40) << "its words are drawn";
    // A close action: the invite gate never shows here.
    EXPECT_EQ(main->visibleItem("inviteGate"), nullptr);
    main->saveImage(QStringLiteral("home-sign-in-cover.png"));
    main->click(main->visibleItem("notNow"));
    main->settle();
    EXPECT_FALSE(center->isShowing());
    EXPECT_EQ(main->visibleItem("desktopSignInView"), nullptr);
    // The section underneath was not changed by the cover, so the library is there again once it
    // closes.
    EXPECT_NE(main->visibleItem("desktopLibraryView"), nullptr);

    // A session that changes to a signed-in one closes it.
    center->show();
    main->settle();
    ASSERT_NE(main->visibleItem("desktopSignInView"), nullptr);
    // No button is clicked in this part; accepting the session is the only thing that can close
    // the cover.
    model->velmoraSync().acceptSession({"token-2", "ana", "ana@example.com"}, std::nullopt);
    main->settle();
    EXPECT_FALSE(center->isShowing());
    EXPECT_EQ(main->visibleItem("desktopSignInView"), nullptr);
}

// Asks three times and declines in three ways: the button, Escape and a click outside the dialog.
// After each the question must be withdrawn, and the count of terminations must still be 0 at the
// end.
TEST_F(DesktopHomeViewTest, TheQuitQuestionWithoutARideAsksWithoutAMessageAndCancelCloses)
{
    EXPECT_EQ(delegate->shells(), 1);
    // False means the app may not quit yet: the request only raises the question, and the answer
    // decides.
    EXPECT_FALSE(delegate->requestQuit());
    main->settle();
    ASSERT_NE(main->visibleItem("quitDialog"), nullptr);
    EXPECT_EQ(main->text("quitTitle"), QStringLiteral("Done for today?"));
    // The message lists what quitting would lose. With neither a ride nor a draft there is nothing
    // to list, so the item is not shown at all.
    EXPECT_EQ(main->visibleItem("quitMessage"), nullptr);
    EXPECT_DOUBLE_EQ(main->item("quitDialog")->width(), 400);
    // No ride runs: there is no riding to keep.
    EXPECT_EQ(main->text("quitKeepRidingTitle"), QStringLiteral("Cancel"));
    main->saveImage(QStringLiteral("quit-dialog.png"));

    // The same button carries both titles, "Cancel" here and "Keep riding" when a ride is in
    // progress; its item name does not change.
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
    // The click goes to a fixed point of the window instead of an item, near the left edge and
    // clear of the dialog.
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
    // With a ride active the shell refuses to begin another, and the refusal is its return value.
    EXPECT_FALSE(logic->shell()->beginRide());

    // The draft is set before the question is asked. Ride and draft together give one sentence
    // that names both losses.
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

    // Return confirms the question, where Escape declines it. Confirming must set the flag and end
    // the app exactly once.
    main->key(Qt::Key_Return);
    main->settle();
    EXPECT_TRUE(delegate->confirmed());
    EXPECT_EQ(terminations, 1);
}

TEST_F(DesktopHomeViewTest, TheFTPATestRideSuggestsIsOfferedOverTheWindowUntilTheRiderAnswers)
{
    // The 200 W expected below holds only while no FTP is stored, so the empty history is a
    // precondition of the test.
    ASSERT_TRUE(model->ftpHistory().entries.empty());
    // The last value, 241, is the one the rider can accept: it appears on the button and is what
    // the history stores. The 321.4 does not appear in either title checked here.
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
    // The height of the menu bar is added so the click lands on the home's bar: with one 24 high,
    // y is 44, and without one it is 20.
    QTest::mouseClick(main->window(), Qt::LeftButton, {}, QPoint(20, 20 + (menuBar ? int(menuBar->height()) : 0)));
    main->settle();
    EXPECT_NE(main->visibleItem("ftpTestDialog"), nullptr);
    EXPECT_EQ(logic->shell()->sectionName(), section);

    main->click(main->visibleItem("ftpUse"));
    main->settle();
    EXPECT_EQ(main->visibleItem("ftpTestDialog"), nullptr);
    // Calling back() on an empty list is undefined, so the test stops here if nothing was stored.
    ASSERT_FALSE(model->ftpHistory().entries.empty());
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 241);

    // Keep: nothing stored.
    logic->rideLayer()->offerFTPTest({FTPTestResult::Method::twentyMinute, 270, 256});
    main->settle();
    // The value to keep now comes from the history, where the first offer left 241, and no longer
    // from the 200 W default.
    EXPECT_EQ(main->visibleItem("ftpKeep")->property("title").toString(), QStringLiteral("Keep 241 W"));
    main->click(main->visibleItem("ftpKeep"));
    main->settle();
    EXPECT_EQ(main->visibleItem("ftpTestDialog"), nullptr);
    // Still 241 and not 256, which shows that Keep closes the offer without adding the new value.
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 241);
}

TEST_F(DesktopHomeViewTest, AnFTPThatCannotBeStoredKeepsTheOfferWithTheFailure)
{
    // Out of the storable range: the store refuses it.
    logic->rideLayer()->offerFTPTest({FTPTestResult::Method::ramp, 13, 10});
    main->settle();
    main->click(main->visibleItem("ftpUse"));
    main->settle();
    // A refused store leaves the dialog open with the error in it, so the rider sees that the
    // value was not taken.
    ASSERT_NE(main->visibleItem("ftpTestDialog"), nullptr);
    ASSERT_NE(main->visibleItem("ftpError"), nullptr);
    // Only the fixed beginning is compared; the reason that follows it is left free to change.
    EXPECT_TRUE(main->text("ftpError").startsWith(QStringLiteral("Could not update FTP: ")));
    EXPECT_TRUE(model->ftpHistory().entries.empty());
    main->saveImage(QStringLiteral("home-ftp-test-failed.png"));
    // A failed offer can still be dismissed, so the error does not trap the rider in the dialog.
    main->key(Qt::Key_Escape);
    main->settle();
    EXPECT_EQ(main->visibleItem("ftpTestDialog"), nullptr);
}

// The launch cover waits for the library's first answer and a warm history, and at the latest
// for the readiness limit of virtual time.
TEST_F(DesktopHomeViewTest, TheHomeIsReadyWhenTheLibraryAndTheHistoryAnswerOrAtTheLimit)
{
    // The test reaches the home's own readiness object, so values set on it further down travel
    // the real path to the view's property.
    HomeReadiness* readiness = DesktopHomeLogicInternals::homeReadiness(*logic);
    ASSERT_NE(readiness, nullptr);
    auto* home = main->item("homeView");
    EXPECT_EQ(home->property("appReady").toBool(), readiness->ready());
    // What the home is waiting for decides, until the limit has passed.
    const auto& feed = logic->library()->library();
    // Once the limit has passed the home is ready whatever the answers are, and the comparison
    // below would no longer hold, so this has to be settled first.
    ASSERT_FALSE(HomeReadinessInternals::hasTimedOut(*readiness));
    // Compares with the rule instead of a fixed value, because how far loading has come may vary:
    // a cold history means not ready even when the library has answered.
    EXPECT_EQ(readiness->ready(), model->historyWarm() && HomeReadiness::libraryAnswered(feed->localItems().has_value(),
                                                                                         feed->initialError().has_value(),
                                                                                         feed->isLoadingPage()));
    // Both answers in: the home tells the cover.
    readiness->setLibraryAnswered(true);
    // Both inputs are set by hand, so the result does not depend on real loading finishing in
    // time.
    readiness->setHistoryWarm(true);
    main->settle();
    EXPECT_TRUE(home->property("appReady").toBool());
}

} // namespace
} // namespace tarvik::testing
