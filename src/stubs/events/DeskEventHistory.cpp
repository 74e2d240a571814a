#include "stubs/events/DeskEventHistory.h"

#include "foundation/Json.h"

namespace tarvik::DeskEventHistory {
namespace {

constexpr const char* key = "desk.riddenEvents";

const char* kindName(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::groupRide: return "group_ride";
    case DeskEvent::Kind::workoutTogether: return "workout_together";
    case DeskEvent::Kind::race: return "race";
    }
    return "group_ride";
}

} // namespace

void save(const DeskEvent& event, const std::optional<std::string>& host, KeyValueStore& defaults)
{
    Json list = Json::array();
    if (const auto stored = defaults.read(key)) {
        try {
            list = json::decode(*stored);
        } catch (const std::exception&) {
            list = Json::array();
        }
        if (!list.is_array())
            list = Json::array();
    }
    Json kept = Json::array();
    for (const auto& record : list)
        if (!(record.is_object() && record.contains("id") && record["id"] == event.id))
            kept.push_back(record);
    Json record;
    json::put(record, "id", event.id);
    json::put(record, "title", event.title);
    json::put(record, "routeID", event.routeID);
    json::put(record, "kind", std::string(kindName(event.kind)));
    json::put(record, "startsAt", event.startsAt);
    json::put(record, "host", host);
    kept.push_back(record);
    while (kept.size() > limit)
        kept.erase(kept.begin());
    defaults.write(key, json::encode(kept));
}

} // namespace tarvik::DeskEventHistory
