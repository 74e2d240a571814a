#pragma once

#include "stubs/LibraryCacheRepository.h"
#include "stubs/RemoteLibraryProviding.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <string>

namespace tarvik {

// Copies all shared-library rows of one author into the cache.
struct LibrarySync {
    std::shared_ptr<RemoteLibraryProviding> remote;
    LibraryCacheRepository cache;
    std::string author;

    // Keeps the old cache when the download or the write fails; never fails.
    QCoro::Task<> sync() const;
};

} // namespace tarvik
