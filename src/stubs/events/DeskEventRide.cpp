/*
 * Tracks the event being ridden and ties it to the ride controller. Connecting supplies the
 * controller and the callbacks and should come before entering or resuming, which read them.
 * Resuming finds the event's id, waits for the lists if they are not loaded, and then enters the
 * event, which stores it and reports its id.
 */
#include "stubs/events/DeskEventRide.h"

#include "ride/controller/ActiveRideController.h"
#include "events/store/DeskSocial.h"

namespace tarvik {

void DeskEventRide::setEvent(std::optional<DeskEvent> value)
{
    // The whole record is compared, so a changed detail of the same event still signals while an
    // identical one stays quiet.
    if (value == current)
        return;
    current = std::move(value);
    emit eventChanged();
}

ActiveRideController* DeskEventRide::ride() const
{
    return linked.data();
}

QString DeskEventRide::eventIDText() const
{
    return current ? QString::fromStdString(current->id) : QString();
}

void DeskEventRide::connect(ActiveRideController* ride, Social value, std::function<void(const DeskEvent&)> join)
{
    linked = ride;
    social = std::move(value);
    joinAction = std::move(join);
    if (!ride)
        return;
    // The guarded pointer lets the controller keep this callback after this object is gone;
    // skipping is then allowed, as it is without an event. The current event is read at each call,
    // so a later one counts without connecting again.
    ride->canSkip = [self = QPointer<DeskEventRide>(this)] {
        return !self || !self->current || self->current->kind != DeskEvent::Kind::workoutTogether;
    };
}

bool DeskEventRide::isRiding(const DeskEvent& event) const
{
    // Ids are compared rather than records, so a refreshed copy of the event still matches.
    return current && current->id == event.id && linked && linked->underway();
}

void DeskEventRide::enter(const DeskEvent& event)
{
    setEvent(event);
    cancelledText.reset();
    cancelledAt.reset();
    if (social.setEventID)
        social.setEventID(event.id);
}

void DeskEventRide::resume(DeskSocial& lists)
{
    std::optional<std::string> id = linked ? linked->restoredEventID : std::nullopt;
    // The id restored with the ride comes first; the callback's id is just a fallback.
    if (!id && social.eventID)
        id = social.eventID();
    if (!id || current)
        return;
    // Drops an earlier wait, so repeated calls leave at most one pending.
    QObject::disconnect(waiting);
    if (lists.hasLoaded()) {
        resumeNow(lists, *id);
        return;
    }
    QPointer<DeskSocial> store = &lists;
    // The id is captured by value because the local one is gone when the signal arrives; a signal
    // without loaded lists keeps the wait in place.
    waiting = QObject::connect(&lists, &DeskSocial::loadedChanged, this, [this, store, id = *id] {
        if (!store || !store->hasLoaded())
            return;
        QObject::disconnect(waiting);
        resumeNow(*store, id);
    });
}

void DeskEventRide::resumeNow(const DeskSocial& lists, const std::string& id)
{
    // Checked again because during the wait another event may have been entered or the ride may
    // have ended.
    if (current || !linked || !linked->underway())
        return;
    if (const auto event = lists.event(id))
        enter(*event);
}

} // namespace tarvik
