#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The payload of the keyset envelope ("keyset.json"): the release keys that may sign release
// manifests. Purpose, schema, windows and revocation are judged by the verifier.
struct UpdateKeyset {
    static constexpr std::string_view typeName = "UpdateKeyset";

    struct ReleaseKey {
        // As stated by the feed; the verifier checks it against the key ID of `publicKey`.
        std::string keyID;
        // Raw Ed25519 public key; usable only when exactly 32 bytes.
        Data publicKey;
        Date notBefore;
        Date notAfter;

        Json toJson() const;
        static ReleaseKey fromJson(const Json& json);

        friend bool operator==(const ReleaseKey&, const ReleaseKey&) = default;
    };

    std::string purpose;
    std::int64_t schema = 0;
    std::int64_t version = 0;
    Date issuedAt;
    Date expiresAt;
    std::vector<ReleaseKey> keys;
    std::vector<std::string> revoked;

    Json toJson() const;
    static UpdateKeyset fromJson(const Json& json);

    friend bool operator==(const UpdateKeyset&, const UpdateKeyset&) = default;
};

} // namespace tarvik
