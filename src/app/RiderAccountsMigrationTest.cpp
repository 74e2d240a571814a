/*
 * Checks how a session in the shared space becomes the first registry, how an opened workout file
 * waits for a rider, and how picker tiles get their statistics and accents. The migration tests
 * fill the shared store and keychain, call the static migrate and look at both the returned row
 * and where the session ended up. The tile tests prepare stored rides and a database file, then
 * pass a fixed noon so that weeks and years do not depend on the day of the run. Several tests
 * also check that merely looking creates or changes nothing on disk.
 */
#include "app/RiderAccounts.h"

#include "app/testing/RiderAccountsTestFixture.h"

#include "foundation/StoredDataNotices.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/SQLiteRideHistory.h"

#include <QDateTime>

#include <fstream>

namespace tarvik {
namespace {

using namespace testing_support;

namespace fs = std::filesystem;

class RiderAccountsMigration : public RiderAccountsTest {
protected:
    RiderRegistry migrate(bool movesSession)
    {
        // The lambda holds its own copy of the spaces pointer and forwards to it; a null profile
        // asks for the shared space. The fixed date lets a test check lastActive exactly.
        return RiderAccounts::migrate([spaces = spaces](const RiderProfile* p) { return (*spaces)(p); }, Date(5000),
                                      movesSession);
    }
    void storeLegacySession(const std::string& userID) { sessionOf(userID).save(*spaces->keychain); }
};

TEST_F(RiderAccountsMigration, ALegacyRiderWhoOwnsTheOutboxKeepsTheSharedSpaceAndTheirName)
{
    storeLegacySession("anna");
    spaces->shared->write(VelmoraRideSync::outboxKey, R"({"account":"anna","pending":{},"uploaded":{},"foreign":[]})");
    spaces->shared->write(RiderDetails::key, R"({"firstName":"Anna","lastName":"Berg"})");
    // Moving is allowed here, yet the session stays under the shared key, because a rider who
    // claims the shared data goes on using the shared keychain entry.
    const auto registry = migrate(true);
    ASSERT_EQ(registry.riders.size(), 1u);
    const auto& row = registry.riders.front();
    EXPECT_EQ(row.id, "anna");
    EXPECT_EQ(row.email, "anna@example.com");
    EXPECT_EQ(row.name, "Anna Berg");
    EXPECT_TRUE(row.usesLegacyStorage);
    EXPECT_TRUE(row.signedIn);
    EXPECT_EQ(row.lastActive, Date(5000));
    EXPECT_FALSE(row.pin);
    EXPECT_FALSE(row.tileStats);
    EXPECT_EQ(registry.activeID, "anna");
    EXPECT_TRUE(spaces->keychain->has(VelmoraSession::key));
}

TEST_F(RiderAccountsMigration, ASessionOfAnotherAccountMovesToTheRidersOwnKeychainEntry)
{
    storeLegacySession("ben");
    spaces->shared->write(VelmoraRideSync::outboxKey, R"({"account":"anna","pending":{},"uploaded":{},"foreign":[]})");
    spaces->shared->write(RiderDetails::key, R"({"firstName":"Anna","lastName":"Berg"})");

    // Without permission to move, migrate still decides the row but leaves the keychain alone.
    // Ben's row has no name, since the stored details are Anna's and belong to the outbox account.
    const auto kept = migrate(false);
    EXPECT_FALSE(kept.riders.front().usesLegacyStorage);
    EXPECT_FALSE(kept.riders.front().name);
    EXPECT_TRUE(spaces->keychain->has(VelmoraSession::key));
    EXPECT_FALSE(spaces->keychain->has(spaces->scopedKey("ben", VelmoraSession::key)));

    const auto moved = migrate(true);
    // The returned registry is the same with and without the move; the two runs differ in the
    // keychain alone.
    EXPECT_EQ(moved, kept);
    EXPECT_FALSE(spaces->keychain->has(VelmoraSession::key));
    EXPECT_EQ(spaces->keychain->items.at(spaces->scopedKey("ben", VelmoraSession::key)),
              json::encode(sessionOf("ben").toJson()));
}

TEST_F(RiderAccountsMigration, ASessionThatCannotBeSavedInTheRidersSpaceStaysShared)
{
    storeLegacySession("ben");
    spaces->shared->write(RiderAccounts::profilePulledAccountKey, "anna");
    // The write to ben's own entry fails, so the shared one must stay: removing it would lose his
    // one stored session. The row is returned all the same.
    spaces->keychain->failingWrites.insert(spaces->scopedKey("ben", VelmoraSession::key));
    const auto registry = migrate(true);
    EXPECT_EQ(registry.riders.size(), 1u);
    EXPECT_TRUE(spaces->keychain->has(VelmoraSession::key));
}

TEST_F(RiderAccountsMigration, WithNoOwnerRecordedTheSessionClaimsTheDataAndMissingDetailsGiveAnEmptyName)
{
    storeLegacySession("anna");
    // This fixture writes no owner, so the first session found may claim the data. Missing details
    // then give a name that is present but empty, unlike the unset name of a rider who claims
    // nothing.
    const auto registry = migrate(true);
    EXPECT_TRUE(registry.riders.front().usesLegacyStorage);
    EXPECT_EQ(registry.riders.front().name, "");
}

TEST_F(RiderAccountsMigration, TheLastPulledProfileDecidesWithoutAnOutboxAccount)
{
    storeLegacySession("anna");
    // The outbox exists but names no account, so the pulled profile key decides: "anna" matches
    // the session and claims the space, "ben" does not.
    spaces->shared->write(VelmoraRideSync::outboxKey, R"({"pending":{},"uploaded":{},"foreign":[]})");
    spaces->shared->write(RiderAccounts::profilePulledAccountKey, "anna");
    EXPECT_TRUE(migrate(false).riders.front().usesLegacyStorage);
    spaces->shared->write(RiderAccounts::profilePulledAccountKey, "ben");
    EXPECT_FALSE(migrate(false).riders.front().usesLegacyStorage);

    RiderSpace unreadable;
    unreadable.store = std::make_shared<UnreadableStore>();
    // The store cannot be read, so no owner can be found, and any user may claim the space.
    EXPECT_TRUE(RiderAccounts::mayClaim(unreadable, "anyone"));
}

TEST_F(RiderAccountsMigration, AnUnusableSharedSessionMeansNoRiderAndAKeychainFailureIsPassedOn)
{
    spaces->keychain->items[VelmoraSession::key] = R"({"token":"","userID":"anna","email":""})";
    // An empty token makes the session unusable, just as text that is not JSON does. Neither gives
    // a rider, and the entry is left where it is.
    EXPECT_TRUE(migrate(true).riders.empty());
    spaces->keychain->items[VelmoraSession::key] = "not json";
    EXPECT_TRUE(migrate(true).riders.empty());
    EXPECT_TRUE(spaces->keychain->has(VelmoraSession::key));
    spaces->keychain->failingReads.insert(VelmoraSession::key);
    // Here the keychain itself fails. migrate catches only the sync error, so this one reaches the
    // caller, who must not take it for an empty keychain.
    EXPECT_THROW(migrate(true), SecureStoreError);
}

TEST_F(RiderAccountsMigration, TheFirstLaunchOfAMultiRiderBuildOpensTheMigratedRider)
{
    storeLegacySession("anna");
    // No registry is stored, so building the accounts runs the migration and saves its result.
    // Anna claims the shared data, which is why the last space made is the shared one, with the
    // empty name.
    auto accounts = makeAccounts();
    ASSERT_EQ(storedRegistry()->riders.size(), 1u);
    EXPECT_EQ(accounts->registry().activeID, "anna");
    EXPECT_NE(accounts->model(), nullptr);
    EXPECT_EQ(spaces->made.back(), "");
}

struct FileCase {
    const char* name;
    const char* url;
    bool accepted;
};

// GoogleTest finds this function by argument lookup and uses it in messages, so a failing case is
// shown by its name and not as raw bytes.
void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << c.name;
}

class RiderAccountsWorkoutFile : public RiderAccountsTest, public testing::WithParamInterface<FileCase> {};

TEST_P(RiderAccountsWorkoutFile, KeepsOnlyLocalFilesOfAWorkoutFormat)
{
    auto accounts = makeAccounts();
    const QUrl earlier = QUrl::fromLocalFile(QStringLiteral("/tmp/earlier.erg"));
    // A file is already waiting before each case. A rejected URL must leave it in place, while an
    // accepted one replaces it.
    ASSERT_TRUE(accounts->openWorkoutFile(earlier));
    const QUrl url(QString::fromUtf8(GetParam().url));
    EXPECT_EQ(accounts->openWorkoutFile(url), GetParam().accepted);
    EXPECT_EQ(accounts->openedWorkoutFile(), GetParam().accepted ? url : earlier);
}

// The extension is compared without regard to case and taken after the last dot, so "a.b.mrc"
// passes. A name that is nothing but ".zwo" has no extension, and a web or app address fails
// despite its ending because it is no local file.
INSTANTIATE_TEST_SUITE_P(, RiderAccountsWorkoutFile,
                         testing::Values(FileCase {"Zwo", "file:///home/r/Sweet%20Spot.zwo", true},
                                         FileCase {"CapitalExtension", "file:///home/r/RAMP.ZWO", true},
                                         FileCase {"Mrc", "file:///home/r/a.b.mrc", true},
                                         FileCase {"Fit", "file:///home/r/ride.fit", true},
                                         FileCase {"PlainText", "file:///home/r/notes.txt", false},
                                         FileCase {"NoExtension", "file:///home/r/zwo", false},
                                         FileCase {"OnlyADotName", "file:///home/r/.zwo", false},
                                         FileCase {"WebAddress", "https://example.com/w.zwo", false},
                                         FileCase {"AppLink", "tarvik://event/abc.zwo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RiderAccountsTest, AnOpenedWorkoutFileWaitsForTheNextOpenRider)
{
    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = makeAccounts();
    const QUrl url = QUrl::fromLocalFile(QStringLiteral("/tmp/ramp.zwo"));
    ASSERT_TRUE(accounts->openWorkoutFile(url));
    EXPECT_FALSE(accounts->hasOpenedWorkoutFile());
    // With nobody open the take gives nothing, and it must not clear the file either, or it would
    // be gone before a rider arrives.
    EXPECT_EQ(accounts->takeOpenedWorkoutFile(), std::nullopt);
    EXPECT_EQ(accounts->openedWorkoutFile(), url);

    ASSERT_TRUE(accounts->select("ben", std::nullopt));
    EXPECT_TRUE(accounts->hasOpenedWorkoutFile());
    accounts->requestPicker();
    // Ben's model is still open behind the picker, but a gate hides the file until it is
    // dismissed, since another rider may be chosen.
    EXPECT_FALSE(accounts->hasOpenedWorkoutFile());
    accounts->dismissGate();
    EXPECT_EQ(accounts->takeOpenedWorkoutFile(), url);
    EXPECT_FALSE(accounts->openedWorkoutFile());
    EXPECT_FALSE(accounts->hasOpenedWorkoutFile());
}

class RiderAccountsTiles : public RiderAccountsTest {
protected:
    // Wednesday 12 June 2024 at noon, local time: inside the same week whatever day weeks start on.
    Date noon = Date::fromUnix(static_cast<double>(
                                   QDateTime(QDate(2024, 6, 12), QTime(12, 0)).toMSecsSinceEpoch()) /
                               1000.0);

    RideSummary rideAt(Date start, double minutes, double km)
    {
        RideSummary ride;
        // The ID is the number of rides stored at the time of the call, and the duration is turned
        // from minutes into seconds.
        ride.id = std::to_string(storedRides.size());
        ride.startTime = start;
        ride.duration = minutes * 60;
        ride.distanceKM = km;
        return ride;
    }
    void giveDatabase(const std::string& id)
    {
        fs::create_directories(spaces->root / "Riders" / id);
        // The content does not matter with the fixture's stored rides: rides only asks whether the
        // file exists before it opens the history.
        std::ofstream(spaces->root / "Riders" / id / "velmora_rides.db") << "x";
    }
};

TEST_F(RiderAccountsTiles, TheDefaultsShowThisWeeksTimeAndThisYearsDistance)
{
    // The first ride began at 11:00 the same day, the second 40 days earlier, in early May. The
    // week therefore holds 45 minutes, and the year 20.4 + 10.2 = 30.6 km, shown as 31.
    storedRides = {rideAt(noon.addingSeconds(-3600), 45, 20.4), rideAt(noon.addingSeconds(-40 * 86400), 30, 10.2)};
    giveDatabase("anna");
    auto accounts = makeAccounts();
    const auto stats = accounts->tileStats(riderNamed("anna"), noon);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].stat, (RiderTileStat {RidingSummary::Period::week, RiderTileStat::Metric::time}));
    EXPECT_EQ(stats[0].value, "45 min");
    EXPECT_EQ(stats[1].stat, (RiderTileStat {RidingSummary::Period::year, RiderTileStat::Metric::distance}));
    EXPECT_EQ(stats[1].value, "31 km");
    // Two statistics were asked for, but the history was opened once, because the ride list is
    // read before the loop over them.
    ASSERT_EQ(historyOpened.size(), 1u);
    EXPECT_EQ(historyOpened.front(), spaces->root / "Riders" / "anna" / "velmora_rides.db");
}

TEST_F(RiderAccountsTiles, NoStatisticsWithoutAChoiceRidesOrAReadableHistory)
{
    storedRides = {rideAt(noon.addingSeconds(-3600), 45, 20)};
    auto accounts = makeAccounts();
    RiderProfile anna = riderNamed("anna");

    // No database yet: none is made by looking.
    EXPECT_TRUE(accounts->tileStats(anna, noon).empty());
    EXPECT_FALSE(fs::exists(spaces->root / "Riders" / "anna"));
    EXPECT_TRUE(historyOpened.empty());

    giveDatabase("anna");
    // An empty choice means no statistics, although the rider now has rides. Resetting it brings
    // back the defaults, so the next empty result comes from the failing history.
    anna.tileStats = std::vector<RiderTileStat> {};
    EXPECT_TRUE(accounts->tileStats(anna, noon).empty());
    anna.tileStats.reset();
    historyFails = true;
    EXPECT_TRUE(accounts->tileStats(anna, noon).empty());

    // The shared space has no folder: its history is read at its default place.
    historyFails = false;
    RiderProfile legacy = riderNamed("legacy");
    legacy.usesLegacyStorage = true;
    EXPECT_EQ(accounts->tileStats(legacy, noon).size(), 2u);
    // No path is passed for the shared space, so the check for an existing database is skipped and
    // the reader uses its default place.
    EXPECT_EQ(historyOpened.back(), std::nullopt);
}

TEST_F(RiderAccountsTiles, StatisticsOfOnePeriodShareOneSummary)
{
    storedRides = {rideAt(noon.addingSeconds(-3600), 90, 40)};
    giveDatabase("anna");
    auto accounts = makeAccounts();
    RiderProfile anna = riderNamed("anna");
    // Both statistics use the month, so tileStats makes one summary for them and reads a count and
    // a time from it; 90 minutes become "1 h 30".
    anna.tileStats = std::vector<RiderTileStat> {{RidingSummary::Period::month, RiderTileStat::Metric::rides},
                                                 {RidingSummary::Period::month, RiderTileStat::Metric::time}};
    const auto stats = accounts->tileStats(anna, noon);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].value, "1 rides");
    EXPECT_EQ(stats[1].value, "1 h 30");
}

// The picker only looks at another rider's history: a history emptied beside a ride file (which
// the rider's own open rebuilds and tells of) is not rebuilt, told of or changed by a tile.
TEST_F(RiderAccountsTiles, ATileLeavesAnotherRidersHistoryAsItIs)
{
    realHistories = true;
    const auto folder = spaces->root / "Riders" / "anna";
    fs::create_directories(folder);
    {
        // The temporary is destroyed at the end of this statement, which leaves an empty database
        // behind before the recorder puts a ride file beside it.
        SQLiteRideHistory(folder / "velmora_rides.db", folder);
    }
    RideRecorder recorder(folder);
    // The start is in milliseconds and equals 1,700,000,000 seconds; the five records follow at
    // one to five seconds after it.
    recorder.begin("kept", 1'700'000'000'000, RideFileFacts {"Tempo", false, 250, std::nullopt, std::nullopt, false});
    for (int i = 0; i < 5; ++i) {
        RideRecord r;
        r.timestamp = Date::fromUnix(1'700'000'000.0 + i + 1);
        r.elapsed = i + 1;
        r.sample.powerWatts = 200;
        recorder.append(r);
    }
    recorder.finalize();
    // Empties the shared list of notices, so that whatever is found in it later was added by the
    // tile.
    StoredDataNotices::shared().take();
    auto accounts = makeAccounts();
    RiderProfile anna = riderNamed("anna");
    anna.tileStats = std::vector<RiderTileStat> {{RidingSummary::Period::year, RiderTileStat::Metric::rides}};
    const auto stats = accounts->tileStats(anna, noon);
    EXPECT_TRUE(stats.empty() || stats.front().value == "0 rides");
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());
    // Opened for reading, the history still lists no ride, which shows that the tile did not
    // rebuild it from the ride file.
    EXPECT_TRUE(SQLiteRideHistory::openToRead(folder / "velmora_rides.db", folder).listSummaries().empty());
    // A rider who never rode has no history made by looking.
    EXPECT_TRUE(accounts->tileStats(riderNamed("ben"), noon).empty());
    EXPECT_FALSE(fs::exists(spaces->root / "Riders" / "ben" / "velmora_rides.db"));
}

TEST_F(RiderAccountsTest, AccentsFollowTheRegistryOrder)
{
    storeRegistry({riderNamed("anna"), riderNamed("ben"), riderNamed("carla")});
    auto accounts = makeAccounts();
    // Carla gets her accent from her place in the registry. Dora and emil are not in it, so theirs
    // come from their IDs alone, and dora's may equal carla's.
    EXPECT_EQ(accounts->accent("carla"), RiderAccent::blue);
    EXPECT_EQ(accounts->accent("dora"), RiderAccent::blue);
    EXPECT_EQ(accounts->accent("emil"), RiderAccent::green);
}

} // namespace
} // namespace tarvik
