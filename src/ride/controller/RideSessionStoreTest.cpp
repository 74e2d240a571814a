/*
 * Checks the ride session store through the text it leaves in a key-value store. Each test drives
 * a store over a scripted raw store and then looks at the loaded session, the raw text or both, so
 * the stored format is pinned down along with the behaviour. Damaged, foreign and failing cases
 * are made by writing to the raw store directly or by telling it to refuse writes.
 */
#include "ride/controller/RideSessionStore.h"

#include "foundation/DamagedRecord.h"
#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Json.h"
#include "foundation/StoredDataNotices.h"
#include "ride/recording/RidePersistenceError.h"
#include "testing/ScriptedKeyValueStore.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

// Sets only the fields a record cannot do without and leaves the optional ones unset. Id "a" gives
// the path "/rides/ride_a.dat"; the elapsed time, bias and pause flag keep their defaults, which
// appear in the stored text as 0, 1 and false.
ActiveRideSession sessionOf(const std::string& id)
{
    ActiveRideSession s;
    s.rideID = id;
    s.workoutXML = "<workout_file/>";
    s.ftp = 250;
    s.startMilliseconds = 1'700'000'000'000;
    s.dataPath = "/rides/ride_" + id + ".dat";
    return s;
}

class RideSessionStoreTest : public testing::Test {
protected:
    // Declared before the store, because members are built in order and the store is constructed
    // from it.
    std::shared_ptr<ScriptedKeyValueStore> raw = std::make_shared<ScriptedKeyValueStore>();
    RideSessionStore store {raw};
    std::string stored() { return raw->read(RideSessionStore::key).value_or("<none>"); }
};

TEST_F(RideSessionStoreTest, ARecordWithoutOptionalsHoldsOnlyTheEightRequiredKeys)
{
    store.save(sessionOf("a"));
    // The whole text is compared, so a changed key order, an unset optional written as null or a
    // different escaping of "/" fails here.
    EXPECT_EQ(stored(), "{\"rideID\":\"a\",\"workoutXML\":\"<workout_file\\/>\",\"ftp\":250,"
                        "\"startMilliseconds\":1700000000000,\"dataPath\":\"\\/rides\\/ride_a.dat\","
                        "\"lastElapsed\":0,\"intensityBias\":1,\"isPaused\":false}");
}

TEST_F(RideSessionStoreTest, EveryFieldSurvivesTheRoundTripAndPowerMeterRidesStoreControlsTrainerFalse)
{
    auto s = sessionOf("a");
    s.isFinishing = true;
    s.lastElapsed = 12.5;
    s.ergEnabled = false;
    s.riderWeightKG = 72;
    s.routeID = "r";
    s.routeDistanceMeters = 100;
    s.routeSpeedMPS = 8;
    s.routeStartMeters = 3;
    s.trainerID = "t";
    s.workoutID = "w";
    // A list that is set but empty has to come back as such, not as an unset one.
    s.devices = std::vector<RideDevice> {};
    s.controlsTrainer = false;
    s.isSimulation = true;
    store.save(s);
    EXPECT_NE(stored().find("\"controlsTrainer\":false"), std::string::npos);
    // A second store over the same raw store can only know the session from the written text, not
    // from what the first object may remember.
    RideSessionStore fresh {raw};
    EXPECT_EQ(fresh.load(), s);
}

// A record that does not read is no ride to resume: it is set aside and said once, and the next
// read (the next launch) finds nothing and says nothing.
TEST_F(RideSessionStoreTest, EmptyTextIsNoRecordAndBadTextIsSetAsideOnce)
{
    EXPECT_EQ(store.load(), std::nullopt);
    raw->write(RideSessionStore::key, "");
    EXPECT_EQ(store.load(), std::nullopt);
    auto text = json::encode(sessionOf("a").toJson());
    // Copied before the loop's list is built, because the replace below changes the text in place.
    const std::string whole = text;
    // Four kinds of damage: no JSON, JSON without any keys, a record cut in half, and a
    // well-formed record lacking one required key. The 13 characters replaced are the key's 11
    // letters and its two quotes, so only the name changes.
    for (const std::string& bad : {std::string("damaged"), std::string("{}"), whole.substr(0, whole.size() / 2),
                                   text.replace(text.find("\"lastElapsed\""), 13, "\"lostElapsed\"")}) {
        SCOPED_TRACE(bad);
        // The notices are shared by the whole process; without this, one left by earlier code
        // would fail the check that this load added none.
        StoredDataNoticesInternals::reset(StoredDataNotices::shared());
        raw->write(RideSessionStore::key, bad);
        EXPECT_EQ(store.load(), std::nullopt);
        EXPECT_EQ(stored(), "<none>");
        EXPECT_EQ(raw->read(DamagedRecord::keyFor(RideSessionStore::key)), bad);
        // Told by the launch recovery, as a ride that could not be resumed, not as a store's notice.
        EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {});
        EXPECT_TRUE(store.takeSetAside());
        // Taking the flag clears it, so one damaged record is reported once, and the empty load
        // below must not raise it again.
        EXPECT_FALSE(store.takeSetAside());
        EXPECT_EQ(store.load(), std::nullopt);
        EXPECT_FALSE(store.takeSetAside());
    }
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

TEST_F(RideSessionStoreTest, UnknownKeysAreIgnored)
{
    auto j = sessionOf("a").toJson();
    // A key this code does not know must not turn the record into a damaged one.
    j["later"] = 1;
    raw->write(RideSessionStore::key, json::encode(j));
    EXPECT_EQ(store.load(), sessionOf("a"));
}

TEST_F(RideSessionStoreTest, MarkFinishingAndClearTouchOnlyTheirOwnRide)
{
    store.save(sessionOf("a"));
    const auto before = stored();
    // Ride "b" is not the stored one, so both calls must leave the text of "a" identical to the
    // byte.
    store.markFinishing("b");
    store.clear("b");
    EXPECT_EQ(stored(), before);
    store.markFinishing("a");
    EXPECT_EQ(store.load()->isFinishing, true);
    store.clear("a");
    EXPECT_EQ(store.load(), std::nullopt);
}

TEST_F(RideSessionStoreTest, AnotherWriterIsSeenAndAFailedWriteKeepsTheOldRecord)
{
    store.save(sessionOf("a"));
    // Goes beneath the session store, as another writer would; a store answering from a cached
    // copy would still return "a".
    raw->values.write(RideSessionStore::key, json::encode(sessionOf("b").toJson()));
    EXPECT_EQ(store.load()->rideID, "b");
    store.save(sessionOf("c"));
    // Set only after "c" is stored, so "c" is the record that has to outlive the failed save of
    // "d".
    raw->failsWrites = true;
    EXPECT_THROW(store.save(sessionOf("d")), MessageError);
    EXPECT_EQ(store.load()->rideID, "c");
}

TEST_F(RideSessionStoreTest, ANonFiniteValueCannotBeEncodedAndWritesNothing)
{
    auto s = sessionOf("a");
    // JSON has no form for infinity, so the save has to fail while encoding, before the write.
    s.lastElapsed = std::numeric_limits<double>::infinity();
    try {
        store.save(s);
        // Leaves the test at once, so the last check runs only after the expected error was
        // caught.
        FAIL();
    } catch (const RidePersistenceError& error) {
        EXPECT_EQ(error, RidePersistenceError::file("Could not encode the active ride session"));
    }
    EXPECT_EQ(stored(), "<none>");
}

} // namespace
} // namespace tarvik
