#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "training/FTPEntry.h"

#include <vector>

namespace tarvik {

// The rider's FTP values by the date they took effect, oldest first; the last entry is the
// current FTP. Stored as the bare array of entries.
struct FTPHistory {
    std::vector<FTPEntry> entries;

    static const FTPHistory empty;

    // Without the entries dated exactly `at`, plus the new one, sorted by date (stable). The watts
    // are not checked.
    FTPHistory recording(int watts, Date at) const;

    Json toJson() const;
    // Sorts the entries by date; entries of equal dates keep their stored order.
    static FTPHistory fromJson(const Json& j);

    friend bool operator==(const FTPHistory&, const FTPHistory&) = default;
};

} // namespace tarvik
