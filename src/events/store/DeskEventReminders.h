#pragma once

#include "events/DeskEvent.h"
#include "events/store/DeskEventReminder.h"
#include "foundation/Date.h"

#include <optional>
#include <vector>

namespace tarvik {

class DeskSocial;

// Which event reminders are due and what they say.
namespace DeskEventReminders {

// A reminder shows this long before the start.
inline constexpr double leadSeconds = 900.0;

// One reminder per group ride or workout together the rider goes to whose reminder time lies
// after `now` (the first copy of an event counts), ordered by start.
std::vector<DeskEventReminder> due(const std::vector<DeskEvent>& events, Date now);

// The reminder of a ride the rider has just signed up for whose reminder time has already come
// while the ride has not started yet: shown at once (`fireAt` = `now`), so a sign-up in the last
// quarter of an hour is reminded too. None for a race, a ride the rider does not go to, one whose
// reminder is still to come (`due` has it) or one under way.
std::optional<DeskEventReminder> atOnce(const DeskEvent& event, Date now);

// The due reminders of every event the store holds (its special, next and upcoming events, its
// clubs' and its linked ones); none for a preview or a store without a service.
std::vector<DeskEventReminder> of(const DeskSocial& social, Date now);

} // namespace DeskEventReminders
} // namespace tarvik
