/*
 * Holds at most one ridden event and turns it into a frame on each tick. A tick first takes in the
 * session's report through follow, which may move the event or replace it with a cancellation
 * title, then expires an old notice, and only then fills the frame, so a change shows in the same
 * tick. The flags kept between ticks turn lasting states into single requests to the camera and
 * the ride. The ride and the presence can vanish at any time, so they are checked before use.
 */
#include "events/ride/DeskEventRide.h"

#include "diagnostics/SupportLog.h"
#include "events/DeskPenPhase.h"
#include "events/store/DeskSocial.h"
#include "foundation/SystemClock.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/engine/KeepTogether.h"
#include "world_session/WorldMessage.h"
#include "world_session/live/RideSocial.h"
#include "world_session/live/WorldSession.h"

#include <cmath>

namespace tarvik {

DeskEventRide::DeskEventRide(std::shared_ptr<const Clock> value, QObject* parent) : QObject(parent)
{
    setClock(std::move(value));
}

void DeskEventRide::setClock(std::shared_ptr<const Clock> value)
{
    // A null clock becomes the system's, so follow without a date can use the member unchecked.
    clock = value ? std::move(value) : std::make_shared<SystemClock>();
}

void DeskEventRide::setEvent(std::optional<DeskEvent> value)
{
    // Read before the value is moved from below.
    const bool leaves = !value.has_value();
    if (value != current) {
        current = std::move(value);
        emit eventChanged();
    }
    // Outside the comparison, so clearing an already empty event still empties the presence.
    // Setting an event does not put the presence in it; enter does that.
    if (leaves && presence)
        presence->setEventID(std::nullopt);
}

void DeskEventRide::setCancelled(std::optional<std::string> value)
{
    if (value == cancelledTitle)
        return;
    cancelledTitle = std::move(value);
    emit cancelledChanged();
}

ActiveRideController* DeskEventRide::ride() const
{
    return linked.data();
}

RideSocial* DeskEventRide::social() const
{
    return presence.data();
}

QString DeskEventRide::eventIDText() const
{
    return current ? QString::fromStdString(current->id) : QString();
}

QString DeskEventRide::cancelledText() const
{
    return cancelledTitle ? QString::fromStdString(*cancelledTitle) : QString();
}

bool DeskEventRide::underway() const
{
    return linked && linked->underway();
}

void DeskEventRide::connect(ActiveRideController* ride, RideSocial* social, std::function<void(const DeskEvent&)> join)
{
    linked = ride;
    presence = social;
    joinAction = std::move(join);
    if (!ride)
        return;
    // The ride keeps this callback and may outlive this object, hence the weak pointer. It looks
    // at the event when called, so a later event counts without connecting again; with no event,
    // skipping is allowed.
    ride->canSkip = [self = QPointer<DeskEventRide>(this)] {
        return !self || !self->current || self->current->kind != DeskEvent::Kind::workoutTogether;
    };
}

void DeskEventRide::enter(const DeskEvent& event)
{
    const std::string line = enteredLine(event);
    if (noteRide)
        noteRide(line);
    else
        SupportLog::shared().note(SupportLog::Area::ride, line);
    setEvent(event);
    setCancelled(std::nullopt);
    // Title and time are cleared together, as tick expires a title only while its time is set.
    cancelledAt.reset();
    if (presence)
        presence->setEventID(event.id);
}

std::string DeskEventRide::enteredLine(const DeskEvent& event)
{
    const char* kind = DeskEvent::kindToAPI(event.kind);
    // Minutes win when an event has both minutes and laps.
    const std::string length = event.minutes ? std::to_string(*event.minutes) + "min"
                               : event.laps  ? std::to_string(*event.laps) + " laps"
                                             : std::string("none");
    return std::string("event ") + kind + " length=" + length;
}

Date DeskEventRide::now(Date date) const
{
    if (!presence)
        return date;
    // With an offset of -2 s, device time 100 s is 98 s on the event clock. Until an offset is
    // measured, device time stands.
    const std::optional<double> offset = presence->session().clock().offset;
    return offset ? date.addingSeconds(*offset) : date;
}

namespace {

std::string lower(std::string text)
{
    // Only ASCII letters change, whatever the locale; other bytes stay as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

void DeskEventRide::follow(const std::optional<WorldEventInfo>& info, bool cancelled)
{
    follow(info, cancelled, clock->now());
}

void DeskEventRide::follow(const std::optional<WorldEventInfo>& info, bool cancelled, Date date)
{
    if (!current)
        return;
    // Checked before the info, so a cancellation counts even without a report.
    if (cancelled) {
        // The title is copied out before the event is emptied. The time is taken on the event
        // clock because tick measures the notice's age on it, and the title is set first so that
        // listeners to eventChanged already find the notice.
        const std::string title = current->title;
        cancelledAt = now(date);
        setCancelled(title);
        setEvent(std::nullopt);
        return;
    }
    if (!info || lower(info->id) != lower(current->id))
        return;
    // The report is in milliseconds: a span of 5,370,000 ms is 89.5 minutes and rounds to 90.
    const Date start = Date::fromUnix(info->startAt / 1000);
    const int length = static_cast<int>(std::round((info->endAt - info->startAt) / 60000));
    // The same report comes back on each tick, so an unchanged one ends here. Without minutes,
    // only the start is compared.
    if (current->startsAt == start && (!current->minutes || *current->minutes == length))
        return;
    // A copy is changed, since setEvent signals only when the new value differs from the current
    // one.
    DeskEvent moved = *current;
    moved.startsAt = start;
    if (moved.minutes)
        moved.minutes = length;
    setEvent(std::move(moved));
}

DeskEventRideFrame DeskEventRide::tick(Date date)
{
    if (presence)
        follow(presence->session().event(), presence->session().eventCancelled(), date);
    const Date at = now(date);
    if (cancelledAt && at.secondsSince(*cancelledAt) >= noticeSeconds) {
        setCancelled(std::nullopt);
        cancelledAt.reset();
    }
    DeskEventRideFrame frame;
    frame.event = current;
    frame.now = at;
    frame.cancelled = cancelledTitle;
    frame.dropped = linked && linked->state() && linked->state()->band == KeepTogether::State::dropped;
    if (!current) {
        // The hold is released once, on the first tick after an event, and the camera only if the
        // overview was requested.
        if (wasInEvent && linked)
            linked->release();
        wasInEvent = false;
        if (overviewShown)
            frame.camera = DeskEventRideFrame::Camera::release;
        overviewShown = false;
        return frame;
    }
    wasInEvent = true;
    const DeskPenPhase phase(current->startsAt, at);
    if (phase.kind == DeskPenPhase::Kind::callUp) {
        // With 29.75 s to go the overview is requested, and at exactly 25 s the release. Comparing
        // with the flag puts each request in one frame only; joining with 20 s to go requests
        // nothing.
        const bool wanted = phase.startIn > 25;
        if (wanted != overviewShown) {
            overviewShown = wanted;
            frame.camera = wanted ? DeskEventRideFrame::Camera::overview : DeskEventRideFrame::Camera::release;
        }
    } else if (overviewShown) {
        // Gives the camera back when the call-up phase is left with the overview still on, for
        // instance because the start was moved.
        overviewShown = false;
        frame.camera = DeskEventRideFrame::Camera::release;
    }
    return frame;
}

QCoro::Task<> DeskEventRide::resume(DeskSocial& lists)
{
    QPointer<ActiveRideController> taken = linked;
    if (!taken)
        co_return;
    std::optional<std::string> id = taken->restoredEventID;
    if (!id && presence)
        id = presence->eventID();
    // An event already ridden is not replaced by the restored one.
    if (!id || current)
        co_return;
    // The ride, the store and this object may be destroyed while the coroutine waits, so weak
    // pointers are checked after each wait. The id is a copy of its own and stays valid.
    QPointer<DeskEventRide> self = this;
    QPointer<DeskSocial> store = &lists;
    if (!co_await lists.whenLoaded() || !self || !store)
        co_return;
    co_await store->loadLinked(*id);
    // The ride may also have ended during the fetch; its event is then not entered.
    if (!self || !store || !taken || !taken->underway())
        co_return;
    if (const auto event = store->event(*id))
        self->enter(*event);
}

bool DeskEventRide::isRiding(const DeskEvent& event) const
{
    return current && current->id == event.id && underway();
}

bool DeskEventRide::isBusy(const DeskEvent& event) const
{
    // A ride without an event counts as busy for each event.
    return underway() && !isRiding(event);
}

} // namespace tarvik
