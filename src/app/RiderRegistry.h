#pragma once

#include "app/RiderProfile.h"
#include "foundation/JsonFwd.h"
#include "foundation/SecureStringStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The local riders and the one opened last, kept as one JSON document under "riders_v1" in the
// unscoped keychain store.
struct RiderRegistry {
    static constexpr const char* key = "riders_v1";

    std::vector<RiderProfile> riders; // in the order they were added
    std::optional<std::string> activeID;

    bool operator==(const RiderRegistry&) const = default;

    // Nothing when no registry is stored. Throws the store's error when the read fails and
    // JsonError when the text does not decode, the empty text included. Never changes what is
    // stored.
    static std::optional<RiderRegistry> load(SecureStringStore& store);
    // Writes the encoded registry under "riders_v1"; throws when encoding or the write fails.
    void save(SecureStringStore& store) const;

    // The first rider whose id equals `id` exactly, or null.
    const RiderProfile* rider(std::string_view id) const;
    RiderProfile* rider(std::string_view id);
    // The first rider that uses the legacy storage, or null.
    const RiderProfile* legacyOwner() const;

    // {"riders": [...], "activeID": ...}; "activeID" only when present.
    Json toJson() const;
    static RiderRegistry fromJson(const Json& j);
};

} // namespace tarvik
