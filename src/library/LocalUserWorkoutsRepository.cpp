/*
 * Keeps the rider's created workouts as one JSON list, each with its workout as ZWO text, a
 * visibility and an optional library id. Reading is strict about the list and lenient about its
 * entries: a list that does not decode is set aside whole, while a workout that does not parse is
 * left out of load but stays stored. Saving and removing rewrite the list, raise the plan revision
 * and note the id in the edit ledger, in that order. The ledger then decides in merge which local
 * entries hold against the account's rows.
 */
#include "library/LocalUserWorkoutsRepository.h"

#include "account/sync/PlanChanges.h"
#include "foundation/DamagedRecord.h"
#include "foundation/Error.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/JsonError.h"
#include "training/AccountEdits.h"
#include "training/WorkoutRepositoryError.h"
#include "training/ZWOCodec.h"

#include <QLoggingCategory>

#include <algorithm>
#include <charconv>
#include <cmath>

Q_LOGGING_CATEGORY(userWorkoutsLog, "tarvik.user-workouts")

namespace tarvik {

Json LocalUserWorkoutsRepository::Entry::toJson() const
{
    Json j = Json::object();
    json::put(j, "id", id);
    json::put(j, "content", content);
    j["visibility"] = std::string(tarvik::toString(visibility));
    json::put(j, "remoteId", remoteId);
    return j;
}

LocalUserWorkoutsRepository::Entry LocalUserWorkoutsRepository::Entry::fromJson(const Json& j)
{
    Entry entry {json::get<std::string>(j, "id"), json::get<std::string>(j, "content")};
    // These two fields never cost the rider an entry: a visibility that is missing, not a string
    // or unknown, such as "secret", becomes private, and a remoteId that is not a string, such as
    // 5, becomes none.
    const auto visibility = j.find("visibility");
    if (visibility != j.end() && visibility->is_string())
        entry.visibility = parseWorkoutVisibility(visibility->get<std::string>()).value_or(WorkoutVisibility::private_);
    const auto remote = j.find("remoteId");
    if (remote != j.end() && remote->is_string())
        entry.remoteId = remote->get<std::string>();
    return entry;
}

std::vector<LocalUserWorkoutsRepository::Entry> LocalUserWorkoutsRepository::entries() const
{
    const auto text = kvStore->read(key);
    // Empty text is treated like a missing key and is not reported as damage.
    if (!text || text->empty())
        return {};
    try {
        const Json list = json::decode(*text);
        if (!list.is_array())
            throw JsonError("Expected an array but found " + json::typeName(list) + ".");
        std::vector<Entry> out;
        for (const auto& item : list)
            out.push_back(Entry::fromJson(item));
        return out;
    } catch (const JsonError& error) {
        qCCritical(userWorkoutsLog, "Corrupt user workout store: %s", error.description().c_str());
        // Set aside with its ledger, whose edits would otherwise reach the account as deletions;
        // the account's rows come back with the next sync.
        if (const auto ledger = kvStore->read(editsKey))
            DamagedRecord::keep(*kvStore, editsKey, *ledger);
        // Once this has run the key is empty, so later reads return early and the next write
        // starts a new list.
        DamagedRecord::setAside(*kvStore, key, *text, damagedText, error.description());
        return {};
    }
}

void LocalUserWorkoutsRepository::write(const std::vector<Entry>& list) const
{
    Json array = Json::array();
    for (const auto& entry : list)
        array.push_back(entry.toJson());
    kvStore->write(key, json::encode(array));
}

std::vector<CatalogWorkout> LocalUserWorkoutsRepository::load() const
{
    std::vector<CatalogWorkout> workouts;
    for (const auto& entry : entries()) {
        // The try sits inside the loop so that one bad workout costs only itself. Nothing is
        // written here, so its entry keeps its place in the store and still shows up in ids().
        try {
            CatalogWorkout item = CatalogWorkout::builtIn(entry.id, ZWOCodec::parse(entry.content));
            // builtIn is given just the id and the parsed workout, so the visibility and library
            // id have to be added from the entry.
            item.visibility = entry.visibility;
            item.remoteId = entry.remoteId;
            workouts.push_back(std::move(item));
        } catch (const std::exception& error) {
            qCCritical(userWorkoutsLog, "Skipping corrupt workout %s: %s", entry.id.c_str(), describe(error).c_str());
        }
    }
    return workouts;
}

std::string LocalUserWorkoutsRepository::save(const Workout& workout, std::optional<std::string> id,
                                              WorkoutVisibility visibility, std::optional<std::string> remoteId,
                                              Date now) const
{
    auto list = entries();
    std::string entryID;
    // A given id is used as it stands, even if no entry has it yet; the workout is then appended
    // under that id.
    if (id) {
        entryID = *id;
    } else {
        char digits[24];
        // The fraction of a microsecond is cut off, not rounded: 1700000000.1234567 seconds gives
        // "user:1700000000123456".
        const auto micros = static_cast<long long>(std::trunc(now.unixSeconds() * 1e6));
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, micros);
        entryID = "user:" + std::string(digits, end);
    }
    // The entry is built afresh and nothing is carried over from the stored one, so a caller that
    // wants to keep the library id must pass it again.
    Entry entry {entryID, ZWOCodec::encode(workout), visibility, std::move(remoteId)};
    // Replacing in place keeps the order of the list, which is also the order load() returns.
    const auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == entryID; });
    if (it != list.end())
        *it = std::move(entry);
    else
        list.push_back(std::move(entry));
    write(list);
    PlanChanges::note();
    // The edit is stamped by the repository's clock, while now serves just to form a new id.
    AccountEdits::note(entryID, editsKey, *kvStore, clock->now());
    return entryID;
}

void LocalUserWorkoutsRepository::remove(const std::string& id) const
{
    auto list = entries();
    // From the write on, body() returns nothing for this id, which is how the noted edit is known
    // to be a deletion.
    std::erase_if(list, [&](const Entry& e) { return e.id == id; });
    write(list);
    PlanChanges::note();
    AccountEdits::note(id, editsKey, *kvStore, clock->now());
}

std::vector<std::string> LocalUserWorkoutsRepository::ids() const
{
    std::vector<std::string> out;
    for (const auto& entry : entries())
        out.push_back(entry.id);
    return out;
}

std::optional<Json> LocalUserWorkoutsRepository::body(const std::string& id) const
{
    for (const auto& entry : entries()) {
        if (entry.id != id)
            continue;
        Json row = Json::object();
        row["kind"] = "created";
        row["content"] = entry.content;
        row["visibility"] = std::string(tarvik::toString(entry.visibility));
        // The key is present even without a library id, as an explicit null.
        row["libraryWorkoutId"] = entry.remoteId ? Json(*entry.remoteId) : Json(nullptr);
        return row;
    }
    return std::nullopt;
}

void LocalUserWorkoutsRepository::merge(const std::vector<AccountWorkoutRow>& server) const
{
    std::vector<std::pair<std::string, Entry>> local;
    for (auto& entry : entries())
        local.emplace_back(entry.id, std::move(entry));
    std::vector<std::pair<std::string, Entry>> rows;
    // The kind of a row is not checked here, so the caller must pass created workouts only. A
    // visibility that does not parse becomes private, as it does when reading the store.
    for (const auto& row : server) {
        Entry entry {row.id, row.content,
                     parseWorkoutVisibility(row.visibility.value_or("")).value_or(WorkoutVisibility::private_),
                     row.libraryWorkoutId};
        rows.emplace_back(row.id, std::move(entry));
    }
    // Read after the local entries on purpose, because entries() may just have set a damaged list
    // and this ledger aside. Without a ledger no edit is pending.
    const AccountEdits ledger = readJSON<AccountEdits>(*kvStore, editsKey).value_or(AccountEdits {});
    std::vector<Entry> merged;
    // The order the ledger returns becomes the stored order, and no edit is noted for the result.
    for (auto& [id, entry] : ledger.merge(local, rows))
        merged.push_back(std::move(entry));
    write(merged);
    PlanChanges::note();
}

} // namespace tarvik
