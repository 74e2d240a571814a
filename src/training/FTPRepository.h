#pragma once

#include "foundation/Date.h"
#include "training/FTPHistory.h"

namespace tarvik {

// Where the app model loads, records and replaces the rider's FTP history. Every operation may
// throw: FTPRepositoryError, or the failure of the store behind it.
class FTPRepository {
public:
    virtual ~FTPRepository() = default;

    virtual FTPHistory load() = 0;
    // Adds `watts` (20...700, else FTPRepositoryError invalidWatts) taking effect at `at`, replacing
    // an entry of exactly that date, and returns the new history.
    virtual FTPHistory record(int watts, Date at) = 0;
    // Stores a whole history as it is (the account's, when it is pulled); nothing is checked.
    virtual void replace(const FTPHistory& history) = 0;
    // Moves a history that `load` could not read out of the way (kept for support), so the next
    // load reads none; a store without such a place does nothing.
    virtual void setAsideUnreadable() {}
};

} // namespace tarvik
