#pragma once

#include "foundation/KeyValueStore.h"
#include "events/DeskEvent.h"
#include "events/DeskRiddenEvent.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace tarvik {

class DeskSocial;

// The events the rider rode, newest last, under "desk.riddenEvents": a JSON array of records with
// exactly the members id, title, kind, startsAt (seconds since 2001) and host.
namespace DeskEventHistory {

// Longer histories lose their oldest records.
inline constexpr std::size_t limit = 200;

// Appends a record of `event` (id, title, kind, start, host name) after removing an earlier one
// of the same event. An unreadable history starts anew.
void save(const DeskEvent& event, const std::optional<std::string>& host, KeyValueStore& defaults);

// The newest stored record of the event behind a workout id "event:" and the event id.
std::optional<DeskRiddenEvent> event(const std::optional<std::string>& workoutID, KeyValueStore& defaults);
// The same from the stored history, else from the store, which loads the event when it holds it
// nowhere; such a record is not kept.
QCoro::Task<std::optional<DeskRiddenEvent>> event(std::optional<std::string> workoutID, KeyValueStore& defaults,
                                                  DeskSocial* social);

} // namespace DeskEventHistory
} // namespace tarvik
