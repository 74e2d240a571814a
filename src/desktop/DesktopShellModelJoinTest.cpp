/*
 * Drives the shell's join from start pen to entered event against the fixture's ride controller
 * and clock, with in-memory settings. Each test builds an event relative to the fixture's time,
 * joins it, and reads the outcome from the actions that ran, the event ride's state and the stored
 * records. fresh() rebuilds the shell and its stores, so several cases can run in one test without
 * sharing results.
 */
#include "desktop/DesktopShellModel.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Json.h"
#include "ride/controller/testing/ActiveRideControllerFixture.h"
#include "events/store/DeskSocial.h"

#include <QTemporaryDir>

namespace tarvik::testing {
namespace {

using Kind = DeskEvent::Kind;

// The shell of a home whose course list holds one rideable course, "open-a", with the ride
// controller, clock and settings of the fixture.
class DesktopShellModelJoinTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        fresh();
    }

    // A new home: a new ride controller, shell, settings and lists.
    void fresh()
    {
        // The old shell holds a reference to its ride controller, so it goes before make()
        // supplies the next one.
        model.reset();
        profileStore = std::make_shared<InMemoryKeyValueStore>();
        defaults = std::make_shared<InMemoryKeyValueStore>();
        lists = std::make_unique<DeskSocial>();
        model = std::make_unique<DesktopShellModel>(make(), DesktopSection::events);
        DeskCourses::Sources sources;
        // Two courses are listed but only one is rideable, which gives the tests a known course
        // that a join must still refuse.
        sources.catalogue = [] {
            Route open = straightRoute(5000, 10);
            open.id = "open-a";
            Route soon = straightRoute(5000, 10);
            soon.id = "soon-b";
            return std::vector<Route> {open, soon};
        };
        sources.rideableIDs = [] { return std::set<std::string, std::less<>> {"open-a"}; };
        sources.folder = std::filesystem::path(folder.path().toStdString()) / "Courses";
        // Runs each job at once on the calling thread, so nothing is left pending when a call into
        // the courses returns.
        sources.runner = [](std::function<void()> job) { job(); };
        model->setCourses(std::make_unique<DeskCourses>(scheduler, sources), LocalRiderProfileRepository {profileStore});
        // The pointer shares an empty owner and deletes nothing; the clock belongs to the
        // fixture's scheduler, which as a base class member outlives the shell.
        model->setEventServices(std::shared_ptr<const Clock>(std::shared_ptr<void>(), &scheduler.clock()), defaults);
        model->eventRide().connect(controller.get(), nullptr, {});
    }

    // An event the rider signed up for, starting `until` seconds from now on "open-a".
    DeskEvent event(double until, Kind kind = Kind::groupRide, std::optional<int> minutes = 45) const
    {
        DeskEvent e;
        e.id = "ev1";
        e.title = "Tuesday Tempo";
        e.kind = kind;
        // A negative value puts the start in the past: -600 is an event that began ten minutes
        // ago.
        e.startsAt = scheduler.now().addingSeconds(until);
        e.minutes = minutes;
        e.routeID = "open-a";
        e.host = DeskEvent::Host::club("c1");
        e.isGoing = true;
        return e;
    }

    // Joins and tells what happened: "reveal", "open:<workout id>" or "".
    std::string join(const DeskEvent& e)
    {
        std::string what;
        // Both actions write to a local by reference, which works because join runs them before it
        // returns or not at all.
        model->join(
            e, *lists, [&] { what += "reveal"; },
            [&](const CatalogWorkout& workout) {
                what += "open:" + workout.id;
                opened = workout;
            });
        return what;
    }

    std::size_t riddenEvents()
    {
        // The key has no value until an event is first recorded, and that counts as zero records.
        const auto stored = defaults->read("desk.riddenEvents");
        return stored ? json::decode(*stored).size() : 0;
    }

    QTemporaryDir folder;
    std::shared_ptr<InMemoryKeyValueStore> profileStore = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> defaults = std::make_shared<InMemoryKeyValueStore>();
    std::unique_ptr<DeskSocial> lists;
    // Declared after the stores, lists and folder, so it is destroyed before them.
    std::unique_ptr<DesktopShellModel> model;
    std::optional<CatalogWorkout> opened;
};

TEST_F(DesktopShellModelJoinTest, TheStartPenOpensTheRideOnlyWhileJoiningIsOpen)
{
    struct Case {
        const char* name;
        double until;
        Kind kind;
        std::optional<int> minutes;
        bool going;
        bool opens;
    };
    // The times sit on the edges: 600 seconds ahead is still too early while 599 is open, and
    // -2700 is exactly the end of a 45-minute ride. The last two rows would be in time, so only
    // the kind or the missing sign-up refuses them.
    const Case cases[] = {
        {"ten minutes out", 600, Kind::groupRide, 45, true, false},
        {"the pen just opened", 599, Kind::groupRide, 45, true, true},
        {"the count-down", 5, Kind::workoutTogether, 45, true, true},
        {"a second to go", 1, Kind::groupRide, 45, true, true},
        {"a group ride under way", -600, Kind::groupRide, 45, true, true},
        {"a group ride that has ended", -2700, Kind::groupRide, 45, true, false},
        {"a group ride of unknown length under way", -60, Kind::groupRide, std::nullopt, true, false},
        {"a workout together under way", -60, Kind::workoutTogether, 45, true, false},
        {"a race", 60, Kind::race, 45, true, false},
        {"not signed up", 60, Kind::groupRide, 45, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new home, the event and record left by one case would be counted in the next.
        fresh();
        DeskEvent e = event(c.until, c.kind, c.minutes);
        e.isGoing = c.going;
        EXPECT_EQ(join(e), c.opens ? "open:event:ev1" : "");
        EXPECT_EQ(model->eventRide().hasEvent(), c.opens);
        EXPECT_EQ(riddenEvents(), c.opens ? 1u : 0u);
    }
}

TEST_F(DesktopShellModelJoinTest, AJoinRidesTheEventsWorkoutOnItsCourseAndKeepsItInTheRiddenEvents)
{
    // Gives club c1 a name, which the stored record is expected to carry as its host instead of
    // the id.
    lists->fill({}, {{"c1", "Hill Club"}});
    DeskEvent e = event(120);
    e.workoutZWO.reset();
    // Opens a course step first, so its absence after the join shows that the join ended it.
    model->chooseCourse(CatalogWorkout::builtIn("w1", steadyWorkout(20, 0.75)));
    ASSERT_EQ(join(e), "open:event:ev1");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->workout.name, "Tuesday Tempo");
    EXPECT_DOUBLE_EQ(opened->workout.totalDuration(), 6 * 3600) << "a group ride can go on past its set length";
    EXPECT_FALSE(opened->remoteId);
    EXPECT_FALSE(opened->author);
    EXPECT_EQ(opened->visibility, WorkoutVisibility::private_);
    EXPECT_FALSE(model->hasCourseStep()) << "the ride begins from the pen";
    EXPECT_EQ(model->courses()->selectedID(), "open-a");
    // Selecting the course also writes it to the rider's stored choices, not just to the courses
    // object.
    EXPECT_EQ(profileStore->read("velmora.rideRouteID"), "open-a");
    ASSERT_TRUE(model->eventRide().event());
    EXPECT_EQ(model->eventRide().event()->id, "ev1");

    const Json record = json::decode(*defaults->read("desk.riddenEvents")).back();
    EXPECT_EQ(record["id"], "ev1");
    EXPECT_EQ(record["kind"], "group_ride");
    EXPECT_EQ(record.size(), 5u) << "id, title, kind, startsAt and host";
    EXPECT_EQ(record["host"], "Hill Club");

    // Joined again (no ride began in between): one record of the event, not two.
    join(e);
    EXPECT_EQ(riddenEvents(), 1u);

    // A new ride from the home leaves the event.
    EXPECT_TRUE(model->beginRide());
    EXPECT_FALSE(model->eventRide().hasEvent());
}

TEST_F(DesktopShellModelJoinTest, AnEventOnACourseThatCannotBeRiddenChangesNothing)
{
    DeskEvent e = event(120);
    e.routeID = "soon-b";
    // The event is signed up for and its pen is open, so the course alone stops the join, before
    // the record is saved.
    EXPECT_EQ(join(e), "");
    EXPECT_FALSE(model->eventRide().hasEvent());
    EXPECT_EQ(riddenEvents(), 0u);
    EXPECT_FALSE(profileStore->read("velmora.rideRouteID"));
}

TEST_F(DesktopShellModelJoinTest, TheEventBeingRiddenIsOnlyShownAndABusyRideRefusesAnother)
{
    ASSERT_EQ(join(event(120)), "open:event:ev1");
    started();
    ASSERT_TRUE(controller->underway());
    // A separately built event with the same id is recognised, so the match does not depend on
    // passing the same object.
    EXPECT_EQ(join(event(100)), "reveal");

    // Another event while this ride runs: nothing.
    DeskEvent other = event(100);
    other.id = "ev2";
    // With 100 seconds to go this event would pass the sign-up and pen checks; the ride underway
    // is what refuses it.
    EXPECT_EQ(join(other), "");
    EXPECT_EQ(model->eventRide().event()->id, "ev1");
}

TEST_F(DesktopShellModelJoinTest, AWorkoutTogetherForbidsSkippingSteps)
{
    EXPECT_TRUE(controller->canSkip());
    ASSERT_EQ(join(event(60, Kind::workoutTogether)), "open:event:ev1");
    EXPECT_FALSE(controller->canSkip());
    // Starting an ordinary ride leaves the event, and the ban on skipping must go with it.
    model->beginRide();
    EXPECT_TRUE(controller->canSkip());
    // The same event as a group ride keeps skipping allowed, so the ban comes from the kind and
    // not from riding an event.
    ASSERT_EQ(join(event(60, Kind::groupRide)), "open:event:ev1");
    EXPECT_TRUE(controller->canSkip());
}

TEST_F(DesktopShellModelJoinTest, ARestoredEventRideIsTakenUpOnceTheListsHaveLoaded)
{
    started();
    controller->restoredEventID = "ev1";
    // The ride is busy and the id is known, but the lists hold no event to match it yet.
    model->eventRide().resume(*lists);
    EXPECT_FALSE(model->eventRide().hasEvent()) << "lists without a backend that have not loaded never will";

    lists->fill({event(-60)}, {});
    model->eventRide().resume(*lists);
    ASSERT_TRUE(model->eventRide().hasEvent());
    EXPECT_EQ(model->eventRide().event()->id, "ev1");

    // Without a busy ride there is nothing to take up.
    fresh();
    controller->restoredEventID = "ev1";
    // The id and a matching event are both in place here, so the idle ride is the one thing that
    // differs from the successful resume above.
    lists->fill({event(-60)}, {});
    model->eventRide().resume(*lists);
    EXPECT_FALSE(model->eventRide().hasEvent());
}

} // namespace
} // namespace tarvik::testing
