#pragma once

#include "app/RiderPIN.h"
#include "app/RiderTileStat.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One local rider: a row of the rider registry.
struct RiderProfile {
    std::string id;                  // the account user id of the session that made the rider
    std::string email;               // refreshed whenever the rider's session is seen
    std::optional<std::string> name; // display name from the account's rider details
    Date lastActive;                 // when the rider was last opened
    std::optional<RiderPIN> pin;
    bool signedIn = false;                               // the rider's space holds a valid account session
    bool usesLegacyStorage = false;                      // owns the shared storage of the single-rider app
    std::optional<std::vector<RiderTileStat>> tileStats; // absent: the defaults

    bool operator==(const RiderProfile&) const = default;

    // `name` when present and not empty; otherwise the first non-empty part of `email` between
    // "@" signs; otherwise `email` itself.
    std::string displayName() const;

    // The first user-perceived character of each of the first two words of `displayName`
    // (words split at " ", "." and "_"), upper-cased; "R" when there are none.
    std::string initials() const;

    // The rider's statistics after putting `stat`, or nothing to clear the slot, into slot 0 or
    // 1 of the current choice (the defaults when none). A statistic is never shown twice: when
    // the other slot holds it, that slot is emptied. Only the first two entries count. The result
    // may be empty, which shows no statistics (unlike an absent choice). Other slots change
    // nothing but the cut to two entries.
    std::vector<RiderTileStat> settingStat(const std::optional<RiderTileStat>& stat, int slot) const;

    // Keys in declaration order; "name", "pin" and "tileStats" only when present. Every other
    // key is required, and a wrong JSON type fails.
    Json toJson() const;
    static RiderProfile fromJson(const Json& j);
};

} // namespace tarvik
