/*
 * Keeps ridden events in a list that lasts as long as the process and finds them again by workout
 * id. The list holds at most one entry per event id, and nothing here locks it.
 */
#include "stubs/DeskEventHistory.h"

#include <algorithm>
#include <vector>

namespace tarvik {

namespace {

std::vector<DeskRiddenEvent>& remembered()
{
    static std::vector<DeskRiddenEvent> events;
    return events;
}

} // namespace

void DeskEventHistory::remember(const DeskRiddenEvent& event)
{
    auto& events = remembered();
    std::erase_if(events, [&](const DeskRiddenEvent& e) { return e.id == event.id; });
    events.push_back(event);
}

void DeskEventHistory::forgetAll()
{
    remembered().clear();
}

std::optional<DeskRiddenEvent> DeskEventHistory::event(const std::optional<std::string>& workoutID)
{
    constexpr std::string_view prefix = "event:";
    // A bare "event:" is refused too, as it carries no id. "event:42" passes and looks up "42".
    if (!workoutID || workoutID->size() <= prefix.size() || workoutID->compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string id = workoutID->substr(prefix.size());
    const auto& events = remembered();
    const auto found = std::find_if(events.begin(), events.end(), [&](const DeskRiddenEvent& e) { return e.id == id; });
    if (found == events.end())
        return std::nullopt;
    // Returned as a copy, so a later remember or forgetAll cannot invalidate it.
    return *found;
}

} // namespace tarvik
