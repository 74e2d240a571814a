/*
 * Keeps the ridden events as one JSON text in a key-value store, which save() reads whole, changes
 * and writes back. Nothing is cached between calls, so each lookup sees the latest save. Both
 * lookups first cut the event id out of the workout id. The plain one searches the stored list;
 * the coroutine starts with that search and asks DeskSocial when it finds nothing.
 */
#include "events/store/DeskEventHistory.h"

#include "events/store/DeskSocial.h"
#include "foundation/Json.h"
#include "foundation/FailureNote.h"

#include <QPointer>

#include <algorithm>
#include <string_view>
#include <vector>

namespace tarvik::DeskEventHistory {
namespace {

constexpr const char* key = "desk.riddenEvents";

// The stored records; anything unreadable (a record lacking a member included) reads as none.
std::vector<DeskRiddenEvent> load(KeyValueStore& defaults)
{
    const auto stored = defaults.read(key);
    if (!stored)
        return {};
    try {
        const Json list = json::decode(*stored);
        std::vector<DeskRiddenEvent> out;
        // Records gathered before a bad one are dropped with it, because the throw skips the
        // return of `out`. A save that follows therefore writes a list holding just its own
        // record.
        for (const Json& record : list) {
            DeskRiddenEvent e;
            e.id = json::get<std::string>(record, "id");
            e.title = json::get<std::string>(record, "title");
            e.kind = json::get<std::string>(record, "kind");
            e.startsAt = Date(json::get<double>(record, "startsAt"));
            e.host = json::get<std::string>(record, "host");
            out.push_back(std::move(e));
        }
        return out;
    } catch (const std::exception&) {
        FailureNote::caught("read event history");
        return {};
    }
}

std::optional<std::string> eventIDOf(const std::optional<std::string>& workoutID)
{
    constexpr std::string_view prefix = "event:";
    // `<=` also turns away the bare prefix: "event:" has six characters and no id behind it, while
    // "event:a" gives "a".
    if (!workoutID || workoutID->size() <= prefix.size() || workoutID->compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return workoutID->substr(prefix.size());
}

} // namespace

void save(const DeskEvent& event, const std::optional<std::string>& host, KeyValueStore& defaults)
{
    std::vector<DeskRiddenEvent> list = load(defaults);
    // Removing before appending moves an event ridden again to the end, so trimming from the front
    // drops the ones saved longest ago.
    std::erase_if(list, [&event](const DeskRiddenEvent& e) { return e.id == event.id; });
    const DeskRiddenEvent record {event.id, event.title, DeskEvent::kindToAPI(event.kind), event.startsAt, host.value_or(std::string())};
    list.push_back(record);
    Json kept = Json::array();
    // With 201 records the loop starts at 1. The size is compared first because the unsigned
    // subtraction would wrap for a list shorter than the limit.
    for (std::size_t i = list.size() > limit ? list.size() - limit : 0; i < list.size(); ++i)
        kept.push_back(Json {{"id", list[i].id}, {"title", list[i].title}, {"kind", list[i].kind}, {"startsAt", list[i].startsAt.secondsSinceReferenceDate()}, {"host", list[i].host}});
    defaults.write(key, json::encode(kept));
}

std::optional<DeskRiddenEvent> event(const std::optional<std::string>& workoutID, KeyValueStore& defaults)
{
    const auto id = eventIDOf(workoutID);
    if (!id)
        return std::nullopt;
    const std::vector<DeskRiddenEvent> list = load(defaults);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->id == *id)
            return *it;
    return std::nullopt;
}

// Takes the workout id by value, since a reference could dangle once the coroutine is suspended.
// `defaults` is used before the first suspension and not after it.
QCoro::Task<std::optional<DeskRiddenEvent>> event(std::optional<std::string> workoutID, KeyValueStore& defaults,
                                                  DeskSocial* social)
{
    if (auto stored = event(workoutID, defaults))
        co_return stored;
    const auto id = eventIDOf(workoutID);
    if (!social || !id)
        co_return std::nullopt;
    // The store may be destroyed while the load is awaited; the QPointer then turns null, and the
    // check after the wait ends the lookup without touching it.
    const QPointer<DeskSocial> store(social);
    co_await social->loadLinked(*id);
    if (!store)
        co_return std::nullopt;
    const auto found = store->event(*id);
    if (!found)
        co_return std::nullopt;
    co_return DeskRiddenEvent {found->id, found->title, DeskEvent::kindToAPI(found->kind), found->startsAt, store->hostName(*found)};
}

} // namespace tarvik::DeskEventHistory
