#pragma once

#include "foundation/KeyValueStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tarvik {

// The rider-details store over the rider's key-value store. Only the FTP edit marker lives here
// so far; the account data sync adds the rest of the rider's details.
struct RiderDetailsStore {
    // "<milliseconds since 1970> <account id>": the FTP was changed while signed in to that account
    // before its FTP history had been taken over.
    static constexpr std::string_view ftpEditedBeforeAccountKey = "ftp_history_v1.editedBeforeAccount";

    std::shared_ptr<KeyValueStore> store;

    // The milliseconds of the marker when it names exactly `account`; none when it is absent, names
    // another account or holds no number. A store read failure is passed on.
    std::optional<std::int64_t> ftpEditedSince(std::string_view account) const;
};

} // namespace tarvik
