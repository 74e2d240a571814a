#pragma once

#include "foundation/Date.h"
#include "foundation/KeyValueStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The rider-details store over the rider's key-value store: the markers that say a local profile
// or weight change still waits to reach the account, and the FTP edit marker. It only reads.
struct RiderDetailsStore {
    // The time of the latest local profile change (ISO date-time with milliseconds, UTC).
    static constexpr std::string_view profileSyncPendingKey = "velmora.profileSyncPending";
    // The UTC day ("yyyy-MM-dd") of a weight that waits to be sent.
    static constexpr std::string_view weightSyncPendingKey = "velmora.weightSyncPending";
    // The account whose FTP history has been taken over on this rider.
    static constexpr std::string_view ftpHistoryAccountKey = "ftp_history_v1.account";

    // "<milliseconds since 1970> <account id>": the FTP was changed while signed in to that account
    // before its FTP history had been taken over.
    static constexpr std::string_view ftpEditedBeforeAccountKey = "ftp_history_v1.editedBeforeAccount";

    std::shared_ptr<KeyValueStore> store;

    // The milliseconds of the marker when it names exactly `account`; none when it is absent, names
    // another account or holds no number. A store read failure is passed on.
    std::optional<std::int64_t> ftpEditedSince(std::string_view account) const;

    // The pending time; a text that is no date counts as the far future, so nothing newer on the
    // account ever drops it. Read failures are passed on.
    std::optional<Date> syncPendingSince() const;
    bool syncPending() const { return syncPendingSince().has_value(); }
    // The pending weight's day; a text that is no day gives the UTC day of `now`.
    std::optional<std::string> weightPendingDay(Date now) const;
};

} // namespace tarvik
