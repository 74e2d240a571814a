/*
 * Keeps the imported workouts as one JSON list that is read whole, changed in memory and written
 * back whole. A change by the rider goes to the list first, then raises the plan revision, then
 * notes the id in the edit ledger. Later, body gives the stored row for such an id, or nothing
 * once it is removed, and merge combines the account's rows with the local ones under the same
 * ledger. A list that does not decode is moved aside while being read, so the caller carries on
 * from an empty one.
 */
#include "library/LocalImportedWorkoutsRepository.h"

#include "account/sync/PlanChanges.h"
#include "foundation/DamagedRecord.h"
#include "foundation/JsonError.h"
#include "foundation/KeyValueStoreJson.h"
#include "training/AccountEdits.h"
#include "training/WorkoutFileImport.h"
#include "training/WorkoutRepositoryError.h"
#include "training/ZWOCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

// The stored text is parsed anew at each call, and a parse error goes through to the caller.
CatalogWorkout catalogued(const LocalImportedWorkoutsRepository::Entry& entry)
{
    return CatalogWorkout::builtIn(entry.id, ZWOCodec::parse(entry.content));
}

} // namespace

Json LocalImportedWorkoutsRepository::Entry::toJson() const
{
    Json j = Json::object();
    json::put(j, "id", id);
    json::put(j, "filename", filename);
    json::put(j, "content", content);
    return j;
}

LocalImportedWorkoutsRepository::Entry LocalImportedWorkoutsRepository::Entry::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "id"), json::get<std::string>(j, "filename"), json::get<std::string>(j, "content")};
}

std::vector<LocalImportedWorkoutsRepository::Entry> LocalImportedWorkoutsRepository::entries() const
{
    const auto text = kvStore->read(key);
    // A missing key and an empty text both mean no imports yet, so nothing is set aside and no
    // notice is raised.
    if (!text || text->empty())
        return {};
    try {
        const Json list = json::decode(*text);
        if (!list.is_array())
            throw JsonError("Expected an array but found " + json::typeName(list) + ".");
        std::vector<Entry> out;
        // A JsonError from one item gives up the whole list, including the items already read.
        for (const auto& item : list)
            out.push_back(Entry::fromJson(item));
        return out;
    } catch (const JsonError& error) {
        // Set aside with its ledger, whose edits would otherwise reach the account as deletions;
        // the account's rows come back with the next sync.
        if (const auto ledger = kvStore->read(editsKey))
            DamagedRecord::keep(*kvStore, editsKey, *ledger);
        // This also clears the key, so the next read stops at the check for missing text and the
        // rider is not told again.
        DamagedRecord::setAside(*kvStore, key, *text, damagedText, error.description());
        return {};
    }
}

void LocalImportedWorkoutsRepository::write(const std::vector<Entry>& list) const
{
    Json array = Json::array();
    for (const auto& entry : list)
        array.push_back(entry.toJson());
    kvStore->write(key, json::encode(array));
}

std::vector<CatalogWorkout> LocalImportedWorkoutsRepository::load() const
{
    std::vector<CatalogWorkout> workouts;
    for (const auto& entry : entries())
        workouts.push_back(catalogued(entry));
    return workouts;
}

WorkoutImportResult LocalImportedWorkoutsRepository::add(const std::string& filename, std::span<const std::uint8_t> data,
                                                         std::optional<int> riderFTP, Date now) const
{
    // Runs before the store is touched, so a throw here leaves the list, the plan revision and the
    // ledger as they were.
    const ConvertedWorkoutFile converted = WorkoutFileImport::convert(filename, data, riderFTP);
    char digits[24];
    // Whole microseconds since 1970: 1700000000 seconds and "my ride.zwo" give the id
    // "imported:1700000000000000:my ride.zwo". A 64-bit number needs at most 20 characters with
    // its sign, so the buffer of 24 is enough.
    const auto micros = static_cast<long long>(std::trunc(now.unixSeconds() * 1e6));
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, micros);
    Entry entry {"imported:" + std::string(digits, end) + ":" + converted.filename, converted.filename, converted.content};
    auto list = entries();
    list.push_back(entry);
    // Stored before it is noted: if the write throws, the ledger holds no edit for a change that
    // never happened.
    write(list);
    PlanChanges::note();
    AccountEdits::note(entry.id, editsKey, *kvStore, clock->now());
    return {catalogued(entry), converted.assumedFTP};
}

void LocalImportedWorkoutsRepository::remove(const std::string& id) const
{
    auto list = entries();
    // An unknown id erases nothing, but the list is still written and the id still noted.
    std::erase_if(list, [&](const Entry& e) { return e.id == id; });
    write(list);
    PlanChanges::note();
    AccountEdits::note(id, editsKey, *kvStore, clock->now());
}

std::vector<std::string> LocalImportedWorkoutsRepository::ids() const
{
    std::vector<std::string> out;
    for (const auto& entry : entries())
        out.push_back(entry.id);
    return out;
}

std::optional<Json> LocalImportedWorkoutsRepository::body(const std::string& id) const
{
    for (const auto& entry : entries()) {
        if (entry.id != id)
            continue;
        Json row = Json::object();
        row["kind"] = "imported";
        row["filename"] = entry.filename;
        row["content"] = entry.content;
        return row;
    }
    return std::nullopt;
}

void LocalImportedWorkoutsRepository::merge(const std::vector<AccountWorkoutRow>& server) const
{
    std::vector<std::pair<std::string, Entry>> local;
    // A pair builds its first member before its second, so the id is copied before the entry is
    // moved from.
    for (auto& entry : entries())
        local.emplace_back(entry.id, std::move(entry));
    std::vector<std::pair<std::string, Entry>> rows;
    // A row without a filename is named after its id: "imported:9:x" becomes "imported:9:x.zwo".
    for (const auto& row : server)
        rows.emplace_back(row.id, Entry {row.id, row.filename.value_or(row.id + ".zwo"), row.content});
    // Must be read after entries(): a damaged list takes its ledger aside with it, and a ledger
    // read earlier would still hold edits for entries that are no longer there.
    const AccountEdits ledger = readJSON<AccountEdits>(*kvStore, editsKey).value_or(AccountEdits {});
    std::vector<Entry> merged;
    for (auto& [id, entry] : ledger.merge(local, rows))
        merged.push_back(std::move(entry));
    // Not noted in the ledger, since rows taken from the account are not edits to send back to it.
    write(merged);
    PlanChanges::note();
}

} // namespace tarvik
