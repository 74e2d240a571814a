/*
 * Runs both workout repositories over one in-memory store and checks what they return as well as
 * what they leave under their list and ledger keys. Several tests write raw JSON or a whole ledger
 * straight into the store, to set up states that the repositories' own methods would not produce.
 * The stored-data notices and the string table are shared by the whole process, so the tests that
 * use them put them back at the end.
 */
#include "foundation/DamagedRecord.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/StringTable.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/SystemClock.h"
#include "foundation/qt/testing/TestApplication.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "training/AccountEdits.h"
#include "training/WorkoutRepositoryError.h"
#include "training/ZWOCodec.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// The block is the same each time, so a test tells two copies apart by their name.
Workout steady(const std::string& name)
{
    Workout workout;
    workout.name = name;
    workout.blocks = {WorkoutBlock::steady(600, 0.7)};
    return workout;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty store. The two
// repositories can share it because their keys differ. The clock is the real one, so no test
// compares the time of a noted edit.
class LocalWorkoutStoresTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    // Must stay below store and clock, since members are initialised in the order they are
    // declared.
    LocalUserWorkoutsRepository created {store, clock};
    LocalImportedWorkoutsRepository imported {store, clock};
};

TEST_F(LocalWorkoutStoresTest, CreatedEntriesReadLenientlyAndKeepTheirPlaceWhenSaved)
{
    store->write(LocalUserWorkoutsRepository::key, "");
    EXPECT_TRUE(created.load().empty());
    const std::string zwo = ZWOCodec::encode(steady("A"));
    // The first entry has an unknown visibility and a number for its library id, the second a
    // workout that does not parse, and the third is well formed. Only the second should be missing
    // from load().
    Json list = Json::array({Json {{"id", "user:1"}, {"content", zwo}, {"visibility", "secret"}, {"remoteId", 5}},
                             Json {{"id", "user:2"}, {"content", "broken"}},
                             Json {{"id", "user:3"}, {"content", zwo}, {"visibility", "public"}, {"remoteId", "r3"}}});
    store->write(LocalUserWorkoutsRepository::key, json::encode(list));
    auto items = created.load();
    ASSERT_EQ(items.size(), 2u); // the broken one is skipped and stays stored
    EXPECT_EQ(items[0].visibility, WorkoutVisibility::private_);
    EXPECT_EQ(items[0].remoteId, std::nullopt);
    EXPECT_EQ(items[1].remoteId, std::optional<std::string>("r3"));

    created.save(steady("A2"), std::string("user:3"), WorkoutVisibility::link, std::nullopt, Date(9));
    EXPECT_EQ(created.ids(), (std::vector<std::string> {"user:1", "user:2", "user:3"}));
    // Index 1 is "user:3", the third stored entry, because load() skips the broken "user:2" that
    // ids() still lists.
    EXPECT_EQ(created.load()[1].remoteId, std::nullopt); // saving without a library id clears it
    // The time has a seventh decimal to show that the id is cut to whole microseconds.
    const std::string added = created.save(steady("New"), std::nullopt, WorkoutVisibility::private_, std::nullopt,
                                           Date::fromUnix(1700000000.1234567));
    EXPECT_EQ(added, "user:1700000000123456");
    EXPECT_EQ(created.ids().back(), added);
    const auto edits = readJSON<AccountEdits>(*store, LocalUserWorkoutsRepository::editsKey)->edits;
    // One edit for "user:3" and one for the new id; the entries written straight into the store
    // left none.
    EXPECT_EQ(edits.size(), 2u);
}

// A list that does not read is set aside with its ledger (whose edits would otherwise reach the
// account as deletions) and said once; the store goes on empty and the next read is quiet.
TEST_F(LocalWorkoutStoresTest, AnUnreadableStoreIsSetAsideOnceWithItsLedgerAndChangesGoOn)
{
    // The two repositories share no base class, so a function for reading the ids lets one loop
    // test both.
    const struct {
        const char* key;
        const char* editsKey;
        const char* sentence;
        std::function<std::vector<std::string>()> ids;
    } stores[] = {
        {LocalUserWorkoutsRepository::key, LocalUserWorkoutsRepository::editsKey, LocalUserWorkoutsRepository::damagedText,
         [this] { return created.ids(); }},
        {LocalImportedWorkoutsRepository::key, LocalImportedWorkoutsRepository::editsKey,
         LocalImportedWorkoutsRepository::damagedText, [this] { return imported.ids(); }},
    };
    for (const auto& kept : stores) {
        // Three kinds of damage: JSON that breaks off at once, valid JSON that is not an array,
        // and a list cut off in the middle of an entry's text.
        for (const std::string damaged : {"{", "{\"not\":\"a list\"}", "[{\"id\":\"user:1\",\"content\":\"<workout_fi"}) {
            SCOPED_TRACE(std::string(kept.key) + " " + damaged);
            // Clears what an earlier round may have left, so that the exact comparison of notices
            // below sees this round alone.
            StoredDataNoticesInternals::reset(StoredDataNotices::shared());
            store->write(kept.key, damaged);
            // An edit for an entry that can no longer be read, the very case in which a ledger
            // left in place would look like a deletion.
            store->write(kept.editsKey, R"({"edits":{"user:1":{"at":1}},"localOnly":[]})");
            EXPECT_EQ(kept.ids(), std::vector<std::string> {});
            // The damaged text must survive unchanged under its new key, while both original keys
            // end up absent.
            EXPECT_EQ(store->read(DamagedRecord::keyFor(kept.key)), damaged);
            EXPECT_EQ(store->read(kept.key), std::nullopt);
            EXPECT_EQ(store->read(kept.editsKey), std::nullopt);
            EXPECT_TRUE(store->read(DamagedRecord::keyFor(kept.editsKey)));
            EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {kept.sentence});
            // The second read finds no list at all, so it returns nothing and adds no notice.
            EXPECT_EQ(kept.ids(), std::vector<std::string> {});
            EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {});
        }
    }
    // The last round left the key absent, so this save starts a new list with one entry.
    created.save(steady("A"), std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(1));
    EXPECT_EQ(created.load().size(), 1u);
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

TEST_F(LocalWorkoutStoresTest, AMergeKeepsPendingAndLocalOnlyRowsAndTakesTheAccountsForTheRest)
{
    const std::string zwo = ZWOCodec::encode(steady("Local"));
    const std::string theirs = ZWOCodec::encode(steady("Theirs"));
    created.save(steady("Local"), std::string("user:1"), WorkoutVisibility::private_, std::nullopt, Date(1));
    created.save(steady("Local"), std::string("user:2"), WorkoutVisibility::private_, std::nullopt, Date(1));
    created.save(steady("Local"), std::string("user:3"), WorkoutVisibility::private_, std::nullopt, Date(1));
    // Writing a whole ledger replaces the edits noted by the three saves, so "user:3" has no
    // pending edit while "user:1" still has one.
    AccountEdits ledger;
    ledger.account = "anna";
    ledger.edits["user:1"] = {Date(1), false};
    ledger.localOnly.insert("user:4");
    writeJSON(*store, LocalUserWorkoutsRepository::editsKey, ledger);
    created.remove("user:2"); // a pending local delete
    // "user:1" is pending and stays local, "user:2" stays deleted although the account still has
    // it, and "user:5" is new. "user:3" goes, as it has neither a pending edit nor a row in the
    // account. "user:4" is marked local-only but was never stored, so it adds nothing. That leaves
    // two entries.
    created.merge({{"user:1", "created", std::nullopt, theirs, "public", std::nullopt},
                   {"user:2", "created", std::nullopt, theirs, "public", std::nullopt},
                   {"user:5", "created", std::nullopt, theirs, "link", "lib-5"}});
    const auto items = created.load();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, "user:5"); // the account's rows first
    EXPECT_EQ(items[0].remoteId, std::optional<std::string>("lib-5"));
    EXPECT_EQ(items[1].id, "user:1");
    EXPECT_EQ(items[1].workout.name, "Local"); // pending: the local copy wins

    // The row has no filename, so the name must be formed from the id.
    imported.merge({{"imported:9:x", "imported", std::nullopt, theirs, std::nullopt, std::nullopt}});
    EXPECT_EQ(imported.entries().at(0).filename, "imported:9:x.zwo");
}

TEST_F(LocalWorkoutStoresTest, AnImportKeepsTheReadersNameAndNotesTheEdit)
{
    const std::string zwo = ZWOCodec::encode(steady("Over-unders"));
    const std::vector<std::uint8_t> bytes(zwo.begin(), zwo.end());
    // This file sets no watts, so the FTP of 250 is not needed for a conversion and the result
    // carries no note about it.
    const auto result = imported.add("my ride.zwo", bytes, 250, Date::fromUnix(1700000000));
    EXPECT_EQ(result.workout.id, "imported:1700000000000000:my ride.zwo");
    EXPECT_EQ(result.workout.visibility, WorkoutVisibility::private_);
    EXPECT_FALSE(result.note());
    EXPECT_EQ(imported.body(result.workout.id)->at("filename"), "my ride.zwo");
    EXPECT_EQ(readJSON<AccountEdits>(*store, LocalImportedWorkoutsRepository::editsKey)->edits.count(result.workout.id), 1u);
    // The bytes are those of a valid workout, so it is the name ending in .txt that gets the file
    // refused.
    EXPECT_THROW(imported.add("notes.txt", bytes, 250, Date(1)), WorkoutRepositoryError);
}

// What an import or a store says is looked up in the rider's language by its English text.
TEST_F(LocalWorkoutStoresTest, ImportAndStoreMessagesAreInTheRidersLanguage)
{
    // Stands in for a translation: three English texts are replaced and any other key comes back
    // unchanged.
    StringTable::setProvider([](std::string_view key, std::string_view) -> std::string {
        if (key == "The workout could not be imported: ")
            return "Vadbe ni bilo mogoče uvoziti: ";
        if (key == "Your saved created workouts could not be read.")
            return "Ustvarjenih vadb ni bilo mogoče prebrati.";
        // The translation keeps both placeholders in their order, the workout's name for %@ and
        // the FTP for %lld, so "Ramp" and 250 land in the right places.
        if (key == "\u201C%@\u201D sets watts without an FTP, so they were converted at your FTP of %lld W.")
            return "\u201C%@\u201D: vati pri FTP %lld W.";
        return std::string(key);
    });
    EXPECT_EQ(WorkoutRepositoryError::unsupportedFile("x").description(), "Vadbe ni bilo mogoče uvoziti: x");
    EXPECT_EQ(WorkoutRepositoryError::unreadableStore("created workouts").description(),
              "Ustvarjenih vadb ni bilo mogoče prebrati.");
    // Filled by hand, since note() needs just the name and the assumed FTP and no real import.
    WorkoutImportResult result;
    result.workout.workout.name = "Ramp";
    result.assumedFTP = 250;
    EXPECT_EQ(result.note(), std::optional<std::string>("\u201CRamp\u201D: vati pri FTP 250 W."));
    // Removes the provider for the tests that follow. A failed EXPECT does not end a test, so this
    // line is still reached after one.
    StringTable::setProvider({});
}

} // namespace
} // namespace tarvik
