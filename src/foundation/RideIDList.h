#pragma once

#include "foundation/KeyValueStore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

// An ordered, duplicate-free list of ride ids kept as a JSON array of strings under one key.
// Writers append to it with writeJSON themselves; this only reads, and resets damaged data.
struct RideIDList {
    std::string key;
    std::shared_ptr<KeyValueStore> store; // never null

    // The stored ids without duplicates (first occurrence kept, stored order), or an empty list
    // when nothing is stored (nothing is written then). When the read fails or the text is not
    // an array of strings, calls `onDamaged` with the number of rides the text held that are now
    // lost (its entries, or the quoted names of a text that does not decode; 0 when none can be
    // told), then keeps the text under "<key>.damaged" (DamagedRecord) with a line in the support
    // log and stores "[]", ignoring failures of those writes. Never throws, except what
    // `onDamaged` throws.
    std::vector<std::string> read(const std::function<void(long long lost)>& onDamaged) const;
    std::vector<std::string> read(const std::function<void()>& onDamaged = {}) const;
};

} // namespace tarvik
