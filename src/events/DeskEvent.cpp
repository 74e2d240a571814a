/*
 * Translates backend events into the app's event value and derives the workout to ride for them.
 * Text fields from the backend are matched exactly, and unrecognised values fall back to a
 * default, so conversion goes on. The ride workout builds on the pen workout, which depends on the
 * time it is asked for.
 */
#include "events/DeskEvent.h"

#include "training/QuickRide.h"
#include "social/DeskFriendInitials.h"

#include "events/DeskAPIEvent.h"
#include "events/DeskEventRequest.h"
#include "training/ZWOCodec.h"

namespace tarvik {

DeskEvent::Kind DeskEvent::kindFromAPI(std::string_view kind)
{
    if (kind == "workout_together")
        return Kind::workoutTogether;
    if (kind == "race")
        return Kind::race;
    return Kind::groupRide;
}

const char* DeskEvent::kindToAPI(Kind kind)
{
    switch (kind) {
    case Kind::workoutTogether: return "workout_together";
    case Kind::race: return "race";
    case Kind::groupRide: break;
    }
    // Group rides leave the switch to end here, as would a value outside the enum.
    return "group_ride";
}

DeskEvent::Audience DeskEvent::audienceFromAPI(std::string_view visibility)
{
    if (visibility == "friends")
        return Audience::friends;
    if (visibility == "club")
        return Audience::members;
    if (visibility == "link")
        return Audience::link;
    return Audience::everyone;
}

DeskEvent DeskEvent::fromAPI(const DeskAPIEvent& api)
{
    // The host stays the service unless both the host's kind and its matching record are present.
    DeskEvent event;
    event.id = api.id;
    event.title = api.title;
    event.kind = kindFromAPI(api.kind);
    event.startsAt = api.startAt;
    event.minutes = api.minutes;
    event.laps = api.laps;
    event.routeID = api.routeId;
    if (api.host.kind == "user" && api.host.user)
        event.host = Host::rider(api.host.user->name, deskFriendInitials(api.host.user->name));
    else if (api.host.kind == "club" && api.host.club)
        event.host = Host::club(api.host.club->id);
    event.audience = audienceFromAPI(api.visibility);
    event.detail = api.detail;
    // Held to the length a host can write, whatever the server sends: the sheet lays the whole
    // text out as rich text.
    if (api.description)
        event.about = DeskEventRequest::prefixUtf16(*api.description, DeskEventRequest::aboutLimit);
    event.going = api.going;
    event.isGoing = api.isGoing;
    event.spots = api.spots;
    if (api.rule)
        event.repeats = DeskRepeat {api.rule->every, api.rule->unit == "month" ? DeskRepeat::Unit::month : DeskRepeat::Unit::week};
    if (api.participants) {
        for (const DeskAPIPerson& person : *api.participants) {
            // The list is empty only for the first participant, so at most one rider becomes "me",
            // and none when the rider is not going.
            const bool me = api.isGoing && event.riders.empty();
            event.riders.push_back({me ? std::string("me") : person.id, person.name, deskFriendInitials(person.name),
                                    person.country, person.ftpWkg});
        }
    }
    event.keepTogether = api.keepTogether.value_or(true);
    event.workoutZWO = api.workout;
    event.canManage = api.canManage.value_or(false);
    return event;
}

std::optional<Workout> DeskEvent::penWorkout(Date now) const
{
    if (kind != Kind::workoutTogether || !workoutZWO)
        return std::nullopt;
    Workout workout;
    try {
        workout = ZWOCodec::parse(*workoutZWO);
    } catch (const std::exception&) {
        return std::nullopt; // fallback: an unreadable workout rides free
    }
    // With the start 300 seconds away, a 300-second free ride goes in front and the workout's own
    // blocks begin at the start time. Once the start has passed nothing is added, and the workout
    // is returned from its first block.
    const double lead = startsAt.secondsSince(now);
    if (lead > 0)
        workout.blocks.insert(workout.blocks.begin(), WorkoutBlock::freeRide(lead));
    return workout;
}

Workout DeskEvent::rideWorkout(Date now) const
{
    Workout workout = penWorkout(now).value_or(QuickRide::freeRide().workout);
    // The event's title replaces the name from either source, the parsed workout or the free ride.
    workout.name = title;
    return workout;
}

} // namespace tarvik
