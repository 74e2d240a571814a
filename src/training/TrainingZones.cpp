/*
 * Holds the rider's saved zone sets, keeps them in the key-value store and exchanges them with the
 * account. Changes are written to the store first, then taken into memory, and observers are told
 * last, so a failed write leaves memory as it was. save and remove also note each edit under
 * editsKey; sync pushes those edits, then pulls the account's rows when the outcome allows.
 * takeAccountRows merges the pulled rows with the local sets through that same ledger.
 */
#include "training/TrainingZones.h"

#include "foundation/Error.h"
#include "foundation/KeyValueStoreJson.h"
#include "training/AccountEdits.h"
#include "training/InternetDate.h"
#include "training/TrainingLog.h"
#include "training/ZoneError.h"

#include <utility>
#include <vector>

namespace tarvik {
namespace {

// Observers are optional; calling an empty std::function would throw.
void tell(const std::function<void()>& observer)
{
    if (observer)
        observer();
}

// A row of the account's reply, as sent; checked and dated only after the whole reply has read.
struct AccountRow {
    std::vector<std::string> names;
    std::vector<int> upperBounds;
    std::optional<int> reference;
    std::string source;
    // Kept as text because a missing or unreadable date does not refuse the row; the current time
    // is used instead.
    std::optional<std::string> updatedAt;

    static AccountRow fromJson(const Json& j)
    {
        return {json::get<std::vector<std::string>>(j, "names"), json::get<std::vector<int>>(j, "upperBounds"),
                json::getOptional<int>(j, "reference"), json::get<std::string>(j, "source"),
                json::getOptional<std::string>(j, "updatedAt")};
    }
};

} // namespace

// Loading does not throw for an Error: the object starts with no sets and keeps the message in
// currentLoadError. A store without saved zones is no error.
TrainingZones::TrainingZones(std::shared_ptr<KeyValueStore> store, std::shared_ptr<const Clock> clock)
    : kvStore(std::move(store)), clock(std::move(clock))
{
    try {
        std::optional<TrainingZoneSets> stored = readJSON<TrainingZoneSets>(*kvStore, setsKey);
        if (!stored)
            return;
        // One invalid set keeps all of them out: a half-loaded map would be saved back as the whole.
        for (const auto& entry : *stored)
            entry.second.validate();
        // Reached only after every set has passed, so currentSets is either the complete stored
        // map or empty.
        currentSets = std::move(*stored);
    } catch (const Error& error) {
        currentLoadError = "Could not load saved zones: " + error.description();
    }
}

void TrainingZones::setMaxHeartRate(int beatsPerMinute)
{
    if (beatsPerMinute == currentMaxHeartRate)
        return;
    currentMaxHeartRate = beatsPerMinute;
    tell(maxHeartRateChanged);
}

// Adds or replaces the given kinds and keeps the others. All sets are checked before anything is
// written, so one invalid set leaves the store and memory unchanged.
void TrainingZones::save(const TrainingZoneSets& given)
{
    for (const auto& entry : given)
        entry.second.validate();
    TrainingZoneSets merged = currentSets;
    for (const auto& [kind, set] : given)
        merged.insert_or_assign(kind, set);
    writeJSON(*kvStore, setsKey, merged);

    // Compared before the move below, which would leave nothing to compare.
    const bool setsDiffer = merged != currentSets;
    currentSets = std::move(merged);
    const bool errorCleared = currentLoadError.has_value();
    currentLoadError.reset();
    // An edit is noted for each given kind even when its set equals the saved one.
    for (const auto& entry : given)
        AccountEdits::note(toString(entry.first), editsKey, *kvStore, clock->now());
    if (setsDiffer)
        tell(setsChanged);
    if (errorCleared)
        tell(loadErrorChanged);
}

// The edit is noted even when the kind had no set. After removal, rowBody gives nothing for that
// kind.
void TrainingZones::remove(TrainingZoneKind kind)
{
    TrainingZoneSets remaining = currentSets;
    remaining.erase(kind);
    writeJSON(*kvStore, setsKey, remaining);

    const bool setsDiffer = remaining != currentSets;
    currentSets = std::move(remaining);
    AccountEdits::note(toString(kind), editsKey, *kvStore, clock->now());
    if (setsDiffer)
        tell(setsChanged);
}

// The default is worked out on each call and never saved, so it follows the FTP passed in until a
// set is saved.
TrainingZoneSet TrainingZones::power(int ftp) const
{
    const auto it = currentSets.find(TrainingZoneKind::power);
    return it != currentSets.end() ? it->second : TrainingZoneSet::power(ftp, clock->now());
}

// Without a saved set the zones follow currentMaxHeartRate, so they change after setMaxHeartRate
// with no call to save.
TrainingZoneSet TrainingZones::heartRate() const
{
    const auto it = currentSets.find(TrainingZoneKind::heartRate);
    return it != currentSets.end() ? it->second : TrainingZoneSet::heartRate(currentMaxHeartRate, clock->now());
}

// Gives nothing both for an id that is no kind and for a kind without a saved set.
std::optional<Json> TrainingZones::rowBody(const std::string& id) const
{
    TrainingZoneKind kind {};
    if (!parse(id, &kind))
        return std::nullopt;
    const auto it = currentSets.find(kind);
    if (it == currentSets.end())
        return std::nullopt;
    const TrainingZoneSet& set = it->second;
    Json body = Json::object();
    json::put(body, "names", set.names);
    json::put(body, "upperBounds", set.upperBounds);
    // Written as an explicit null when absent, unlike TrainingZoneSet::toJson, which leaves the
    // key out.
    body["reference"] = set.reference ? Json(*set.reference) : Json(nullptr);
    json::put(body, "source", set.source.rawValue);
    return body;
}

void TrainingZones::sync(std::shared_ptr<AccountRowsClient> client, bool pull, SyncCompletion completion)
{
    // The callbacks hold this pointer, so the object lives until they are released. It must
    // already be owned by a shared_ptr, or shared_from_this throws here.
    std::shared_ptr<TrainingZones> self = shared_from_this();
    // Lets the steps below report an outcome without checking whether the caller gave a
    // completion; a null pointer means success.
    auto finish = [completion](std::exception_ptr failure) {
        if (completion)
            completion(failure);
    };

    std::vector<std::string> localIDs;
    for (const auto& entry : currentSets)
        localIDs.emplace_back(toString(entry.first));
    // Read when each row is sent, so an edit made meanwhile goes out as it now stands.
    AccountRowsClient::RowBody body = [self](const std::string& id) { return self->rowBody(id); };

    auto afterPush = [self, client, pull, finish](std::exception_ptr failure, AccountRowsClient::PushOutcome outcome) {
        if (failure)
            return finish(failure);
        // A deferred push leaves local edits waiting: pulling now could overwrite them.
        const bool pullNow = outcome == AccountRowsClient::PushOutcome::doneWithConflict || (outcome == AccountRowsClient::PushOutcome::done && pull);
        // A conflict pulls even when the caller did not ask for it; a push that is simply done
        // pulls only on request.
        if (!pullNow)
            return finish(nullptr);
        auto afterGet = [self, finish](std::exception_ptr failure, std::optional<std::string> reply) {
            if (failure)
                return finish(failure);
            // No reply counts as success and leaves the local sets as they are.
            if (!reply)
                return finish(nullptr);
            // The final success report stands after this block, so an exception thrown by the
            // completion itself is not reported to it as a second outcome.
            try {
                self->takeAccountRows(*reply);
            } catch (...) {
                return finish(std::current_exception());
            }
            finish(nullptr);
        };
        try {
            client->optionalGet(std::string(accountPath), std::move(afterGet));
        } catch (...) {
            finish(std::current_exception());
        }
    };
    try {
        client->pushRows(std::string(accountPath), std::string(editsKey), kvStore, std::move(localIDs), std::move(body),
                         std::move(afterPush));
    } catch (...) {
        finish(std::current_exception());
    }
}

void TrainingZones::takeAccountRows(const std::string& body)
{
    const Json reply = json::decode(body);
    if (!reply.is_object())
        throw JsonError("Expected an object but found " + json::typeName(reply) + ".");

    // The whole reply must read before any row is used.
    std::vector<std::pair<TrainingZoneKind, AccountRow>> rows;
    // Walks the known kinds rather than the reply's keys, so other keys are ignored. A missing or
    // null entry counts as no row.
    for (TrainingZoneKind kind : allTrainingZoneKinds) {
        const std::string id(toString(kind));
        const auto it = reply.find(id);
        if (it == reply.end() || it->is_null())
            continue;
        try {
            rows.emplace_back(kind, AccountRow::fromJson(*it));
        } catch (const JsonError& error) {
            throw error.insideKey(id);
        }
    }

    std::vector<std::pair<std::string, TrainingZoneSet>> server;
    for (auto& [kind, row] : rows) {
        std::optional<Date> updatedAt;
        if (row.updatedAt)
            updatedAt = InternetDate::parse(*row.updatedAt);
        TrainingZoneSet set {std::move(row.names), std::move(row.upperBounds), row.reference,
                             ZoneSource {std::move(row.source)}, updatedAt ? *updatedAt : clock->now()};
        // A row that reads but breaks the zone rules is logged and skipped while the other kind is
        // still used; a malformed row has already ended the whole call above.
        try {
            set.validate();
        } catch (const ZoneError& error) {
            TrainingLog::noteFailure("server zones " + std::string(toString(kind)), error);
            continue;
        }
        server.emplace_back(std::string(toString(kind)), std::move(set));
    }

    // With nothing noted yet, the merge runs on an empty ledger.
    const AccountEdits ledger = readJSON<AccountEdits>(*kvStore, editsKey).value_or(AccountEdits {});

    std::vector<std::pair<std::string, TrainingZoneSet>> local;
    for (const auto& [kind, set] : currentSets)
        local.emplace_back(std::string(toString(kind)), set);

    // Becomes the whole new map, so a kind absent from the merge result is dropped locally too.
    TrainingZoneSets merged;
    for (auto& [id, set] : ledger.merge(local, server)) {
        TrainingZoneKind kind {};
        if (parse(id, &kind))
            merged.insert_or_assign(kind, std::move(set));
    }
    // Equal sets mean no write and no notice. Dates are part of the comparison, so a changed date
    // alone goes on to be saved.
    if (merged == currentSets)
        return;
    // Unlike save, no edit is noted here, so taking in account rows does not itself mark them for
    // the next push.
    writeJSON(*kvStore, setsKey, merged);
    currentSets = std::move(merged);
    tell(setsChanged);
}

} // namespace tarvik
