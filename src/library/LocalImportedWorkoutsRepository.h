#pragma once

#include "foundation/Clock.h"
#include "foundation/JsonFwd.h"
#include "foundation/KeyValueStore.h"
#include "library/AccountWorkoutRow.h"
#include "library/WorkoutImportResult.h"
#include "training/CatalogWorkout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

// The imported workouts, a JSON list under "imported_workouts_v1" in the rider's store, each
// change noted in "imported_workouts_v1.edits" and raising the plan revision.
class LocalImportedWorkoutsRepository {
public:
    static constexpr const char* key = "imported_workouts_v1";
    static constexpr const char* editsKey = "imported_workouts_v1.edits";
    // Said once when the stored list does not read and is set aside (DamagedRecord) with its ledger.
    static constexpr const char* damagedText = "Your imported workouts could not be read and were set aside.";

    struct Entry {
        std::string id;
        std::string filename;
        std::string content;

        Json toJson() const;
        static Entry fromJson(const Json& j);
    };

    LocalImportedWorkoutsRepository(std::shared_ptr<KeyValueStore> store, std::shared_ptr<const Clock> clock)
        : kvStore(std::move(store)), clock(std::move(clock))
    {
    }

    const std::shared_ptr<KeyValueStore>& store() const { return kvStore; }

    // In stored order; a workout that does not read fails the load.
    std::vector<CatalogWorkout> load() const;
    // Converts the file, appends it as "imported:<microseconds>:<kept name>" and returns it.
    WorkoutImportResult add(const std::string& filename, std::span<const std::uint8_t> data,
                            std::optional<int> riderFTP, Date now) const;
    void remove(const std::string& id) const;

    std::vector<std::string> ids() const;
    // {"kind": "imported", "filename", "content"}; none when there is no such entry. Throws when
    // the store cannot be read.
    std::optional<Json> body(const std::string& id) const;
    void merge(const std::vector<AccountWorkoutRow>& server) const;

    std::vector<Entry> entries() const;

private:
    void write(const std::vector<Entry>& list) const;

    std::shared_ptr<KeyValueStore> kvStore;
    std::shared_ptr<const Clock> clock;
};

} // namespace tarvik
