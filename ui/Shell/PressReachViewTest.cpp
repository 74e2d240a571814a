// Every page and sheet of the app, opened in the real window over the local backend, read the way
// a rider without a mouse reads them: each thing a click presses is in the Tab order, offers the
// assistive press and has a name, and each text field is in the Tab order. A table of pages per
// state of the app (a rider at home, a rider on a ride, nobody signed in yet, a rider onboarding);
// a page of a new section is one more row.

#include "ClosedSections.h"
#include "Design/tests/ManualAnimationClock.h"
#include "JourneyFixture.h"

#include "DeskNotifications.h"
#include "Home/DesktopHomeLogic.h"

#include "Testing/PressReach.h"
#include "desktop/courses/DeskCourses.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"
#include "localbackend/LocalFriends.h"

#include <QDateTime>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tarvik::testing {
namespace {

class PressReachViewTest : public ::testing::Test, public SignedInRiderApp {
public:
    explicit PressReachViewTest(Options given = {.folder = "press-reach-view-"}) : SignedInRiderApp(std::move(given)) {}

    void befriend(const char* name)
    {
        auto& backendAccounts = backend.get<localbackend::LocalAccounts>();
        auto& friends = backend.get<localbackend::LocalFriends>();
        const std::string id = backendAccounts.userFor(std::string(name).substr(0, 2) + "@example.com");
        friends.setName(id, name);
        friends.befriend("ana", id);
    }

    // One page of the table: how it is opened from where the last row left the app, and the
    // item that must be on screen once it is.
    struct Page {
        const char* name;
        std::function<void(PressReachViewTest&)> open;
        const char* shows;
    };

    void section(const char* name)
    {
        ASSERT_NE(home(), nullptr);
        home()->shell()->select(QString::fromLatin1(name));
        main->settle();
    }
    void pane(const char* name)
    {
        DeskNotifications::shared().postOpenDesktopSettings(QString::fromLatin1(name));
        main->settle();
    }
    void press(const char* name)
    {
        QQuickItem* item = main->visibleItem(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(PressReach::press(item)) << name;
        main->settle();
    }
    void escape()
    {
        QTest::keyClick(main->window(), Qt::Key_Escape);
        main->settle();
    }

    // Opens each page in turn and lists what falls short on it.
    void readEach(const std::vector<Page>& pages)
    {
        for (const Page& page : pages) {
            SCOPED_TRACE(page.name);
            page.open(*this);
            main->settle();
            ASSERT_NE(main->visibleItem(page.shows), nullptr) << page.shows;
            const QStringList found = PressReach::shortfalls(main->window(), main->window()->contentItem());
            EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        }
    }
};

// Ana at home, with friends, her trainer remembered.
class HomePressReachViewTest : public PressReachViewTest {
protected:
    void SetUp() override
    {
        befriend("Bo Berg");
        befriend("Cy Ode");
        rememberDemoTrainer();
        keepRide(*history, rides, {.id = "kept-1", .start = Date(800000000)});
        // The beta features on: a ride's page can be customised.
        store->write(AppModel::betaFeaturesKey, "true");
        open();
        run(2);
    }
};

TEST_F(HomePressReachViewTest, EveryPageAndSheetAtHomeIsReachedWithoutAMouse)
{
    using T = PressReachViewTest;
    const std::vector<Page> pages {
        {"library", [](T& t) { t.section("Library"); }, "desktopLibraryView"},
        {"library: length menu", [](T& t) { t.press("lengthPill"); }, "lengthMenu"},
        {"library: effort menu", [](T& t) { t.escape(); t.press("effortPill"); }, "effortMenu"},
        {"course step", [](T& t) { t.escape(); t.click("startFreeRide"); t.run(0.5); }, "courseStep"},
        {"editor", [](T& t) { t.escape(); t.section("Editor"); }, "workoutEditor"},
        {"calendar", [](T& t) { t.section("Calendar"); }, "calendarPage"},
        {"history", [](T& t) { t.section("History"); }, "sectionPage"},
        {"history: a ride's page", [](T& t) { t.click("historyRow.kept-1"); }, "historyRidePage"},
        {"history: a ride's page customized", [](T& t) { t.press("ride.customize"); }, "ride.editorTitle"},
        {"devices", [](T& t) { t.section("Devices"); }, "devicesPage"},
        {"settings: account", [](T& t) { t.pane("account"); }, "accountPage"},
        {"settings: zones", [](T& t) { t.pane("zones"); }, "zonesPage"},
        {"settings: friends", [](T& t) { t.pane("friends"); }, "friendsPrivacy"},
        {"settings: integrations", [](T& t) { t.pane("integrations"); }, "integrationsView"},
        {"settings: display", [](T& t) { t.pane("display"); }, "displayPage"},
        {"settings: sound", [](T& t) { t.pane("sound"); }, "soundPage"},
        {"settings: updates", [](T& t) { t.pane("updates"); }, "updatesPage"},
        {"settings: help", [](T& t) { t.pane("help"); }, "helpPage"},
        {"friends dropdown", [](T& t) { t.click("friendsChip"); }, "friendsCard"},
        {"friends panel", [](T& t) { t.click("addFriendLink"); }, "friendsPanel"},
        {"settings: account", [](T& t) { t.escape(); t.escape(); t.pane("account"); }, "accountPage"},
    };
    readEach(pages);
}

// The assistive press does what the click does: each control of the table is pressed once by
// assistive tools and once by the mouse, and what it opens or shows goes one way, then back.
TEST_F(HomePressReachViewTest, TheAssistivePressDoesWhatTheClickDoes)
{
    struct Sample {
        const char* page;
        const char* control;
        std::function<bool(PressReachViewTest&)> state;
        // A second press undoes the first (a toggle), or keeps it (a tab).
        bool toggles;
    };
    const auto shows = [](const char* name) { return [name](PressReachViewTest& t) { return t.main->visibleItem(name) != nullptr; }; };
    const std::vector<Sample> samples {
        {"Devices", "nearbyToggle", [](PressReachViewTest& t) { return t.main->visibleItem("nearbyNames") == nullptr; }, true},
        {"Devices", "slot_trainer", [](PressReachViewTest& t) { return t.main->item("slot_trainer")->property("open").toBool(); }, true},
        {"Settings", "settingsTab.zones", shows("zonesPage"), false},
        {"Settings", "settingsTab.friends", shows("friendsPrivacy"), false},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.control);
        section(sample.page);
        QQuickItem* control = main->visibleItem(sample.control);
        ASSERT_NE(control, nullptr);
        const bool before = sample.state(*this);
        ASSERT_TRUE(PressReach::press(control));
        main->settle();
        const bool pressed = sample.state(*this);
        EXPECT_NE(pressed, before) << "the assistive press did nothing";
        // The click from where the press left it: a toggle goes back, a tab stays.
        main->click(control);
        main->settle();
        EXPECT_EQ(sample.state(*this), sample.toggles ? before : pressed);
    }
}

// The feedback window the help pane opens, a window of its own.
TEST_F(HomePressReachViewTest, TheFeedbackWindowIsReachedWithoutAMouse)
{
    pane("help");
    click("help.feedback");
    QQuickWindow* feedback = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->objectName() == QLatin1String("feedbackWindow") && window->isVisible())
            feedback = qobject_cast<QQuickWindow*>(window);
    ASSERT_NE(feedback, nullptr);
    const QStringList found = PressReach::shortfalls(feedback, feedback->contentItem());
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    feedback->close();
    main->settle();
}

// Ana at home with the social sections open, in a club, with a ride on the calendar.
class SocialPressReachViewTest : public PressReachViewTest {
protected:
    void SetUp() override
    {
        backend.get<localbackend::LocalClubs>().add(
            {{"id", "harbour"}, {"name", "Harbour Riders"}, {"place", "Tallinn"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"everyone", "owner"}, {"members", Json::array({Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "admin"}}})}});
        const Date starts = accounts.scheduler->now().addingSeconds(5 * 3600.0);
        const std::string wire = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(starts.unixSeconds()), Qt::UTC).toString(Qt::ISODate).toStdString();
        backend.get<localbackend::LocalEvents>().add({{"id", "sunrise"}, {"title", "Sunrise Spin"}, {"kind", "group_ride"}, {"startAt", wire}, {"minutes", 45}, {"routeId", DeskCourses::defaultRouteID}, {"host", Json {{"kind", "tarvik"}}}, {"visibility", "public"}});
        open();
        run(2);
    }
    // The events and clubs pages themselves, as a build that opens them has them.
    ClosedSections openSections {""};
};

TEST_F(SocialPressReachViewTest, TheEventsClubsAndHostingAreReachedWithoutAMouse)
{
    using T = PressReachViewTest;
    const std::vector<Page> pages {
        {"events", [](T& t) { t.section("Events"); t.run(1); }, "eventCard.sunrise"},
        {"events: an event's sheet", [](T& t) { t.click("eventCard.sunrise"); }, "eventSheet"},
        {"events: hosting's sheet", [](T& t) { t.escape(); t.click("eventsHost"); }, "hostRideSheet"},
        {"clubs", [](T& t) { t.escape(); t.section("Clubs"); t.run(1); }, "clubRow.harbour"},
        {"clubs: a club's page", [](T& t) { t.click("clubRow.harbour"); }, "clubOverview"},
    };
    readEach(pages);
}

// Ana on a free ride over her home, on the demo trainer.
class RidePressReachViewTest : public PressReachViewTest {
protected:
    void SetUp() override
    {
        rememberDemoTrainer();
        open();
        run(2);
        // A free ride from the library's Today row and the course step.
        click("startFreeRide");
        run(0.5);
        click("startRide");
        run(5, 2);
    }
};

TEST_F(RidePressReachViewTest, TheRideScreenAndItsPanelsAreReachedWithoutAMouse)
{
    using T = PressReachViewTest;
    const std::vector<Page> pages {
        {"riding", [](T&) {}, "ride.hudLayer"},
        {"end ride", [](T& t) { t.click("ride.end"); }, "endRideDialog"},
    };
    readEach(pages);
}

// Nobody on this computer yet: the sign-in page.
class SignInPressReachViewTest : public PressReachViewTest {
protected:
    SignInPressReachViewTest() : PressReachViewTest({.folder = "press-reach-sign-in-", .signedIn = false}) {}
    void SetUp() override
    {
        open();
        accounts.waitForRegistry();
        run(1);
    }
};

TEST_F(SignInPressReachViewTest, TheSignInPageIsReachedWithoutAMouse)
{
    using T = PressReachViewTest;
    const std::vector<Page> pages {
        {"sign-in", [](T&) {}, "signInView"},
    };
    readEach(pages);
}

// Two riders on this computer, Ana with a PIN: the picker first, then Ana's PIN entry.
TEST(RiderPickerPressReachViewTest, ThePickerAndThePINEntryAreReachedWithoutAMouse)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana", "1234", "Ana Lopes"), rider("ben", std::nullopt, "Ben Ode")}));
    struct Step {
        const char* name;
        std::function<void()> open;
        const char* shows;
    };
    ManualAnimationClock animations;
    const std::vector<Step> steps {
        {"rider picker", [] {}, "riderPicker"},
        {"PIN entry", [&] {
             ASSERT_TRUE(PressReach::press(main.visibleItem("riderTile_ana")));
             main.settle();
             animations.step(300);
         },
         "pinEntry"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.open();
        main.settle();
        ASSERT_NE(main.visibleItem(step.shows), nullptr) << step.shows;
        const QStringList found = PressReach::shortfalls(main.window(), main.window()->contentItem());
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    }
}

// Ana signed in for the first time: onboarding's steps.
class OnboardingPressReachViewTest : public PressReachViewTest {
protected:
    OnboardingPressReachViewTest() : PressReachViewTest({.folder = "press-reach-onboarding-", .onboarded = false}) {}
    void SetUp() override
    {
        open();
        run(10);
    }
};

TEST_F(OnboardingPressReachViewTest, EveryOnboardingStepIsReachedWithoutAMouse)
{
    using T = PressReachViewTest;
    const std::vector<Page> pages {
        {"trainer step", [](T& t) { t.run(1); }, "trainerStep"},
        {"ride step", [](T& t) { t.click("lookAroundTrainerButton"); t.run(1); }, "rideStep"},
        {"weight editor", [](T& t) { t.click("weightChip"); }, "weightEditor"},
        {"FTP editor", [](T& t) { t.click("editorDone"); t.click("ftpChip"); }, "ftpEditor"},
    };
    readEach(pages);
}

} // namespace
} // namespace tarvik::testing
