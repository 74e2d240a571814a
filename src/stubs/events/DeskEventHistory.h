#pragma once

#include "foundation/KeyValueStore.h"
#include "events/DeskEvent.h"
#include "events/DeskRiddenEvent.h"

#include <optional>
#include <string>

namespace tarvik {

// The events the rider rode, newest last, under "desk.riddenEvents". Stand-in until the events
// and clubs store arrives with the screens that read it.
namespace DeskEventHistory {

// Longer histories lose their oldest records.
inline constexpr std::size_t limit = 200;

// Appends a record of `event` (id, title, course, kind, start, host name) after removing an
// earlier one of the same event. An unreadable history starts anew.
// It is also remembered for this run, for the ride page's event card.
void save(const DeskEvent& event, const std::optional<std::string>& host, KeyValueStore& defaults);

// The events remembered in this run: a later one of the same id replaces an earlier one.
void remember(const DeskRiddenEvent& event);
void forgetAll();
// The event behind a workout id of the form "event:" and the event id; none for other ids or an
// event not remembered.
std::optional<DeskRiddenEvent> event(const std::optional<std::string>& workoutID);

} // namespace DeskEventHistory
} // namespace tarvik
