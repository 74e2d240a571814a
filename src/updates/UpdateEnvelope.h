#pragma once

#include "foundation/Data.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "updates/UpdatePublicKey.h"
#include "updates/UpdateTrustError.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The signed container of every feed document: a purpose text, a schema number, the payload bytes
// (kept byte for byte) and Ed25519 signatures tagged with key IDs. Each signature covers
// message(purpose, schema, payload). Whether enough of the right keys signed is the verifier's
// decision.
struct UpdateEnvelope {
    enum class Purpose { keyset, release };

    struct Signature {
        std::string keyID;
        // Meaningful only when exactly 64 bytes.
        Data signature;

        Json toJson() const;
        static Signature fromJson(const Json& json);

        friend bool operator==(const Signature&, const Signature&) = default;
    };

    // An envelope file may be at most this long.
    static constexpr std::size_t maximumSize = 1048576;

    std::string purpose;
    std::int64_t schema = 0;
    Data payload;
    std::vector<Signature> signatures;

    // "tarvik.update.keyset" or "tarvik.update.release".
    static std::string_view purposeText(Purpose purpose);

    // Reads an envelope file. Throws UpdateTrustError tooLarge above maximumSize (before parsing)
    // and malformed("envelope") for anything that does not read.
    static UpdateEnvelope decode(std::string_view bytes);
    static UpdateEnvelope decode(const Data& bytes);

    Json toJson() const;
    static UpdateEnvelope fromJson(const Json& json);
    // The envelope file: sorted keys, pretty-printed, bytes as Base64.
    std::string encode() const;

    // "tarvik-update-signature-v1\n" + purpose + "\n" + schema in decimal + "\n" + payload.
    static std::string message(std::string_view purpose, std::int64_t schema, const Data& payload);

    // The distinct key IDs of `keys` whose signature over this envelope verifies. Throws
    // wrongPurpose when the envelope's purpose is not `expected`'s, then unsupportedSchema when its
    // schema is not 1. Unknown key IDs, wrong signature lengths, unusable keys and failing
    // signatures only lower the count.
    std::set<std::string> verifiedKeyIDs(Purpose expected, const std::map<std::string, UpdatePublicKey>& keys) const;

    // The payload read as an UpdateKeyset or UpdateReleaseManifest. Throws malformed(T::typeName)
    // on any failure.
    template<class T>
    T decodePayload() const
    {
        try {
            const auto text = std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size());
            return T::fromJson(json::decode(text));
        } catch (const JsonError&) {
            throw UpdateTrustError::malformed(std::string(T::typeName));
        }
    }

    friend bool operator==(const UpdateEnvelope&, const UpdateEnvelope&) = default;
};

} // namespace tarvik
