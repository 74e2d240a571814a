#pragma once

#include "events/DeskEvent.h"
#include "events/store/DeskEventReminder.h"
#include "foundation/Date.h"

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

// The due reminders of every event the store holds (its special, next and upcoming events, its
// clubs' and its linked ones); none for a preview or a store without a service.
std::vector<DeskEventReminder> of(const DeskSocial& social, Date now);

} // namespace DeskEventReminders
} // namespace tarvik
