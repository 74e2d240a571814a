#pragma once

#include "library/LibraryCacheRepository.h"
#include "library/RemoteLibraryProviding.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>

namespace tarvik {

// Copies every shared-library row of one author into the cache.
struct LibrarySync {
    // The author of the curated workouts, the ones the app keeps for use offline.
    static constexpr const char* houseAuthor = "Velmora";

    std::shared_ptr<RemoteLibraryProviding> remote;
    LibraryCacheRepository cache;
    std::string author;

    // Does nothing without a configured service; a failed download or write is logged and keeps
    // the old cache. Never fails.
    QCoro::Task<> sync() const;
};

} // namespace tarvik
