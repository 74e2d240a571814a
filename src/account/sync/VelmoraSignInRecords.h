#pragma once

#include "account/VelmoraSignInPoll.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <optional>
#include <string>

namespace tarvik {

// A sent e-mail sign-in link, kept in the secure store under "velmora_sign_in_link_v1" so a link
// opened shortly after a restart still completes.
struct VelmoraPendingSignInLink {
    std::string state;
    std::string verifier;
    std::string email;
    Date sent;
    std::optional<VelmoraSignInPoll> poll;

    bool operator==(const VelmoraPendingSignInLink&) const = default;
    Json toJson() const;
    static VelmoraPendingSignInLink fromJson(const Json& j);
};

// A signed-in account that waits for access.
struct VelmoraInviteState {
    std::string email;
    bool waitlisted = false;

    bool operator==(const VelmoraInviteState&) const = default;
    Json toJson() const;
    static VelmoraInviteState fromJson(const Json& j);
};

// The waiting state with the account it belongs to, under "velmora_invite_v1".
struct VelmoraSavedInvite {
    std::string account;
    VelmoraInviteState state;

    bool operator==(const VelmoraSavedInvite&) const = default;
    Json toJson() const;
    static VelmoraSavedInvite fromJson(const Json& j);
};

// The access operation in progress on the invitation screen.
enum class VelmoraAccessAction { checking, joining, signingOut };

} // namespace tarvik
