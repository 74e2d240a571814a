#include "stubs/LibrarySync.h"

namespace tarvik {

QCoro::Task<> LibrarySync::sync() const
{
    // Copied first: the sync value may be gone while the download runs.
    const auto library = remote;
    const auto target = cache;
    const auto name = author;
    std::vector<Json> rows;
    try {
        rows = co_await library->workouts(name);
    } catch (...) {
        co_return;
    }
    try {
        target.replace(rows);
    } catch (...) {
    }
}

} // namespace tarvik
