#pragma once

#include "foundation/JsonFwd.h"
#include "foundation/SecureStringStore.h"

#include <optional>
#include <string>

namespace tarvik {

// The signed-in backend session of one account, kept as JSON under "velmora_session_v1" in a
// rider's secure store.
struct VelmoraSession {
    static constexpr const char* key = "velmora_session_v1";

    std::string token;
    std::string userID; // the account id
    std::string email;

    bool operator==(const VelmoraSession&) const = default;

    // A token and an account id, both not empty; the e-mail may be empty.
    bool isUsable() const { return !token.empty() && !userID.empty(); }

    // Nothing when no text is stored (an empty text included). Throws VelmoraSyncError
    // (disconnected) when the text does not decode or the session is not usable, leaving the
    // stored text alone; failures of the store pass on unchanged.
    static std::optional<VelmoraSession> load(SecureStringStore& store);
    // Writes the session under "velmora_session_v1"; failures of the store pass on unchanged.
    void save(SecureStringStore& store) const;

    // {"token", "userID", "email"}, all three required strings.
    Json toJson() const;
    static VelmoraSession fromJson(const Json& j);
};

} // namespace tarvik
