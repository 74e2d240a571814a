/*
 * Switches the home page between ride, course step and sections, and runs the checks that lead
 * from an event to its ride. The setters compare first and signal only a real change; changes of
 * section, course step and shown ride are passed on as a change of the analytics screen. A join
 * passes its checks, selects the course, records the event, clears the old ride state through
 * beginRide, hands out the workout and only then enters the event.
 */
#include "desktop/DesktopShellModel.h"

#include "ride/controller/ActiveRideController.h"
#include "events/store/DeskEventHistory.h"
#include "events/DeskEventFormat.h"
#include "events/DeskPenPhase.h"
#include "events/store/DeskSocial.h"
#include "training/WorkoutMetrics.h"

namespace tarvik {

DesktopShellModel::DesktopShellModel(ActiveRideController& ride, DesktopSection section,
                                     std::optional<CatalogWorkout> courseStep, QObject* parent)
    : QObject(parent), ride(ride), current(section)
{
    // Runs before the connections below and before any courses are held, so it neither syncs nor
    // reaches a listener.
    setCourseStep(std::move(courseStep));
    // The screen name follows the ride's status (a completed ride shows its summary).
    connect(&ride, &ActiveRideController::statusChanged, this, &DesktopShellModel::analyticsScreenChanged);
    for (auto signal : {&DesktopShellModel::sectionChanged, &DesktopShellModel::courseStepChanged,
                        &DesktopShellModel::rideShowingChanged})
        connect(this, signal, this, &DesktopShellModel::analyticsScreenChanged);
}

bool DesktopShellModel::rideUnderway() const
{
    return ride.underway();
}

void DesktopShellModel::setSettingsPane(std::optional<SettingsPane> value)
{
    if (value == pane)
        return;
    pane = std::move(value);
    emit settingsPaneChanged();
}

void DesktopShellModel::setSettingsPaneName(const QString& value)
{
    setSettingsPane(settingsPaneNamed(value.toStdString()));
}

void DesktopShellModel::setRideShowing(bool value)
{
    if (value == showing)
        return;
    showing = value;
    emit rideShowingChanged();
}

void DesktopShellModel::setCourses(std::unique_ptr<DeskCourses> courses, LocalRiderProfileRepository profile)
{
    deskCourses = std::move(courses);
    riderProfile = std::move(profile);
    // When the courses arrive after a course step was set, the sync that setCourseStep had to skip
    // is made up here.
    if (deskCourses && step)
        deskCourses->sync(*riderProfile);
    emit coursesChanged();
}

void DesktopShellModel::loadCourses()
{
    if (deskCourses && riderProfile)
        deskCourses->sync(*riderProfile);
}

void DesktopShellModel::setCourseStep(std::optional<CatalogWorkout> value)
{
    // The course step opens: the courses follow the rider's stored choices.
    if (value && deskCourses && riderProfile)
        deskCourses->sync(*riderProfile);
    // This test comes after the sync, so choosing the same workout again still refreshes the
    // courses but sends no signal.
    if (value == step)
        return;
    step = std::move(value);
    emit courseStepChanged();
}

void DesktopShellModel::select(DesktopSection section)
{
    // Both are dropped even when the section stays the same, so selecting the current tab closes
    // its pane and course step. A pane must therefore be set after select, not before.
    setSettingsPane(std::nullopt);
    setCourseStep(std::nullopt);
    if (section == current)
        return;
    current = section;
    emit sectionChanged();
}

bool DesktopShellModel::select(const QString& sectionName)
{
    DesktopSection section;
    if (!parse(sectionName.toStdString(), &section))
        return false;
    select(section);
    return true;
}

std::string DesktopShellModel::analyticsScreen() const
{
    if (showing)
        return ride.status() == ActiveRideController::Status::complete ? "ride_summary" : "ride";
    if (step)
        return "course_step";
    return tarvik::analyticsScreen(current);
}

bool DesktopShellModel::chooseCourse(const CatalogWorkout& workout)
{
    if (ride.underway())
        return false;
    setCourseStep(workout);
    return true;
}

std::optional<FirstRideExit> DesktopShellModel::takeFirstRideExit(std::optional<FirstRideExit> exit)
{
    // An empty exit equals neither value and passes through without touching the section.
    if (exit == FirstRideExit::search || exit == FirstRideExit::library)
        select(DesktopSection::library);
    return exit;
}

bool DesktopShellModel::beginRide()
{
    if (ride.underway())
        return false;
    ride.prepareNewRide();
    // Leaves the previous event, which is why join may enter its own only after this call.
    events.setEvent(std::nullopt);
    setCourseStep(std::nullopt);
    return true;
}

void DesktopShellModel::setEventServices(std::shared_ptr<const Clock> value, std::shared_ptr<KeyValueStore> store)
{
    clock = std::move(value);
    // Uses the member because value is empty once it has been moved from.
    events.setClock(clock);
    defaults = std::move(store);
}

void DesktopShellModel::join(const DeskEvent& event, const DeskSocial& lists, const std::function<void()>& reveal,
                             const std::function<void(const CatalogWorkout&)>& open)
{
    // Comes before every other check, so a ride already joined can be shown without a clock and
    // after its pen has closed.
    if (events.isRiding(event)) {
        if (reveal)
            reveal();
        return;
    }
    if (!clock)
        return;
    // One reading serves the pen phase, the time left and the workout, so they cannot disagree.
    const Date now = clock->now();
    if (!event.isGoing || event.kind == DeskEvent::Kind::race)
        return;
    switch (DeskPenPhase(event.startsAt, now).kind) {
    case DeskPenPhase::Kind::notOpen: return;
    case DeskPenPhase::Kind::warmUp:
    case DeskPenPhase::Kind::callUp: break;
    case DeskPenPhase::Kind::started:
        // Only a group ride of known length can be joined late, until its end.
        if (event.kind != DeskEvent::Kind::groupRide || !DeskEventFormat::left(event, now))
            return;
        break;
    }
    if (events.ride() && events.ride()->underway())
        return;
    if (!deskCourses || !riderProfile)
        return;
    deskCourses->sync(*riderProfile);
    // A course that cannot be selected stops the join before the event is recorded or the current
    // ride state is cleared.
    if (!deskCourses->select(event.routeID))
        return;
    if (defaults)
        DeskEventHistory::save(event, lists.hostName(event), *defaults);
    CatalogWorkout workout;
    workout.id = "event:" + event.id;
    workout.workout = event.rideWorkout(now);
    workout.metrics = WorkoutMetrics(workout.workout);
    if (!beginRide())
        return;
    if (open)
        open(workout);
    // Entered last: beginRide would clear it again, so while the open action runs the event is not
    // yet set.
    events.enter(event);
}

bool DesktopShellModel::closesWarmUp(std::optional<bool> warmUpStarted) const
{
    // No warm-up (an empty value) and one that has started both give false.
    return warmUpStarted.has_value() && !*warmUpStarted && !rideUnderway();
}

} // namespace tarvik
