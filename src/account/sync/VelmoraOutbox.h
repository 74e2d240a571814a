#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "foundation/Uuid.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarvik {

// Where one ride's upload stands.
enum class VelmoraUploadPhase { queued, processing, synced, failed };
std::string_view toString(VelmoraUploadPhase phase);
bool parse(std::string_view raw, VelmoraUploadPhase* out);

// The upload record of one ride. Optional flags are three-valued; only true counts as set.
struct VelmoraOutboxEntry {
    std::optional<std::string> activityID;
    VelmoraUploadPhase phase = VelmoraUploadPhase::queued;
    std::optional<std::string> error;
    std::optional<bool> needsAuthentication;
    std::optional<bool> requiresAttention;
    std::optional<Date> retryAfter;
    std::optional<std::int64_t> attempts;
    std::optional<std::string> course;
    std::optional<Uuid> clientID;

    bool operator==(const VelmoraOutboxEntry&) const = default;
    Json toJson() const;
    static VelmoraOutboxEntry fromJson(const Json& j);
};

// The durable list of one account's rides on their way to the backend, stored whole under
// "velmora_outbox_v1". A ride is in at most one of `pending` and `uploaded`; `foreign` rides
// belong to another account and never leave from here. `held` rides were in the history when an
// unreadable outbox was set aside: nothing can say whose they are or whether they were sent, so the
// retry pass never queues them; the rider's own sending of one (to Strava, say) still uploads it.
struct VelmoraOutbox {
    std::optional<std::string> account;
    std::map<std::string, VelmoraOutboxEntry> pending;
    std::map<std::string, std::string> uploaded;
    std::set<std::string> foreign;
    std::set<std::string> held;

    bool operator==(const VelmoraOutbox&) const = default;
    Json toJson() const;
    static VelmoraOutbox fromJson(const Json& j);
};

// The older per-ride ledger under "velmora_sync_v1"; read once and converted.
struct VelmoraLegacyLedger {
    struct Item {
        std::string accountID;
        VelmoraOutboxEntry entry;
    };
    std::map<std::string, Item> entries;

    // The account with the most items (ties: the one that sorts first); none without items.
    std::optional<std::string> owner() const;
    VelmoraOutbox outbox() const;
    static VelmoraLegacyLedger fromJson(const Json& j);
};

} // namespace tarvik
