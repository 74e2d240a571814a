/*
 * Drives the desktop shell model together with the ride controller of the ControllerTest fixture,
 * and checks the section, settings pane, course step and screen name it reports. A test gets its
 * model from shell(), then moves the ride with started() and pedal(), so the model has to follow a
 * controller that changes underneath it. Signal spies count what the model tells its listeners.
 * The last test needs no ride and covers HomeNavigation alone.
 */
#include "desktop/DesktopShellModel.h"

#include "desktop/HomeNavigation.h"
#include "ride/controller/testing/ActiveRideControllerFixture.h"

#include <QSignalSpy>

namespace tarvik::testing {
namespace {

using Status = ActiveRideController::Status;

// The workouts differ only in their id, so the id tells a test which one the model holds.
CatalogWorkout workoutNamed(const std::string& id)
{
    return CatalogWorkout::builtIn(id, steadyWorkout(20, 0.75));
}

class DesktopShellModelTest : public ControllerTest {
protected:
    // Uses the fixture's controller if there is one and makes it otherwise, so a test can call
    // this repeatedly. Each call replaces the model, which leaves references from earlier calls
    // dangling.
    DesktopShellModel& shell(std::optional<CatalogWorkout> step = std::nullopt)
    {
        auto& ride = controller ? *controller : make();
        model = std::make_unique<DesktopShellModel>(ride, DesktopSection::library, std::move(step));
        return *model;
    }
    // Destroyed before the members of the base fixture, because members of a derived class go
    // first.
    std::unique_ptr<DesktopShellModel> model;
};

TEST_F(DesktopShellModelTest, SelectingASectionDropsTheCourseStepAndThePaneEachOnce)
{
    auto& m = shell(workoutNamed("w1"));
    EXPECT_TRUE(m.hasCourseStep());
    m.setSettingsPane(SettingsPane::updates);
    // The spies attach after the pane is set, so they count only what select() causes.
    QSignalSpy section(&m, &DesktopShellModel::sectionChanged);
    QSignalSpy pane(&m, &DesktopShellModel::settingsPaneChanged);
    QSignalSpy step(&m, &DesktopShellModel::courseStepChanged);

    m.select(DesktopSection::settings);
    EXPECT_EQ(m.section(), DesktopSection::settings);
    EXPECT_FALSE(m.settingsPane());
    EXPECT_FALSE(m.courseStep());
    EXPECT_EQ(section.count(), 1);
    EXPECT_EQ(pane.count(), 1);
    EXPECT_EQ(step.count(), 1);

    // The same section again with nothing set tells nobody.
    m.select(DesktopSection::settings);
    EXPECT_EQ(section.count() + pane.count() + step.count(), 3);

    // The QML face takes the raw values only.
    EXPECT_TRUE(m.select(QStringLiteral("History")));
    EXPECT_EQ(m.section(), DesktopSection::history);
    EXPECT_FALSE(m.select(QStringLiteral("history")));
    EXPECT_EQ(m.section(), DesktopSection::history);
}

TEST_F(DesktopShellModelTest, TheFirstRideExitGoesToTheLibraryUnlessTheRiderRides)
{
    struct Case {
        std::optional<FirstRideExit> exit;
        DesktopSection after;
    };
    // Starting from devices makes a move to the library visible: search and library go there,
    // while ride and no exit leave devices selected. The exit passed in also comes back unchanged.
    for (const Case& c : {Case {FirstRideExit::search, DesktopSection::library}, Case {FirstRideExit::library, DesktopSection::library},
                          Case {FirstRideExit::ride, DesktopSection::devices}, Case {std::nullopt, DesktopSection::devices}}) {
        auto& m = shell();
        m.select(DesktopSection::devices);
        EXPECT_EQ(m.takeFirstRideExit(c.exit), c.exit);
        EXPECT_EQ(m.section(), c.after);
    }
}

TEST_F(DesktopShellModelTest, TheScreenNameFollowsTheShownPage)
{
    auto& m = shell();
    EXPECT_EQ(m.analyticsScreen(), "library");
    m.select(DesktopSection::settings);
    m.setSettingsPane(SettingsPane::updates);
    EXPECT_EQ(m.analyticsScreen(), "settings");
    // The course step outranks the section beneath it, so the name changes although settings was
    // the last section selected.
    ASSERT_TRUE(m.chooseCourse(workoutNamed("w1")));
    EXPECT_EQ(m.analyticsScreen(), "course_step");

    started(steadyWorkout(20, 0.75));
    m.setRideShowing(true);
    EXPECT_EQ(m.analyticsScreen(), "ride");
    QSignalSpy screen(&m, &DesktopShellModel::analyticsScreenChanged);
    // Pedalling 25 goes past the 20 of the workout, which brings the ride to complete and turns
    // the ride page into the summary.
    pedal(25);
    ASSERT_EQ(controller->status(), Status::complete);
    EXPECT_EQ(m.analyticsScreen(), "ride_summary");
    EXPECT_GE(screen.count(), 1);

    // A section change leaves the ride page on top.
    m.select(DesktopSection::devices);
    EXPECT_TRUE(m.rideShowing());
}

TEST_F(DesktopShellModelTest, ARideUnderwayRefusesANewCourseAndANewRide)
{
    auto& m = shell(workoutNamed("w1"));
    started(steadyWorkout(20, 0.75));
    ASSERT_EQ(controller->status(), Status::active);
    EXPECT_TRUE(m.rideUnderway());

    EXPECT_FALSE(m.chooseCourse(workoutNamed("w2")));
    // The refused choice leaves w1 in place, and the refused start below keeps both the step and
    // the active ride.
    EXPECT_EQ(m.courseStep()->id, "w1");
    EXPECT_FALSE(m.beginRide());
    EXPECT_TRUE(m.hasCourseStep());
    EXPECT_EQ(controller->status(), Status::active);
    // Nor does a warm-up that has not started close while the ride runs.
    EXPECT_FALSE(m.closesWarmUp(false));

    // Once complete, beginning returns the ride to idle and ends the course step.
    pedal(25);
    ASSERT_EQ(controller->status(), Status::complete);
    EXPECT_TRUE(m.beginRide());
    EXPECT_EQ(controller->status(), Status::idle);
    EXPECT_FALSE(m.hasCourseStep());
}

TEST_F(DesktopShellModelTest, OnlyAWarmUpThatHasNotStartedClosesWithoutARide)
{
    auto& m = shell(std::nullopt);
    // With no ride underway only false closes; the empty value and true both refuse.
    EXPECT_FALSE(m.closesWarmUp(std::nullopt));
    EXPECT_FALSE(m.closesWarmUp(true));
    EXPECT_TRUE(m.closesWarmUp(false));
}

TEST_F(DesktopShellModelTest, AnIdleRideBeginsAndKeepsTheRidePageToTheHomePage)
{
    auto& m = shell(workoutNamed("w1"));
    // Beginning ends the course step but neither starts the controller nor shows the ride page.
    EXPECT_TRUE(m.beginRide());
    EXPECT_FALSE(m.hasCourseStep());
    EXPECT_FALSE(m.rideShowing());
    EXPECT_EQ(controller->status(), Status::idle);
}

TEST(HomeNavigation, TellsOnlyRealChanges)
{
    HomeNavigation navigation;
    // Two signals are expected from four calls: none over none is silent, "r1" tells once, its
    // repeat is silent, and the empty text clears it.
    QSignalSpy changed(&navigation, &HomeNavigation::openedRideIDChanged);
    navigation.setOpenedRideID(std::nullopt);
    navigation.setOpenedRideID("r1");
    navigation.setOpenedRideID("r1");
    navigation.setOpenedRideIDText(QString());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(navigation.openedRideID());
}

} // namespace
} // namespace tarvik::testing
