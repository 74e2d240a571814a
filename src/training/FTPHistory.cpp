/*
 * Builds histories in ascending date order: recording and reading both end in the same stable
 * sort, and recording leaves the history it is called on unchanged.
 */
#include "foundation/Json.h"
#include "training/FTPHistory.h"

#include <algorithm>

namespace tarvik {
namespace {

void sortByDate(std::vector<FTPEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FTPEntry& a, const FTPEntry& b) { return a.date < b.date; });
}

} // namespace

const FTPHistory FTPHistory::empty {};

FTPHistory FTPHistory::recording(int watts, Date at) const
{
    FTPHistory next;
    // Every entry of that date is dropped, so duplicates that came from storage collapse into the
    // new one.
    for (const FTPEntry& entry : entries)
        if (entry.date != at)
            next.entries.push_back(entry);
    next.entries.push_back({watts, at});
    sortByDate(next.entries);
    return next;
}

Json FTPHistory::toJson() const
{
    return json::toJson(entries);
}

FTPHistory FTPHistory::fromJson(const Json& j)
{
    FTPHistory history {json::fromJson<std::vector<FTPEntry>>(j)};
    sortByDate(history.entries);
    return history;
}

} // namespace tarvik
