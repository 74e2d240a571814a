#pragma once

#include "foundation/Json.h"
#include "foundation/KeyValueStore.h"

#include <memory>
#include <vector>

namespace tarvik {

// The cache of shared-library rows in the rider store, as a JSON list under "library_cache_v1".
struct LibraryCacheRepository {
    static constexpr const char* key = "library_cache_v1";

    std::shared_ptr<KeyValueStore> store;

    // No rows stored (nothing, an empty text or an empty list). Throws when the store cannot be
    // read or the stored text is not a list.
    bool isEmpty() const;
    void replace(const std::vector<Json>& rows) const;
};

} // namespace tarvik
