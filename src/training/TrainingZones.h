#pragma once

#include "foundation/Clock.h"
#include "foundation/KeyValueStore.h"
#include "training/AccountRowsClient.h"
#include "training/TrainingZoneSet.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The rider's own zone sets (at most one per kind) in the rider's key-value store, the maximum
// heart rate behind the default heart-rate set, and their account sync. A kind without a set of
// its own answers with its default set. Every local change is noted in the edit ledger so the
// sync can push it.
//
// Main thread only. Hold it in a shared_ptr: a sync pass keeps it alive until it has finished.
class TrainingZones : public std::enable_shared_from_this<TrainingZones> {
public:
    static constexpr std::string_view setsKey = "training_zones_v1";
    static constexpr std::string_view editsKey = "training_zones_v1.edits";
    static constexpr std::string_view accountPath = "v1/me/training-zones";

    // Loads the saved sets. Never fails: unreadable or invalid saved data leaves `sets` empty and
    // says why in `loadError`; the stored text stays as it is until the next save.
    TrainingZones(std::shared_ptr<KeyValueStore> store, std::shared_ptr<const Clock> clock);

    const TrainingZoneSets& sets() const { return currentSets; }
    const std::optional<std::string>& loadError() const { return currentLoadError; }
    const std::shared_ptr<KeyValueStore>& store() const { return kvStore; }

    int maxHeartRate() const { return currentMaxHeartRate; }
    void setMaxHeartRate(int beatsPerMinute);

    // Validates all given sets (ZoneError on the first invalid one, nothing changed), puts them in
    // place of the rider's sets of the same kinds, stores the result (a store failure is passed on,
    // nothing changed) and notes an edit per given kind.
    void save(const TrainingZoneSets& given);
    // Drops the rider's set of `kind`, stores the rest and notes an edit of that kind, also when
    // there was no set, so that the sync deletes the account row. Fails only with a store failure.
    void remove(TrainingZoneKind kind);

    // The rider's power set, or the default set for `ftp` when there is none.
    TrainingZoneSet power(int ftp) const;
    // The rider's heart-rate set, or the default set for `maxHeartRate`.
    TrainingZoneSet heartRate() const;

    // One account sync pass: pushes the pending edits as row writes and deletions, then, when
    // `pull` asks for it or a row was answered 409, merges the account's rows in (the account wins
    // for every kind without a pending edit). `completion` is called once with the failure, or
    // null on success; on failure the local sets are unchanged.
    using SyncCompletion = std::function<void(std::exception_ptr failure)>;
    void sync(std::shared_ptr<AccountRowsClient> client, bool pull, SyncCompletion completion);

    // Told after a real change of the field. The owner that sets them clears them before it goes.
    std::function<void()> setsChanged;
    std::function<void()> loadErrorChanged;
    std::function<void()> maxHeartRateChanged;

private:
    std::optional<Json> rowBody(const std::string& id) const;
    void takeAccountRows(const std::string& body);
    void assignSets(TrainingZoneSets sets);

    std::shared_ptr<KeyValueStore> kvStore;
    std::shared_ptr<const Clock> clock;
    TrainingZoneSets currentSets;
    std::optional<std::string> currentLoadError;
    int currentMaxHeartRate = 190;
};

} // namespace tarvik
