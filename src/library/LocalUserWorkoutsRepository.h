#pragma once

#include "foundation/Clock.h"
#include "foundation/JsonFwd.h"
#include "foundation/KeyValueStore.h"
#include "library/AccountWorkoutRow.h"
#include "library/UserWorkoutsRepository.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The created workouts, a JSON list under "user_workouts_v1" in the rider's store, each change
// noted in "user_workouts_v1.edits" for the account and raising the plan revision.
class LocalUserWorkoutsRepository final : public UserWorkoutsRepository {
public:
    static constexpr const char* key = "user_workouts_v1";
    static constexpr const char* editsKey = "user_workouts_v1.edits";
    // Said once when the stored list does not read and is set aside (DamagedRecord) with its ledger.
    static constexpr const char* damagedText = "Your created workouts could not be read and were set aside.";

    struct Entry {
        std::string id;
        std::string content;
        WorkoutVisibility visibility = WorkoutVisibility::private_;
        std::optional<std::string> remoteId;

        Json toJson() const;
        static Entry fromJson(const Json& j);
    };

    LocalUserWorkoutsRepository(std::shared_ptr<KeyValueStore> store, std::shared_ptr<const Clock> clock)
        : kvStore(std::move(store)), clock(std::move(clock))
    {
    }

    const std::shared_ptr<KeyValueStore>& store() const { return kvStore; }

    // In stored order; an entry whose workout does not read is logged and skipped.
    std::vector<CatalogWorkout> load() const override;
    std::string save(const Workout& workout, std::optional<std::string> id, WorkoutVisibility visibility,
                     std::optional<std::string> remoteId, Date now) const override;
    void remove(const std::string& id) const override;

    std::vector<std::string> ids() const;
    // {"kind": "created", "content", "visibility", "libraryWorkoutId" (null when none)}; none when
    // there is no such entry. Throws when the store cannot be read, so the push never takes an
    // unreadable store for deletions.
    std::optional<Json> body(const std::string& id) const;
    // The account's rows of kind "created" replace every entry without a pending edit.
    void merge(const std::vector<AccountWorkoutRow>& server) const;

    std::vector<Entry> entries() const;

private:
    void write(const std::vector<Entry>& list) const;

    std::shared_ptr<KeyValueStore> kvStore;
    std::shared_ptr<const Clock> clock;
};

} // namespace tarvik
