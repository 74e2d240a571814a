#pragma once

#include "foundation/Data.h"
#include "foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace tarvik {

// What an installation has accepted so far; it only moves forward. Each program keeps its own
// ("trust.json") and writes it with the compact writer. A default-made state is the empty state.
struct UpdateTrustState {
    std::int64_t keysetVersion = 0;
    // Payload digest of the keyset accepted at keysetVersion.
    std::optional<std::string> keysetDigest;
    std::int64_t releaseSequence = 0;
    std::optional<std::string> releaseDigest;
    // Every key ID revoked by any keyset accepted so far.
    std::set<std::string> revokedKeyIDs;
    // The last accepted documents, byte for byte as received.
    std::optional<Data> keysetEnvelope;
    std::optional<Data> releaseEnvelope;

    // The three required keys must be present; the optional ones may be missing or null.
    Json toJson() const;
    static UpdateTrustState fromJson(const Json& json);

    friend bool operator==(const UpdateTrustState&, const UpdateTrustState&) = default;
};

} // namespace tarvik
