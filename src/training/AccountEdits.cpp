/*
 * Converts the edit ledger to and from JSON and records single edits in a key-value store. Each
 * note() reads the whole ledger, changes one row and writes it all back, so nothing is cached
 * between calls.
 */
#include "training/AccountEdits.h"

#include "foundation/Error.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/FailureNote.h"

namespace tarvik {

Json AccountEdits::Edit::toJson() const
{
    Json j = Json::object();
    json::put(j, "at", at);
    json::put(j, "queued", queued);
    return j;
}

AccountEdits::Edit AccountEdits::Edit::fromJson(const Json& j)
{
    return {json::get<Date>(j, "at"), json::get<bool>(j, "queued")};
}

std::set<std::string> AccountEdits::pendingIDs() const
{
    // The set merges both sources, so an id that is edited and also local-only appears once.
    std::set<std::string> ids = localOnly;
    for (const auto& entry : edits)
        ids.insert(entry.first);
    return ids;
}

void AccountEdits::note(std::string_view id, std::string_view key, KeyValueStore& store, Date now)
{
    AccountEdits ledger;
    try {
        ledger = readJSON<AccountEdits>(store, key).value_or(AccountEdits {});
    } catch (const Error&) {
        FailureNote::caught("read the account edits");
        // An unreadable ledger is not overwritten: whatever it still holds may yet be pushed.
        return;
    }
    const std::string row(id);
    // A newer edit replaces the older one with its time and queued mark, so each row has at most
    // one entry.
    ledger.edits.insert_or_assign(row, Edit {now, false});
    ledger.localOnly.erase(row);
    try {
        writeJSON(store, key, ledger);
    } catch (const Error&) {
        FailureNote::caught("save account edits");
    }
}

Json AccountEdits::toJson() const
{
    Json j = Json::object();
    json::put(j, "account", account);
    json::put(j, "edits", edits);
    json::put(j, "localOnly", std::vector<std::string>(localOnly.begin(), localOnly.end()));
    return j;
}

AccountEdits AccountEdits::fromJson(const Json& j)
{
    AccountEdits ledger;
    // The account may be absent, as before a first push; the other two keys are read as required.
    ledger.account = json::getOptional<std::string>(j, "account");
    ledger.edits = json::get<std::map<std::string, Edit>>(j, "edits");
    const auto ids = json::get<std::vector<std::string>>(j, "localOnly");
    ledger.localOnly = std::set<std::string>(ids.begin(), ids.end());
    return ledger;
}

} // namespace tarvik
