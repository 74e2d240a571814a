#pragma once

#include "DeskEventHostBadgeRow.h"

#include "events/DeskEvent.h"
#include "training/Workout.h"

#include <QString>

#include <optional>

namespace tarvik {

class DeskSocial;

// The events page's records as the rows QML reads: an event kind by its filter name, its label
// and its palette tone, the host's badge and the event's workout.
namespace DeskEventRows {

// "groupRide", "workoutTogether" or "race".
QString kindName(DeskEvent::Kind kind);
// "Group ride", "Workout together", "Race".
QString kindLabel(DeskEvent::Kind kind);
// The palette tone the events page gives a kind: green group rides ("success"), purple
// workouts together ("brand"), orange races ("warning").
QString kindTone(DeskEvent::Kind kind);
// A rider's avatar, a club's badge (none when the lists hold no such club), or the service's own.
DeskEventHostBadgeRow hostBadge(const DeskEvent& event, const DeskSocial& social);
// The event's workout when its text reads; a text that does not is never reported.
std::optional<Workout> workoutOf(const DeskEvent& event);

} // namespace DeskEventRows
} // namespace tarvik
