#pragma once

#include "ride/engine/RideRecord.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace tarvik {

// The recorded seconds an overlay snapshot shows: the first `count` rows of a list the ride engine
// only ever appends to (its record log). The snapshots of a ride share the engine's list, so a new
// second costs no copy of the ride, and each snapshot still reads only the rows it was taken with.
// Main thread: the engine appends between polls, never while a snapshot is read.
class RideOverlayRecords {
public:
    RideOverlayRecords() = default;
    // All of `list`'s rows; implicit, so a snapshot can still be given a list of its own.
    RideOverlayRecords(std::shared_ptr<const std::vector<RideRecord>> list);
    // The first `count` rows of `list`, at most all of them.
    RideOverlayRecords(std::shared_ptr<const std::vector<RideRecord>> list, std::size_t count);

    std::span<const RideRecord> rows() const;
    std::size_t size() const { return rows().size(); }
    bool empty() const { return size() == 0; }
    explicit operator bool() const { return list != nullptr; }

    // Whether `other` reads the very same list, not an equal copy of it.
    bool sharesWith(const RideOverlayRecords& other) const { return list && list == other.list; }

    friend bool operator==(const RideOverlayRecords& a, const RideOverlayRecords& b);

private:
    std::shared_ptr<const std::vector<RideRecord>> list;
    std::size_t count = 0;
};

} // namespace tarvik
