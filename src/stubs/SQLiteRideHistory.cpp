/*
 * Keeps the two paths given at construction; listing throws a MessageError without touching
 * either, so a caller has to be ready to catch it.
 */
#include "stubs/SQLiteRideHistory.h"

#include "foundation/Error.h"

namespace tarvik {

SQLiteRideHistory::SQLiteRideHistory(std::optional<std::filesystem::path> databaseURL,
                                     std::optional<std::filesystem::path> recordingsDirectory)
    : database(std::move(databaseURL)), recordings(std::move(recordingsDirectory))
{
}

std::vector<RideSummary> SQLiteRideHistory::listSummaries() const
{
    throw MessageError("The ride history is not available in this build.");
}

} // namespace tarvik
