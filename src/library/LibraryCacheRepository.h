#pragma once

#include "foundation/KeyValueStore.h"
#include "library/RemoteWorkoutRow.h"
#include "training/CatalogWorkout.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarvik {

// The copy of the curated shared-library rows kept in the rider store under "library_cache_v1"
// (a JSON array of rows as the service sent them), so the library has workouts to show offline.
struct LibraryCacheRepository {
    static constexpr const char* key = "library_cache_v1";

    std::shared_ptr<KeyValueStore> store;

    // Nothing stored, an empty text or exactly "[]". Throws when the store cannot be read.
    bool isEmpty() const;
    // The cached rows as catalogue items ("remote:" + id); rows whose workout does not read are
    // left out, a damaged cache is logged and gives none. Throws when the store cannot be read.
    std::vector<CatalogWorkout> load() const;
    void replace(const std::vector<RemoteWorkoutRow>& rows) const;

    // The catalogue item of one service row; none when its workout text does not read.
    static std::optional<CatalogWorkout> catalogued(const RemoteWorkoutRow& row);
};

} // namespace tarvik
