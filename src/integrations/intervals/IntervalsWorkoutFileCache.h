#pragma once

#include "foundation/KeyValueStore.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The workout files of planned events kept in the rider's settings: one key per event
// ("intervals_zwo_v2_" and the event id) and an index of the events held, oldest first, with
// their sizes. Only a file that reads as a workout and is at most `fileLimit` bytes is kept, and
// the oldest go when the files would pass `totalLimit` bytes or `countLimit` files, so a fetch writes one small value
// and the settings never hold more than the limit. The single value of the earlier cache is
// removed. A store that fails is noted, never passed on. Main thread.
class IntervalsWorkoutFileCache {
public:
    static constexpr const char* indexKey = "intervals_zwo_index_v2";
    static constexpr const char* fileKeyPrefix = "intervals_zwo_v2_";
    static constexpr const char* formerKey = "intervals_zwo_cache_v1";
    // Far beyond the file of any structured workout (tens of kilobytes).
    static constexpr std::size_t fileLimit = 256 * 1024;
    static constexpr std::size_t totalLimit = 4 * 1024 * 1024;
    static constexpr std::size_t countLimit = 200;

    explicit IntervalsWorkoutFileCache(std::shared_ptr<KeyValueStore> store);

    // The file kept for the event, if any.
    std::optional<std::string> file(const std::string& eventID) const;
    // Keeps the event's file when it is one a planned workout can be read from.
    void keep(const std::string& eventID, const std::string& text);

private:
    struct Entry {
        std::string id;
        std::size_t bytes = 0;
    };
    std::vector<Entry> index() const;
    void writeIndex(const std::vector<Entry>& entries);

    std::shared_ptr<KeyValueStore> store;
    bool formerRemoved = false;
};

} // namespace tarvik
