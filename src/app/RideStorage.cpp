/*
 * Opens a rider's ride history and recorder as a pair, and turns a standard exception on the way
 * into an empty storage that holds only the error's text.
 */
#include "app/RideStorage.h"

#include "app/RiderAccountsLog.h"
#include "foundation/PrivateFiles.h"
#include "ride/recording/SQLiteRideHistory.h"

namespace tarvik {

RideStorage RideStorage::live(const std::optional<std::filesystem::path>& folder)
{
    RideStorage storage;
    try {
        if (!folder) {
            storage.history = std::make_shared<SQLiteRideHistory>();
            storage.recorder = std::make_shared<RideRecorder>();
            return storage;
        }
        // The folder comes first, because the database and the recorder are both opened inside it.
        PrivateFiles::createFolder(*folder);
        auto history = std::make_shared<SQLiteRideHistory>(*folder / databaseName, *folder);
        storage.recorder = std::make_shared<RideRecorder>(*folder);
        storage.history = std::move(history);
    } catch (const std::exception& error) {
        // A history opened before a later step failed is dropped with the rest.
        storage = RideStorage {};
        storage.persistenceError = describeError(error);
    }
    return storage;
}

} // namespace tarvik
