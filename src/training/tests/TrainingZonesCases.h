/*
 * Each test gets its own scripted store, manual clock, log buffer and notice counters from the
 * fixture, and open() builds a TrainingZones over that store and clock with its callbacks tied to
 * the counters. Since the store belongs to the fixture, a second open() in one test works on the
 * same stored values. The free helpers read those raw values directly instead of asking the object
 * under test.
 */
#pragma once

// Shared by the zone tests: the stored keys, the ledger a store holds, a custom zone set and zones
// over a scripted store on virtual time.

#include "foundation/KeyValueStoreJson.h"
#include "testing/ManualScheduler.h"
#include "testing/ScriptedKeyValueStore.h"
#include "training/AccountEdits.h"
#include "training/TrainingLog.h"
#include "training/TrainingZones.h"
#include "training/ZoneError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

namespace tarvik {

inline const std::string invalidText = "Zone limits must be positive, increasing whole numbers with a name for each zone.";
inline const std::string setsKey(TrainingZones::setsKey);
inline const std::string editsKey(TrainingZones::editsKey);

// Gives an empty ledger when readJSON yields nothing, so a test can ask before any edit is stored.
inline AccountEdits ledgerOf(ScriptedKeyValueStore& store)
{
    return readJSON<AccountEdits>(store.values, editsKey).value_or(AccountEdits {});
}

inline std::set<std::string> editedIDsOf(ScriptedKeyValueStore& store)
{
    std::set<std::string> ids;
    for (const auto& entry : ledgerOf(store).edits)
        ids.insert(entry.first);
    return ids;
}

inline TrainingZoneSet custom(std::vector<int> bounds, Date at, std::optional<int> reference = std::nullopt)
{
    TrainingZoneSet set;
    set.upperBounds = std::move(bounds);
    // Runs one step past the last bound because n limits separate n + 1 zones: bounds {120, 150}
    // give Zone 1, Zone 2 and Zone 3.
    for (std::size_t i = 0; i <= set.upperBounds.size(); ++i)
        set.names.push_back("Zone " + std::to_string(i + 1));
    set.reference = reference;
    set.source = ZoneSource {"Custom"};
    set.updatedAt = at;
    return set;
}

class TrainingZonesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures the fixture, so TearDown must replace it before the fixture is
        // destroyed.
        TrainingLog::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { TrainingLog::setSink({}); }

    std::shared_ptr<TrainingZones> open()
    {
        auto zones = std::make_shared<TrainingZones>(store, clock);
        // The callbacks hold a bare pointer to the fixture, and all objects opened in one test add
        // to the same counters.
        zones->setsChanged = [this] { ++setsNotices; };
        zones->loadErrorChanged = [this] { ++loadErrorNotices; };
        zones->maxHeartRateChanged = [this] { ++maxHeartRateNotices; };
        return zones;
    }

    std::shared_ptr<ScriptedKeyValueStore> store = std::make_shared<ScriptedKeyValueStore>();
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>(Date(760000000.0));
    std::vector<std::string> logLines;
    int setsNotices = 0;
    int loadErrorNotices = 0;
    int maxHeartRateNotices = 0;
};

} // namespace tarvik
