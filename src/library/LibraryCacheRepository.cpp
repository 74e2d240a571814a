/*
 * Stores the service rows as one JSON array and turns them back into catalogue items on loading.
 * replace() does not look into the workouts, so a row with unreadable content is stored too and
 * drops out when load() passes it through catalogued().
 */
#include "library/LibraryCacheRepository.h"

#include "foundation/Error.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "foundation/FailureNote.h"
#include "training/ZWOCodec.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(libraryCacheLog, "tarvik.library-cache")

namespace tarvik {

bool LibraryCacheRepository::isEmpty() const
{
    const auto text = store->read(key);
    // replace() without rows writes exactly "[]". The text is compared, not parsed, so "[ ]" or
    // damaged text does not count as empty.
    return !text || text->empty() || *text == "[]";
}

std::optional<CatalogWorkout> LibraryCacheRepository::catalogued(const RemoteWorkoutRow& row)
{
    Workout workout;
    try {
        workout = ZWOCodec::parse(row.content);
    } catch (const std::exception&) {
        FailureNote::caughtOnce("parse cached workout");
        return std::nullopt;
    }
    CatalogWorkout item = CatalogWorkout::builtIn("remote:" + row.id, std::move(workout));
    item.author = row.author;
    item.likeCount = static_cast<int>(row.likeCount);
    item.startsLast24h = static_cast<int>(row.startsLast24h);
    // A missing or unknown visibility becomes private, so such a row is not presented as public.
    item.visibility = parseWorkoutVisibility(row.visibility.value_or("")).value_or(WorkoutVisibility::private_);
    item.remoteId = row.id;
    if (row.type)
        item.listedType = parseWorkoutType(*row.type);
    return item;
}

std::vector<CatalogWorkout> LibraryCacheRepository::load() const
{
    const auto text = store->read(key);
    if (!text || text->empty())
        return {};
    std::vector<RemoteWorkoutRow> rows;
    // One row that throws JsonError gives up the whole cache, while a workout that does not parse
    // costs just its own row further down.
    try {
        const Json list = json::decode(*text);
        if (!list.is_array())
            throw JsonError("Expected an array but found " + json::typeName(list) + ".");
        for (const auto& row : list)
            rows.push_back(RemoteWorkoutRow::fromJson(row));
    } catch (const JsonError& error) {
        qCCritical(libraryCacheLog, "Corrupt workout cache: %s", error.description().c_str());
        return {};
    }
    std::vector<CatalogWorkout> items;
    for (const auto& row : rows)
        if (auto item = catalogued(row))
            items.push_back(std::move(*item));
    return items;
}

void LibraryCacheRepository::replace(const std::vector<RemoteWorkoutRow>& rows) const
{
    Json list = Json::array();
    for (const auto& row : rows)
        list.push_back(row.toJson());
    store->write(key, json::encode(list));
}

} // namespace tarvik
