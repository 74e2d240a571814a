#pragma once

#include "foundation/KeyValueStore.h"
#include "stubs/events/DeskEvent.h"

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
void save(const DeskEvent& event, const std::optional<std::string>& host, KeyValueStore& defaults);

} // namespace DeskEventHistory
} // namespace tarvik
