/*
 * Converts the upload outbox and its entries to and from JSON, and turns the older per-ride ledger
 * into an outbox. For a ledger, each ride is read with its account id, the account with the most
 * rides becomes the owner, and the rides are then sorted into uploaded, pending and foreign.
 */
#include "account/sync/VelmoraOutbox.h"

#include "foundation/EnumTable.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"

namespace tarvik {

namespace {

// Writing and reading share this table, so a new phase needs a row here and a larger size.
constexpr EnumTable<VelmoraUploadPhase, 4> rawValues {{{
    {VelmoraUploadPhase::queued, "queued"},
    {VelmoraUploadPhase::processing, "processing"},
    {VelmoraUploadPhase::synced, "synced"},
    {VelmoraUploadPhase::failed, "failed"},
}}};

} // namespace

std::string_view toString(VelmoraUploadPhase phase)
{
    return rawValues.toString(phase);
}

bool parse(std::string_view raw, VelmoraUploadPhase* out)
{
    return rawValues.parse(raw, out);
}

Json VelmoraOutboxEntry::toJson() const
{
    Json j = Json::object();
    json::put(j, "activityID", activityID);
    json::put(j, "phase", phase);
    json::put(j, "error", error);
    json::put(j, "needsAuthentication", needsAuthentication);
    json::put(j, "requiresAttention", requiresAttention);
    json::put(j, "retryAfter", retryAfter);
    json::put(j, "attempts", attempts);
    json::put(j, "course", course);
    json::put(j, "clientID", clientID);
    return j;
}

VelmoraOutboxEntry VelmoraOutboxEntry::fromJson(const Json& j)
{
    using json::getOptional;
    VelmoraOutboxEntry e;
    e.activityID = getOptional<std::string>(j, "activityID");
    // The phase is the only field that is not read as optional, so an object with nothing but a
    // phase is a complete entry.
    e.phase = json::get<VelmoraUploadPhase>(j, "phase");
    e.error = getOptional<std::string>(j, "error");
    e.needsAuthentication = getOptional<bool>(j, "needsAuthentication");
    e.requiresAttention = getOptional<bool>(j, "requiresAttention");
    e.retryAfter = getOptional<Date>(j, "retryAfter");
    e.attempts = getOptional<std::int64_t>(j, "attempts");
    e.course = getOptional<std::string>(j, "course");
    e.clientID = getOptional<Uuid>(j, "clientID");
    return e;
}

Json VelmoraOutbox::toJson() const
{
    Json j = Json::object();
    json::put(j, "account", account);
    json::put(j, "pending", pending);
    json::put(j, "uploaded", uploaded);
    Json ids = Json::array();
    for (const auto& id : foreign)
        ids.push_back(id);
    j["foreign"] = ids;
    // Written only when there are ids and read back as empty when missing, so records without this
    // key still load.
    if (!held.empty()) {
        Json kept = Json::array();
        for (const auto& id : held)
            kept.push_back(id);
        j["held"] = kept;
    }
    return j;
}

VelmoraOutbox VelmoraOutbox::fromJson(const Json& j)
{
    VelmoraOutbox o;
    o.account = json::getOptional<std::string>(j, "account");
    o.pending = json::get<std::map<std::string, VelmoraOutboxEntry>>(j, "pending");
    o.uploaded = json::get<std::map<std::string, std::string>>(j, "uploaded");
    for (const auto& id : json::get<std::vector<std::string>>(j, "foreign"))
        o.foreign.insert(id);
    for (const auto& id : json::getOptional<std::vector<std::string>>(j, "held").value_or(std::vector<std::string> {}))
        o.held.insert(id);
    return o;
}

std::optional<std::string> VelmoraLegacyLedger::owner() const
{
    // With counts a:2 and b:3, "a" is taken first and then replaced by "b"; with 2 and 2, "a"
    // stays because the comparison is strict.
    std::map<std::string, int> counts;
    for (const auto& [ride, item] : entries)
        ++counts[item.accountID];
    std::optional<std::string> best;
    int most = 0;
    for (const auto& [account, count] : counts) { // sorted: the first of a tie stays
        if (count > most) {
            most = count;
            best = account;
        }
    }
    return best;
}

VelmoraOutbox VelmoraLegacyLedger::outbox() const
{
    VelmoraOutbox o;
    o.account = owner();
    for (const auto& [ride, item] : entries) {
        // An owner always exists inside this loop, since a single item is enough to give its
        // account a count above zero.
        if (item.accountID != o.account)
            o.foreign.insert(ride);
        else if (item.entry.phase == VelmoraUploadPhase::synced && item.entry.activityID)
            o.uploaded[ride] = *item.entry.activityID;
        else
            o.pending[ride] = item.entry;
    }
    return o;
}

VelmoraLegacyLedger VelmoraLegacyLedger::fromJson(const Json& j)
{
    VelmoraLegacyLedger ledger;
    const Json& entries = json::get<Json>(j, "entries");
    if (!entries.is_object())
        throw JsonError("Expected an object.", "entries");
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        try {
            // The account id lies in the same object as the entry's own fields, so one value is
            // read for both.
            ledger.entries[it.key()] = {json::get<std::string>(it.value(), "accountID"), VelmoraOutboxEntry::fromJson(it.value())};
        } catch (const JsonError& error) {
            // The path is added from the inside out, ride first and then "entries". One bad item
            // ends the whole read instead of silently dropping that ride.
            throw error.insideKey(it.key()).insideKey("entries");
        }
    }
    return ledger;
}

} // namespace tarvik
