/*
 * Checks TrainingZones without an account: loading, default sets, saving, removing and the notices
 * that go with them. Each test prepares the store, opens the zones on it and then compares memory,
 * stored text, edit ledger and notice counts. The order that matters throughout is validate, store
 * the sets, then note the edit, and the failure tests break one of these steps to see that nothing
 * after it happened. Saved text must be in the store before `open`, since it is read at that
 * point.
 */
#include "training/TrainingZones.h"

#include "training/tests/TrainingZonesCases.h"

using namespace tarvik;

TEST_F(TrainingZonesTest, NewRiderGetsTheDefaults)
{
    auto zones = open();
    EXPECT_TRUE(zones->sets().empty());
    EXPECT_EQ(zones->loadError(), std::nullopt);
    EXPECT_EQ(zones->maxHeartRate(), 190);
    // Each bound is one beat below 60, 70, 80 and 90 percent of the maximum: 0.6 × 190 = 114 gives
    // 113, and 0.9 × 190 = 171 gives 170.
    EXPECT_EQ(zones->heartRate().upperBounds, (std::vector<int> {113, 132, 151, 170}));
    EXPECT_EQ(zones->heartRate().updatedAt, clock->now());
    EXPECT_EQ(zones->power(300), TrainingZoneSet::power(300, clock->now()));
}

TEST_F(TrainingZonesTest, LoadsValidSavedSets)
{
    const TrainingZoneSets saved {{TrainingZoneKind::power, custom({100, 200}, Date(5.5), 250)},
                                  {TrainingZoneKind::heartRate, custom({120, 150}, Date(6))}};
    writeJSON(store->values, setsKey, saved);
    auto zones = open();
    EXPECT_EQ(zones->sets(), saved);
    EXPECT_EQ(zones->loadError(), std::nullopt);
    // A stored set wins over the default whatever the FTP or maximum.
    EXPECT_EQ(zones->power(300), saved.at(TrainingZoneKind::power));
    zones->setMaxHeartRate(170);
    EXPECT_EQ(zones->heartRate(), saved.at(TrainingZoneKind::heartRate));
}

TEST_F(TrainingZonesTest, DamagedSavedSetsLeaveDefaultsAndSayWhy)
{
    const Json valid = custom({120, 150}, Date(6)).toJson();
    const Json invalid = custom({10, 5}, Date(6)).toJson();
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> error; // the whole text when it is fixed
    };
    // Saved sets are a flat array in which kind and set alternate. An entry without a fixed error
    // is checked only for the start of the message, and empty text expects no error at all. The
    // invalid set beside a valid one shows that loading takes all sets or none.
    const Case cases[] = {
        {"empty text", "", std::nullopt},
        {"invalid set beside a valid one",
         json::encode(Json::array({"power", invalid, "heartRate", valid})),
         "Could not load saved zones: " + invalidText},
        {"not JSON", "{not json", std::nullopt},
        {"object instead of pairs", json::encode(Json::object({{"heartRate", valid}})), std::nullopt},
        {"unknown kind", json::encode(Json::array({"cadence", valid})), std::nullopt},
        {"key without a set", json::encode(Json::array({"heartRate"})), std::nullopt},
        {"set missing its names", R"(["power",{"upperBounds":[1],"source":"x","updatedAt":0}])", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->values.write(setsKey, c.text);
        auto zones = open();
        EXPECT_TRUE(zones->sets().empty());
        if (c.text.empty()) {
            EXPECT_EQ(zones->loadError(), std::nullopt);
        } else {
            ASSERT_TRUE(zones->loadError());
            // Finding the prefix at position 0 means that the message starts with it; the rest
            // depends on the parser.
            EXPECT_EQ(zones->loadError()->rfind("Could not load saved zones: ", 0), 0u) << *zones->loadError();
            if (c.error) {
                EXPECT_EQ(*zones->loadError(), *c.error);
            }
        }
        EXPECT_EQ(store->values.read(setsKey), c.text); // left as it was
    }

    // A store that fails to read is reported like damaged text, and the constructor still does not
    // throw.
    store->failingReads.insert(setsKey);
    auto unreadable = open();
    EXPECT_TRUE(unreadable->sets().empty());
    EXPECT_EQ(unreadable->loadError(), "Could not load saved zones: read failed");
}

TEST_F(TrainingZonesTest, SaveMergesStoresAndNotesEachGivenKind)
{
    const TrainingZoneSet heart = custom({120, 150}, Date(6));
    writeJSON(store->values, setsKey, TrainingZoneSets {{TrainingZoneKind::heartRate, heart}});
    auto zones = open();

    const TrainingZoneSet power = custom({100, 200}, Date(7), 250);
    zones->save({{TrainingZoneKind::power, power}});

    const TrainingZoneSets expected {{TrainingZoneKind::power, power}, {TrainingZoneKind::heartRate, heart}};
    EXPECT_EQ(zones->sets(), expected);
    EXPECT_EQ(readJSON<TrainingZoneSets>(store->values, setsKey), expected);
    const AccountEdits ledger = ledgerOf(*store);
    // Only the given kind is noted. Heart rate is written again as part of the whole map, but the
    // rider did not change it.
    ASSERT_EQ(ledger.edits.size(), 1u);
    // An edit is dated by the clock at the time of the save, not by the set's own Date(7).
    EXPECT_EQ(ledger.edits.at("power"), (AccountEdits::Edit {clock->now(), false}));
    EXPECT_EQ(setsNotices, 1);
    EXPECT_EQ(loadErrorNotices, 0);
}

TEST_F(TrainingZonesTest, SaveRefusesAnInvalidSetAndChangesNothing)
{
    auto zones = open();
    // A valid set stands beside one whose bounds fall from 150 to 120. All sets are validated
    // before the first write, so the valid one is not saved either.
    const TrainingZoneSets given {{TrainingZoneKind::power, custom({100, 200}, Date(7))},
                                  {TrainingZoneKind::heartRate, custom({150, 120}, Date(7))}};
    try {
        zones->save(given);
        FAIL() << "saved an invalid set";
    } catch (const ZoneError& error) {
        EXPECT_EQ(error.kind, ZoneError::Kind::invalid);
        EXPECT_EQ(error.description(), invalidText);
    }
    EXPECT_TRUE(zones->sets().empty());
    EXPECT_EQ(store->values.read(setsKey), std::nullopt);
    EXPECT_EQ(store->values.read(editsKey), std::nullopt);
    EXPECT_EQ(setsNotices, 0);
}

TEST_F(TrainingZonesTest, SaveThatCannotWriteChangesNothing)
{
    auto zones = open();
    store->failingWrites.insert(setsKey);
    EXPECT_THROW(zones->save({{TrainingZoneKind::power, custom({100}, Date(7))}}), MessageError);
    store->failingWrites.clear();
    EXPECT_TRUE(zones->sets().empty());
    // The edit is noted only after the sets are stored. In the other order a failed save would
    // leave an edit for a set that was never kept.
    EXPECT_EQ(store->values.read(editsKey), std::nullopt);
    EXPECT_EQ(setsNotices, 0);
}

TEST_F(TrainingZonesTest, SaveReplacesFaultyTextAndClearsTheLoadError)
{
    store->values.write(setsKey, "garbage");
    auto zones = open();
    ASSERT_TRUE(zones->loadError());
    const TrainingZoneSet power = custom({100}, Date(7));
    zones->save({{TrainingZoneKind::power, power}});
    EXPECT_EQ(zones->loadError(), std::nullopt);
    EXPECT_EQ(loadErrorNotices, 1);
    EXPECT_EQ(readJSON<TrainingZoneSets>(store->values, setsKey), (TrainingZoneSets {{TrainingZoneKind::power, power}}));
    // A second save has no error left to clear.
    zones->save({{TrainingZoneKind::power, power}});
    EXPECT_EQ(loadErrorNotices, 1);
}

// The ledger only serves the sync, so trouble with it must not cost the rider a save. Both
// directions are covered: a ledger that cannot be read and one that cannot be written.
TEST_F(TrainingZonesTest, LedgerTroubleNeverStopsASave)
{
    auto zones = open();
    // An unreadable ledger is left as it is, not replaced by a fresh one.
    store->values.write(editsKey, "{broken");
    zones->save({{TrainingZoneKind::power, custom({100}, Date(7))}});
    EXPECT_EQ(zones->sets().size(), 1u);
    EXPECT_EQ(store->values.read(editsKey), "{broken");

    store->values.remove(editsKey);
    store->failingWrites.insert(editsKey);
    zones->remove(TrainingZoneKind::power);
    EXPECT_TRUE(zones->sets().empty());
    EXPECT_EQ(store->values.read(editsKey), std::nullopt);
}

TEST_F(TrainingZonesTest, NoteTakesTheRowOutOfLocalOnlyAndKeepsTheAccount)
{
    AccountEdits ledger;
    ledger.account = "acct-1";
    ledger.localOnly = {"power", "heartRate"};
    // Already deferred once. The removal below must replace both values, giving the edit the
    // present time and clearing the flag.
    ledger.edits["heartRate"] = {Date(1), true};
    writeJSON(store->values, editsKey, ledger);
    auto zones = open();
    clock->advance(5);
    zones->save({{TrainingZoneKind::power, custom({100}, Date(7))}});
    zones->remove(TrainingZoneKind::heartRate);

    const AccountEdits after = ledgerOf(*store);
    // If a local edit lost the account, the next push would take the ledger for a foreign one and
    // send every local set again.
    EXPECT_EQ(after.account, "acct-1");
    EXPECT_TRUE(after.localOnly.empty());
    EXPECT_EQ(after.edits.at("power"), (AccountEdits::Edit {clock->now(), false}));
    EXPECT_EQ(after.edits.at("heartRate"), (AccountEdits::Edit {clock->now(), false}));
}

TEST_F(TrainingZonesTest, RemoveWritesAndNotesEvenWithoutASet)
{
    auto zones = open();
    zones->remove(TrainingZoneKind::power);
    // The empty map is written out even though nothing was stored before.
    EXPECT_EQ(store->values.read(setsKey), "[]");
    EXPECT_EQ(editedIDsOf(*store), (std::set<std::string> {"power"}));
    // The sets were empty before and after, so there is no change to tell. The save and removal
    // below are real changes and bring the count to 2.
    EXPECT_EQ(setsNotices, 0);

    const TrainingZoneSet heart = custom({120, 150}, Date(6));
    zones->save({{TrainingZoneKind::heartRate, heart}});
    zones->remove(TrainingZoneKind::heartRate);
    EXPECT_TRUE(zones->sets().empty());
    EXPECT_EQ(setsNotices, 2);
}

TEST_F(TrainingZonesTest, RemoveDoesNotClearTheLoadError)
{
    store->values.write(setsKey, "garbage");
    auto zones = open();
    zones->remove(TrainingZoneKind::power);
    // The removal has replaced the faulty text, yet the message stays until a save clears it.
    EXPECT_TRUE(zones->loadError());

    store->failingWrites.insert(setsKey);
    EXPECT_THROW(zones->remove(TrainingZoneKind::heartRate), MessageError);
    // Heart rate is missing from the edits because its removal could not be stored; power is there
    // from the removal before.
    EXPECT_EQ(editedIDsOf(*store), (std::set<std::string> {"power"}));
}

TEST_F(TrainingZonesTest, MaxHeartRateNotifiesOnlyOnChange)
{
    auto zones = open();
    // 190 is the value the zones start with, so setting it changes nothing.
    zones->setMaxHeartRate(190);
    EXPECT_EQ(maxHeartRateNotices, 0);
    zones->setMaxHeartRate(200);
    EXPECT_EQ(maxHeartRateNotices, 1);
    // The default set follows the new maximum at once: 0.6 × 200 = 120 gives 119.
    EXPECT_EQ(zones->heartRate().upperBounds, (std::vector<int> {119, 139, 159, 179}));
    EXPECT_EQ(zones->heartRate().reference, 200);
}
