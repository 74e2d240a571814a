/*
 * Keeps workout file texts in the key-value store, one key per event, beside an index of id and
 * byte size pairs that decides which files exist. Lookups go through the index first, and keeping
 * a file evicts from its front until the new one fits the total size and count limits. Storage
 * failures are noted and end as a miss or an unkept file, so callers see no exception from them.
 */
#include "integrations/intervals/IntervalsWorkoutFileCache.h"

#include "foundation/FailureNote.h"
#include "foundation/Json.h"
#include "training/ZWOCodec.h"

#include <algorithm>

namespace tarvik {

namespace {

// An event id as a key may hold it: the ids a workout file can be asked for, of a sensible length.
bool isKeyableID(const std::string& id)
{
    return !id.empty() && id.size() <= 128 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

bool readsAsWorkout(const std::string& text)
{
    try {
        ZWOCodec::parse(text);
        return true;
    } catch (const std::exception&) {
        // fallback: a file that does not read as a workout is not kept.
        return false;
    }
}

} // namespace

IntervalsWorkoutFileCache::IntervalsWorkoutFileCache(std::shared_ptr<KeyValueStore> store) : store(std::move(store)) {}

// An absent or unreadable index gives an empty list, and items of the wrong shape are skipped one
// by one: ["e1",2048] is taken, ["e1",-5] is not.
std::vector<IntervalsWorkoutFileCache::Entry> IntervalsWorkoutFileCache::index() const
{
    std::vector<Entry> entries;
    try {
        const auto text = store->read(indexKey);
        if (!text)
            return entries;
        const Json list = json::decode(*text);
        if (!list.is_array())
            return entries;
        for (const Json& item : list) {
            if (item.is_array() && item.size() == 2 && item[0].is_string() && item[1].is_number_unsigned())
                entries.push_back(Entry {item[0].get<std::string>(), item[1].get<std::size_t>()});
        }
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read the Intervals.icu workout file index");
    }
    return entries;
}

void IntervalsWorkoutFileCache::writeIndex(const std::vector<Entry>& entries)
{
    Json list = Json::array();
    for (const Entry& entry : entries)
        list.push_back(Json::array({entry.id, entry.bytes}));
    store->write(indexKey, json::encode(list));
}

std::optional<std::string> IntervalsWorkoutFileCache::file(const std::string& eventID) const
{
    if (!isKeyableID(eventID))
        return std::nullopt;
    // A stored text whose id the index does not list counts as absent.
    const auto entries = index();
    if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == eventID; }))
        return std::nullopt;
    try {
        return store->read(fileKeyPrefix + eventID);
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read an Intervals.icu workout file");
        return std::nullopt;
    }
}

void IntervalsWorkoutFileCache::keep(const std::string& eventID, const std::string& text)
{
    if (!isKeyableID(eventID) || text.size() > fileLimit || !readsAsWorkout(text))
        return;
    try {
        // The flag is set after the removal succeeds, so a throw here leaves it to the next call.
        if (!formerRemoved) {
            store->remove(formerKey);
            formerRemoved = true;
        }
        auto entries = index();
        // Dropping the old entry keeps ids unique and its size out of the total; the id rejoins at
        // the back, so eviction follows the last keep, not the last read.
        std::erase_if(entries, [&](const Entry& e) { return e.id == eventID; });
        std::size_t total = text.size();
        for (const Entry& entry : entries)
            total += entry.bytes;
        // The oldest go first; the index leaves them before their files, so a kill between the
        // two leaves no file the index counts without holding.
        std::vector<Entry> gone;
        // The + 1 counts the new file, which is not in the list yet.
        while (!entries.empty() && (total > totalLimit || entries.size() + 1 > countLimit)) {
            total -= std::min(total, entries.front().bytes);
            gone.push_back(entries.front());
            entries.erase(entries.begin());
        }
        if (!gone.empty())
            writeIndex(entries);
        for (const Entry& entry : gone)
            store->remove(fileKeyPrefix + entry.id);
        // The text goes in before its index entry, so a new id is not listed until its file is
        // there.
        store->write(fileKeyPrefix + eventID, text);
        entries.push_back(Entry {eventID, text.size()});
        writeIndex(entries);
    } catch (const std::exception&) {
        FailureNote::caught("keep an Intervals.icu workout file");
    }
}

} // namespace tarvik
