// The history rebuilt from the ride files, and the ride files' facts kept in step with the rows.

#include "ride/recording/testing/SQLiteRideHistoryFixture.h"

#include "ride/recording/RidePersistenceError.h"
#include "foundation/StoredDataNotices.h"
#include "testing/MissingTool.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using SQLiteRideHistoryTest = testing_support::SQLiteRideHistoryFixture;
using testing_support::haveSqliteTool;
using testing_support::sqliteTool;

// Exercises the damage branch of the rebuild with a mixed folder: two rides without facts, one
// ride with no records, two files that do not parse, and one whose name does not fit a ride file.
TEST_F(SQLiteRideHistoryTest, ADamagedHistoryIsRebuiltFromTheRideFiles)
{
    // The notices object is shared by the whole process, so a notice left by an earlier test would
    // otherwise turn up in the take() below.
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    writeRideFile("a", 60, 1'700'000'000'000);
    writeRideFile("simulation-b", 30, 1'700'100'000'000);
    // With no records this file is skipped before a row is made, and it counts neither as rebuilt
    // nor as unreadable. That is why two rides and two unreadable files are expected from five
    // "ride_" files.
    writeRideFile("empty", 0);
    std::ofstream(folder / "ride_bad-1.dat", std::ios::binary) << std::string(40, '\x11');
    std::ofstream(folder / "ride_bad-2.dat", std::ios::binary) << "VRD";
    // rideFiles() passes this one over because its name lacks the "ride_" prefix, so it adds
    // nothing to the unreadable count.
    std::ofstream(folder / "notes.dat") << "not a ride file";
    // 5000 letters are no SQLite database, so the open sets the file aside and goes on with a
    // damage record, which makes the rebuild run whatever the new table holds.
    std::ofstream(db, std::ios::binary) << std::string(5000, 'z');
    SQLiteRideHistory history(db, folder);
    const auto rides = history.listSummaries();
    ASSERT_EQ(rides.size(), 2u);
    EXPECT_EQ(rides[0].id, "simulation-b");
    // Without facts the simulation mark comes from the id alone: "simulation-b" starts with
    // "simulation-", "a" does not.
    EXPECT_TRUE(rides[0].isSimulation);
    EXPECT_EQ(rides[0].duration, 30);
    EXPECT_EQ(rides[1].id, "a");
    EXPECT_EQ(rides[1].name, "Ride");
    EXPECT_EQ(rides[1].averagePowerWatts, 200);
    EXPECT_FALSE(rides[1].isSimulation);
    // Neither file carries facts, so the rebuild cannot vouch for them and both rides wait for the
    // rider.
    EXPECT_EQ(history.pendingReviewIDs(), (std::set<std::string> {"a", "simulation-b"}));
    EXPECT_EQ(history.ride("a")->records.size(), 60u);
    EXPECT_EQ(StoredDataNotices::shared().take(),
              std::vector<std::string> {"Your ride history could not be read, so it was rebuilt from your ride files; 2 of them could not be read and were left as they are."});
    EXPECT_TRUE(fs::exists(folder / "ride_bad-1.dat"));
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

// Records seven rides through the history and the recorder, destroys the database, and compares
// what the ride files give back with what the rows said before.
TEST_F(SQLiteRideHistoryTest, ARebuiltHistoryHoldsEveryRideAsItWas)
{
    enum class Then { keep,
                      review,
                      markReal,
                      giveUp };
    struct Case {
        const char* id;
        const char* name;
        bool simulation;
        std::optional<std::string> route;
        std::optional<std::string> workout;
        int ftp;
        Then then;
    };
    const Case cases[] = {
        {"ride-1-sim", "Free ride", true, "ostrel-crit-drovna", std::nullopt, 225, Then::keep},
        {"ride-2-real", "Sweet spot 3x12", false, "harbour", "w-sweet-spot", 250, Then::keep},
        {"ride-3-plain", "Free ride", false, std::nullopt, std::nullopt, 240, Then::keep},
        {"ride-4-workout", "Over-unders", false, std::nullopt, "w-over-unders", 260, Then::keep},
        {"ride-5-review", "Free ride", false, "harbour", std::nullopt, 250, Then::review},
        {"ride-6-marked", "Free ride", true, "harbour", std::nullopt, 250, Then::markReal},
        {"ride-7-given-up", "Tempo", false, std::nullopt, "w-tempo", 250, Then::giveUp},
    };
    std::vector<RideSummary> before;
    std::set<std::string> reviewBefore, simulationsBefore;
    {
        SQLiteRideHistory history(db, folder);
        RideRecorder recorder(folder);
        std::int64_t start = 1'700'000'000'000;
        for (const auto& c : cases) {
            // A day is added before use, so the rides start on different days and their order in
            // the list is settled. The first starts at 1'700'086'400'000.
            start += 86'400'000;
            RecordingRide row;
            row.id = c.id;
            row.name = c.name;
            row.startMilliseconds = start;
            row.ftp = c.ftp;
            // The path has to name the very file the recorder writes, "ride_" + id + ".dat" in
            // this folder. Later changes of the row find the file through it, and a rebuild cuts
            // the id back out of that name.
            row.dataPath = (folder / ("ride_" + std::string(c.id) + ".dat")).string();
            row.routeID = c.route;
            row.workoutID = c.workout;
            row.isSimulation = c.simulation;
            history.startRecording(row);
            // The facts known at the start go into the file here. What happens to the ride
            // afterwards reaches the file through the history's own calls below.
            recorder.begin(c.id, start, RideFileFacts {c.name, c.simulation, c.ftp, c.route, c.workout});
            std::vector<RideRecord> records;
            for (int i = 0; i < 90; ++i) {
                RideRecord r;
                r.timestamp = Date::fromUnix(static_cast<double>(start) / 1000 + i + 1);
                r.elapsed = i + 1;
                // Power climbs from 150 to 295 W in steps of 5 and starts over after 30 s, three
                // times in 90 s, so the summaries compared later rest on varying power.
                r.sample.powerWatts = 150 + (i % 30) * 5;
                r.sample.heartRateBPM = 130;
                recorder.append(r);
                records.push_back(r);
            }
            recorder.finalize();
            // A ride given up is not finalized and gets no review decision; the continue keeps it
            // out of both calls below.
            if (c.then == Then::giveUp) {
                history.markInterrupted(c.id);
                continue;
            }
            history.finalizeRecording(c.id, RideSummary::fromRecords(c.id, c.name, records, c.ftp));
            // Finalizing leaves a ride waiting for review, so the other rides have to be kept
            // explicitly, while "ride-5-review" stays as finalizing left it.
            if (c.then != Then::review)
                history.setPendingReview(c.id, false);
            // This ride began as a simulation, so the file's starting facts say so too. The
            // rebuild gives it back as real only if this change reached the file.
            if (c.then == Then::markReal)
                history.markReal(c.id);
        }
        // Taken while the original rows still exist; these three values are the yardstick for the
        // rebuilt history. The block then closes the connection before the database file is
        // overwritten.
        before = history.listSummaries();
        reviewBefore = history.pendingReviewIDs();
        simulationsBefore = history.simulationIDs();
    }
    // Seven rides were recorded and the one given up is not listed.
    ASSERT_EQ(before.size(), 6u);
    // Makes sure the comparison below covers a computed value: two summaries that both lacked it
    // would also compare equal.
    ASSERT_TRUE(before.back().tss.has_value());
    writeRideFile("ride-0-old", 60, 1'600'000'000'000); // a file of before the facts
    {
        auto old = RideRecorder::read(folder / "ride_ride-0-old.dat");
        // The default/legacy case needs a file that reads but has no facts; with facts in it the
        // checks on this ride would test something else.
        ASSERT_FALSE(old.facts);
    }

    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    SQLiteRideHistory rebuilt(db, folder);
    auto after = rebuilt.listSummaries();
    ASSERT_EQ(after.size(), 7u);
    // The list runs from newest to oldest and this ride starts at 1'600'000'000'000, before the
    // others, so it is last. It is taken off because the earlier history did not know it.
    const RideSummary old = after.back();
    after.pop_back();
    EXPECT_EQ(after, before);
    // The comparison of the whole lists does not say which ride differs; this pass names it.
    for (std::size_t i = 0; i < std::min(after.size(), before.size()); ++i)
        EXPECT_EQ(after[i], before[i]) << before[i].id;
    // The file without facts is the one expected addition to the waiting rides, since nothing in
    // it tells whether the rider had kept it.
    reviewBefore.insert("ride-0-old");
    EXPECT_EQ(rebuilt.pendingReviewIDs(), reviewBefore);
    EXPECT_EQ(rebuilt.simulationIDs(), simulationsBefore);
    EXPECT_FALSE(rebuilt.summary("ride-7-given-up")) << "a ride given up is not listed";
    // "ride-6-marked" must be gone from this set, which shows that marking it real was recorded
    // before the snapshot.
    EXPECT_EQ(simulationsBefore, std::set<std::string> {"ride-1-sim"});
    EXPECT_EQ(old.id, "ride-0-old");
    EXPECT_EQ(old.name, "Ride");
    EXPECT_FALSE(old.isSimulation);
    EXPECT_EQ(old.duration, 60);

    // A second rebuild holds them the same: the rebuild wrote nothing the files did not say.
    const auto first = rebuilt.listSummaries();
    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    // The rebuilt history is destroyed in turn. Had the first rebuild changed a ride file, for
    // example by writing the default name or the review mark as facts, this second result could
    // differ.
    SQLiteRideHistory again(db, folder);
    EXPECT_EQ(again.listSummaries(), first);
    EXPECT_EQ(again.pendingReviewIDs(), reviewBefore);
}

// Covers the branch without damage: a missing database opens as a new, empty one, and the ride
// files beside it are what starts the rebuild.
TEST_F(SQLiteRideHistoryTest, ADeletedHistoryIsRebuiltFromTheRideFiles)
{
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    {
        // No rides and no ride files is what a new rider has, so the rebuild returns early and
        // posts nothing.
        SQLiteRideHistory fresh(db, folder);
        EXPECT_TRUE(fresh.listSummaries().empty());
    }
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());

    // The two devices differ in type and in whether a disconnect count is set (1 and none), so the
    // comparison below also covers an absent count surviving the trip through file and row.
    auto withDevices = kept("Tempo", 250, "harbour", "w-tempo");
    withDevices.devices = std::vector<RideDevice> {{"C7:11:20:4A:9B:01", DeviceType::trainer, "wahoo", "ftms", "ble", true, 1, "KICKR CORE 5A21", std::nullopt},
                                                   {"E2:40:11:07:3C:5D", DeviceType::heartRate, "polar", "hrs", "ble", true, std::nullopt, "Polar H10", std::nullopt}};
    writeRideFile("ride-a", 30, 1'700'000'000'000, withDevices);
    writeRideFile("ride-b", 30, 1'700'100'000'000, kept("Tempo", 250, "harbour", "w-tempo"));
    // The rollback journal goes along with the database so that none is left beside the new one.
    // Removing a path that does not exist is no error for fs::remove.
    for (const char* gone : {"", "-journal"})
        fs::remove(db.string() + gone);

    SQLiteRideHistory rebuilt(db, folder);
    const auto rides = rebuilt.listSummaries();
    ASSERT_EQ(rides.size(), 2u);
    EXPECT_EQ(rides[0].id, "ride-b");
    EXPECT_EQ(rides[0].name, "Tempo");
    EXPECT_EQ(rides[0].ftp, 250);
    EXPECT_TRUE(rides[0].tss);
    // These files do have facts, and the facts say the rides were kept, so nothing waits for
    // review.
    EXPECT_TRUE(rebuilt.pendingReviewIDs().empty());
    EXPECT_EQ(rebuilt.summary("ride-a")->devices, withDevices.devices) << "the devices its upload names";
    EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {SQLiteRideHistory::missingHistoryText});

    // One of the two rides remains, so the next open finds a row and returns before it looks at
    // the ride files; the deleted ride has no way back.
    rebuilt.deleteRide("ride-b");
    SQLiteRideHistory again(db, folder);
    EXPECT_EQ(again.listSummaries().size(), 1u);
    EXPECT_TRUE(StoredDataNotices::shared().take().empty()) << "a history that holds a ride is not rebuilt";
}

TEST_F(SQLiteRideHistoryTest, ARideTheRebuildCannotVouchForWaitsForReview)
{
    const RideFileFacts keptFacts = kept("Kept", 250);
    auto rideFile = [&](const std::string& id, std::int64_t start, const RideFileFacts& facts) { return writeRideFile(id, 20, start, facts); };
    rideFile("kept", 1'700'000'000'000, keptFacts);
    // Both slots torn: the first written at the start, the second by a later change.
    const auto torn = rideFile("torn", 1'700'100'000'000, keptFacts);
    // A second write of the same facts fills the other slot. With only one slot written, damaging
    // both places would not show that the reader had tried two sets of facts.
    RideRecorder::writeFacts(torn, keptFacts);
    {
        // Opening for both input and output changes bytes in place; an output stream alone would
        // empty the file first.
        std::fstream f(torn, std::ios::in | std::ios::out | std::ios::binary);
        for (std::int64_t slot : {0, 1}) {
            // Slots lie one after the other behind the header, so slot 0 is hit at headerSize + 20
            // and slot 1 one slot size further on. The rows behind them stay as they were.
            f.seekp(RideRecorder::headerSize + slot * RideRecorder::factsSlotSize(RideRecorder::currentVersion) + 20);
            f.put('\x5A');
        }
    }
    // The damage must cost the facts but not the file: read() still succeeds, so the ride is
    // rebuilt with defaults and is not counted as unreadable.
    ASSERT_FALSE(RideRecorder::read(torn).facts);
    RideFileFacts givenUp = keptFacts;
    // The facts are otherwise those of a kept ride, so this mark alone has to keep the ride out of
    // the list and out of the review set.
    givenUp.interrupted = true;
    rideFile("given-up", 1'700'200'000'000, givenUp);
    RideFileFacts odd = keptFacts;
    // A negative value is left out, and leaving something out withdraws the trust in the facts.
    // The ride therefore comes back without an ftp and waits, though its other facts say it was
    // kept.
    odd.ftp = -5;
    rideFile("odd", 1'700'300'000'000, odd);
    writeRideFile("old", 20, 1'700'400'000'000);
    {
        // The same rows in a version 4 file, which has no facts.
        auto bytes = RideRecorder::head(1'700'400'000'000, std::nullopt);
        std::ifstream in(folder / "ride_old.dat", std::ios::binary);
        std::vector<char> all {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The first 16 bytes stay, the version byte becomes 4, and the rows are joined on
        // directly, which cuts out the fact slots between them. The whole file is already in
        // memory, so it can be truncated and rewritten.
        std::vector<char> v4(all.begin(), all.begin() + 16);
        v4[4] = 4;
        v4.insert(v4.end(), all.begin() + RideRecorder::rowsStart(RideRecorder::currentVersion), all.end());
        std::ofstream(folder / "ride_old.dat", std::ios::binary | std::ios::trunc).write(v4.data(), static_cast<std::streamsize>(v4.size()));
    }
    // Checks that the hand-made file is taken for a version 4 file; otherwise "old" might pass
    // below merely as another file with damaged facts.
    ASSERT_EQ(RideRecorder::read(folder / "ride_old.dat").version, 4);

    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    SQLiteRideHistory rebuilt(db, folder);
    std::set<std::string> listed;
    for (const auto& ride : rebuilt.listSummaries()) listed.insert(ride.id);
    EXPECT_EQ(listed, (std::set<std::string> {"kept", "torn", "odd", "old"}));
    // Three different reasons lead to the same wait: both slots damaged, a value left out, and a
    // version without facts. "given-up" is absent because an interrupted ride is not put up for
    // review.
    EXPECT_EQ(rebuilt.pendingReviewIDs(), (std::set<std::string> {"torn", "odd", "old"}));
    EXPECT_FALSE(rebuilt.summary("given-up")) << "given up, never complete";
    EXPECT_FALSE(rebuilt.summary("odd")->ftp);
    // The name "Kept" was written into both slots and lost with them, so the default name takes
    // its place.
    EXPECT_EQ(rebuilt.summary("torn")->name, "Ride");
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

// Feeds in facts with one odd value at a time and checks that this value is dropped, the others
// survive, and the ride waits for review.
TEST_F(SQLiteRideHistoryTest, ARebuildLeavesOutFactsTheAppNeverWrites)
{
    // Holds the facts written and what the summary should show afterwards. Devices default to
    // none, which for the device cases means that the list was dropped.
    struct Case {
        const char* id;
        RideFileFacts facts;
        std::string name;
        std::optional<int> ftp;
        std::optional<std::string> route;
        std::optional<std::string> workout;
        std::optional<std::vector<RideDevice>> devices = std::nullopt; // as stored
    };
    // A call through a function pointer has no default arguments, which is why the cases spell out
    // route and workout even when both are absent.
    const auto facts = &SQLiteRideHistoryTest::kept;
    const RideDevice kickr {"C7:11:20:4A:9B:01", DeviceType::trainer, "wahoo", "ftms", "ble", true, 1, "KICKR CORE",
                            std::map<std::string, std::string> {{"serial", "A21"}}};
    // Puts an unchanged device before the altered one. The cases expect no devices at all, so a
    // single odd entry costs the whole list and not just itself.
    const auto riddenWith = [&](auto change) {
        RideDevice device = kickr;
        change(device);
        RideFileFacts f = kept("A", 250);
        f.devices = std::vector<RideDevice> {kickr, device};
        return f;
    };
    RideFileFacts plainDevices = kept("A", 250);
    plainDevices.devices = std::vector<RideDevice> {kickr};
    // Strings with an embedded NUL are built with their length, since a plain literal would stop
    // there: "Tempo", the NUL and "x" make 7. Expected values show that limits are per field:
    // "ftp-high" loses its ftp but keeps the name "A", while "escape" falls back to "Ride" and
    // keeps 250. Invisible characters matter only when nothing visible stands beside them.
    const std::vector<Case> cases {
        {"devices", plainDevices, "A", 250, std::nullopt, std::nullopt, plainDevices.devices},
        {"device-name-escape", riddenWith([](RideDevice& d) { d.name = "KICKR\x1B[2J"; }), "A", 250, std::nullopt, std::nullopt},
        {"device-id-crlf", riddenWith([](RideDevice& d) { d.localID = "C7\r\nInjected"; }), "A", 250, std::nullopt, std::nullopt},
        {"device-family-nul", riddenWith([](RideDevice& d) { d.family = std::string("wa\0hoo", 6); }), "A", 250, std::nullopt, std::nullopt},
        {"device-info-override", riddenWith([](RideDevice& d) { (*d.info)["serial"] = "A21 \u202Eexe"; }), "A", 250, std::nullopt, std::nullopt},
        {"device-info-key-tab", riddenWith([](RideDevice& d) { d.info = std::map<std::string, std::string> {{"se\trial", "A21"}}; }), "A", 250, std::nullopt, std::nullopt},
        {"device-long-protocol", riddenWith([](RideDevice& d) { d.protocolName = std::string(300, 'f'); }), "A", 250, std::nullopt, std::nullopt},
        {"device-negative-drops", riddenWith([](RideDevice& d) { d.disconnects = -1; }), "A", 250, std::nullopt, std::nullopt},
        {"plain", facts("Sweet spot", 250, "harbour-loop_2.v3", "w-1"), "Sweet spot", 250, "harbour-loop_2.v3", "w-1"},
        {"ftp-low", facts("A", -5, std::nullopt, std::nullopt), "A", std::nullopt, std::nullopt, std::nullopt},
        {"ftp-high", facts("A", 2'147'483'647, std::nullopt, std::nullopt), "A", std::nullopt, std::nullopt, std::nullopt},
        {"ftp-edge", facts("A", 700, std::nullopt, std::nullopt), "A", 700, std::nullopt, std::nullopt},
        {"nul", facts(std::string("Tempo\0x", 7), 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"escape", facts("Tempo\x1B[2J", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"crlf", facts("Tempo\r\nInjected", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"override", facts("Tempo \u202Egnp.exe", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"accents", facts("Sortie du matin \u00E9t\u00E9 \U0001F6B4", 250, std::nullopt, std::nullopt), "Sortie du matin \u00E9t\u00E9 \U0001F6B4", 250, std::nullopt, std::nullopt},
        {"zero-width", facts("\u200B\u200B", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"hangul-filler", facts("\u3164", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"annotations", facts("\uFFF9\uFFFA\uFFFB", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"tags", facts("\U000E0041\U000E0042\U000E007F", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"blanks-and-joiners", facts(" \u00A0\u2060\uFEFF\u200D ", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"visible-beside-invisible", facts("\u200BTempo\u200B", 250, std::nullopt, std::nullopt), "\u200BTempo\u200B", 250, std::nullopt, std::nullopt},
        {"braille-blank", facts("\u2800\u2800", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"lone-combining-mark", facts("\u0301", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"object-replacement", facts("\uFFFC", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"private-use", facts("\uE000\U000F0000", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"unassigned", facts("\u0378\U0003FFFD", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"accent-on-a-letter", facts("Cafe\u0301 \u4E00", 250, std::nullopt, std::nullopt), "Cafe\u0301 \u4E00", 250, std::nullopt, std::nullopt},
        {"traversal", facts("A", 250, "../../../../etc/passwd", std::nullopt), "A", 250, std::nullopt, std::nullopt},
        {"dot-course", facts("A", 250, ".hidden", std::nullopt), "A", 250, std::nullopt, std::nullopt},
        {"slash-course", facts("A", 250, "a/b", std::nullopt), "A", 250, std::nullopt, std::nullopt},
        {"workout-line", facts("A", 250, std::nullopt, "w\n1"), "A", 250, std::nullopt, std::nullopt},
    };
    std::int64_t start = 1'700'000'000'000;
    // The start moves on by a day inside the call, so no two rides share a start time.
    for (const auto& c : cases)
        writeRideFile(c.id, 10, start += 86'400'000, c.facts);
    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    SQLiteRideHistory rebuilt(db, folder);
    const auto reviewing = rebuilt.pendingReviewIDs();
    for (const auto& c : cases) {
        const auto summary = rebuilt.summary(c.id);
        // Stops here when a ride is absent, because the lines below dereference the summary.
        ASSERT_TRUE(summary) << c.id;
        EXPECT_EQ(summary->name, c.name) << c.id;
        EXPECT_EQ(summary->ftp, c.ftp) << c.id;
        // The score is worked out from the ftp, so a ride whose ftp was dropped must not show one
        // either.
        EXPECT_EQ(summary->tss.has_value(), c.ftp.has_value()) << c.id;
        EXPECT_EQ(summary->routeID, c.route) << c.id;
        EXPECT_EQ(summary->workoutID, c.workout) << c.id;
        EXPECT_EQ(summary->devices, c.devices) << c.id;
        const std::set<std::string> clean {"plain", "ftp-edge", "accents", "devices", "visible-beside-invisible", "accent-on-a-letter"};
        // Holds in both directions: a ride with nothing left out must not wait, and one that lost
        // a single field must. "slash-course" keeps its name and ftp 250 and still waits.
        EXPECT_EQ(reviewing.contains(c.id), !clean.contains(c.id)) << c.id;
    }
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());

    // More devices than a ride links are no list the app wrote (a slot could not hold them).
    RideFileFacts crowded = kept("A", 250);
    // Exactly the maximum is accepted. The call also edits the facts it is made on, so this check
    // comes before one more device is added.
    crowded.devices = std::vector<RideDevice>(RideFileFacts::maxDevices, kickr);
    EXPECT_FALSE(crowded.leaveOutWhatTheAppWouldNotWrite());
    crowded.devices->push_back(kickr);
    EXPECT_TRUE(crowded.leaveOutWhatTheAppWouldNotWrite());
    // The list goes as a whole; it is not cut back to the permitted length.
    EXPECT_FALSE(crowded.devices);
}

TEST_F(SQLiteRideHistoryTest, RowAndRideFileAgreeAfterAKillBetweenTheirWrites)
{
    {
        SQLiteRideHistory history(db, folder);
        for (const char* id : {"sim", "review", "give-up"}) {
            auto row = recording(id);
            // One side is a std::string so that the characters are compared; two char pointers
            // would compare addresses.
            row.isSimulation = id == std::string("sim");
            row.dataVersion = RideRecorder::currentVersion;
            history.startRecording(row);
            writeRideFile(id, 2, row.startMilliseconds, RideFileFacts {row.name, row.isSimulation, row.ftp, row.routeID, std::nullopt});
            // Two rides are finalized and so wait for review, while "give-up" is left as started,
            // ready to be interrupted by the statement below.
            if (id != std::string("give-up"))
                history.finalizeRecording(id, RideSummary {});
        }
    }
    if (!haveSqliteTool())
        TARVIK_SKIP_WITHOUT_TOOL("sqlite3 command-line tool not installed");
    // What a kill after each row's change and before its file's leaves behind.
    sqliteTool(db, "UPDATE rides SET simulation=0,factsPending=1 WHERE id='sim';"
                   "UPDATE rides SET pendingReview=0,factsPending=1 WHERE id='review';"
                   "UPDATE rides SET status='interrupted',pendingReview=0,factsPending=1 WHERE id='give-up';");
    // Confirms that the file still holds the old fact. Without this difference the open below
    // would have nothing to mend and the test would prove nothing.
    ASSERT_TRUE(RideRecorder::read(folder / "ride_sim.dat").facts->isSimulation);
    {
        // Opening is the whole step: it finds the three marked rows and writes their facts. The
        // object is gone at once, so the files and the database are then read with no connection
        // open.
        SQLiteRideHistory reopened(db, folder);
    }
    const auto sim = RideRecorder::read(folder / "ride_sim.dat").facts;
    const auto review = RideRecorder::read(folder / "ride_review.dat").facts;
    const auto givenUp = RideRecorder::read(folder / "ride_give-up.dat").facts;
    ASSERT_TRUE(sim && review && givenUp);
    EXPECT_FALSE(sim->isSimulation);
    EXPECT_FALSE(review->pendingReview);
    EXPECT_TRUE(givenUp->interrupted);
    // The marks are cleared once the facts are in the files; the newline belongs to the tool's
    // output.
    EXPECT_EQ(sqliteTool(db, "SELECT count(*) FROM rides WHERE factsPending=1;"), "0\n");

    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    // Destroying the rows leaves the files as the one source, which shows that the mended facts
    // alone carry the rider's decisions.
    SQLiteRideHistory rebuilt(db, folder);
    EXPECT_TRUE(rebuilt.simulationIDs().empty());
    EXPECT_EQ(rebuilt.pendingReviewIDs(), std::set<std::string> {"sim"}) << "only the ride never kept waits";
    EXPECT_FALSE(rebuilt.summary("give-up"));
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

TEST_F(SQLiteRideHistoryTest, DeviceUpdatesReachTheRideFile)
{
    SQLiteRideHistory history(db, folder);
    auto row = recording("r");
    history.startRecording(row);
    // The file has to exist before the update, because facts are written only into a ride file
    // found at the row's stored path.
    const auto url = writeRideFile("r", 2, row.startMilliseconds, RideFileFacts {row.name, false, row.ftp, row.routeID, std::nullopt});
    const std::vector<RideDevice> devices {{"kickr", DeviceType::trainer, "wahoo", "ftms", "ble", true, 0, "KICKR", std::nullopt}};
    history.updateDevices("r", devices);
    EXPECT_EQ(RideRecorder::read(url).facts->devices, devices);
    history.finalizeRecording("r", RideSummary {});
    // An empty list for a finished ride does not wipe what is known: the file still names the
    // device. Finalizing with a summary that has no devices did not remove it either.
    history.updateDevices("r", {});
    EXPECT_EQ(RideRecorder::read(url).facts->devices, devices);
}

TEST_F(SQLiteRideHistoryTest, ADamagedFileIsSetAsideOnceAndANewHistoryStarts)
{
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    // The folder holds no ride files, so this shows that damage is reported even when there is
    // nothing to rebuild.
    std::ofstream(db) << std::string(4096, 'z');
    {
        SQLiteRideHistory history(db, folder);
        EXPECT_TRUE(history.listSummaries().empty());
    }
    EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {SQLiteRideHistory::damagedHistoryText});
    int copies = 0;
    // Each comparison adds 0 or 1, giving the number of entries named like the database plus
    // ".damaged-". More than one would mean that a single damage was set aside repeatedly.
    for (const auto& entry : fs::directory_iterator(db.parent_path()))
        copies += entry.path().filename().string().starts_with(db.filename().string() + ".damaged-");
    EXPECT_EQ(copies, 1);
    // The new history is a valid database, empty and without ride files beside it, so this open
    // neither sets anything aside nor posts a notice.
    SQLiteRideHistory again(db, folder);
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());
}

// An empty history whose only ride file does not read is rebuilt at every open (there is nothing
// else to show), but the rider is told of that file once.
TEST_F(SQLiteRideHistoryTest, AnEmptyHistoryOverAnUnreadableRideFileSaysSoOnce)
{
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    std::ofstream(folder / "ride_garbage.dat", std::ios::binary) << std::string(300, 'g');
    {
        // Nothing is rebuilt, but the file's name is not yet in unreadableRideFiles, so it counts
        // as news: the notice is posted and the name stored.
        SQLiteRideHistory first(db, folder);
        EXPECT_TRUE(first.listSummaries().empty());
    }
    EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {SQLiteRideHistory::missingHistoryUnreadableOneText});
    {
        // The rebuild runs again and fails on the same file. Its name is now among those told, and
        // with no ride rebuilt there is no news.
        SQLiteRideHistory second(db, folder);
        EXPECT_TRUE(second.listSummaries().empty());
    }
    EXPECT_TRUE(StoredDataNotices::shared().take().empty()) << "told once";

    // A ride that comes back later is said again.
    writeRideFile("ride-a", 10, 1'700'000'000'000, kept("Tempo", 250));
    // One rebuilt ride is news in itself. The garbage file is still counted, so the notice
    // mentions it again although its name was stored before.
    SQLiteRideHistory third(db, folder);
    EXPECT_EQ(third.listSummaries().size(), 1u);
    EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {SQLiteRideHistory::missingHistoryUnreadableOneText});
}

// A deletion stopped between any two of its writes (the row marked with its samples gone, the
// ride file removed, the row removed) never brings the ride back: the next open lists nothing,
// finishes removing the file and the row, rebuilds nothing and says nothing.
TEST_F(SQLiteRideHistoryTest, ADeletionKilledBetweenAnyTwoWritesBringsNoRideBack)
{
    for (int stop : {1, 2}) {
        StoredDataNoticesInternals::reset(StoredDataNotices::shared());
        fs::remove_all(folder);
        fs::create_directories(folder);
        const auto url = writeRideFile("r", 10, 1'700'000'000'000, kept("Tempo", 250));
        {
            SQLiteRideHistory history(db, folder);
            // The ride comes from a rebuild, not from a recording, which gives it both a row and a
            // file with few steps.
            ASSERT_EQ(history.listSummaries().size(), 1u);
            // Takes away the notice of that rebuild, so the check at the end sees only what the
            // deletion caused.
            StoredDataNotices::shared().take();
            // Gives the ride a review mark that the half-finished deletion must hide. It comes
            // before the hook is set, since this change calls the same hook and would use up a
            // stop.
            history.setPendingReview("r", true);
            int writes = 0;
            // The exception stands in for the kill: it leaves deleteRide at the chosen call, and
            // the writes made up to then remain.
            history.betweenRowAndFile = [&](const std::string&) {
                if (++writes == stop)
                    throw std::runtime_error("killed");
            };
            EXPECT_THROW(history.deleteRide("r"), std::runtime_error) << stop;
            // Even at the first stop, with the file still there, the same connection no longer
            // lists the ride.
            EXPECT_TRUE(history.listSummaries().empty()) << stop;
            EXPECT_TRUE(history.pendingReviewIDs().empty()) << stop;
        }
        // The first stop lies before the file's removal and the second after it, so the file
        // survives only when stop is 1.
        EXPECT_EQ(fs::exists(url), stop == 1) << stop;
        {
            // Finishing the deletion must come before the search for ride files; otherwise the
            // file left by the first stop would look like a ride of a lost history and be rebuilt.
            SQLiteRideHistory reopened(db, folder);
            EXPECT_TRUE(reopened.listSummaries().empty()) << stop;
            EXPECT_FALSE(reopened.ride("r")) << stop;
            EXPECT_TRUE(reopened.pendingReviewIDs().empty()) << stop;
            EXPECT_FALSE(fs::exists(url)) << stop;
        }
        SQLiteRideHistory last(db, folder);
        EXPECT_TRUE(last.listSummaries().empty()) << stop;
        EXPECT_TRUE(StoredDataNotices::shared().take().empty()) << stop;
    }
}

// A ride file longer than any ride (a sparse one of 252 MB) is one that could not be read: the
// rebuild says so once and leaves it as it is.
TEST_F(SQLiteRideHistoryTest, ARideFileLongerThanAnyRideIsToldOnceAsUnreadable)
{
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    writeRideFile("ride-a", 10, 1'700'000'000'000, kept("Tempo", 250));
    const auto sparse = writeRideFile("ride-b", 10, 1'700'100'000'000, kept("Long", 250));
    // Growing a file this way fills it with zeros and leaves its start intact, so the valid header
    // and ten records do not save it: the length alone makes it unreadable.
    fs::resize_file(sparse, 252'000'000);
    {
        SQLiteRideHistory history(db, folder);
        ASSERT_EQ(history.listSummaries().size(), 1u);
    }
    EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {SQLiteRideHistory::missingHistoryUnreadableOneText});
    EXPECT_EQ(fs::file_size(sparse), 252'000'000u);
    // Silent for another reason than in the empty history above: "ride-a" now has a row, so the
    // ride files are not looked at.
    SQLiteRideHistory again(db, folder);
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());
}

// Rows of zeros (a file filled out with nothing, up to the longest a ride can be) are no ride's
// seconds: a file of nothing else rebuilds no ride, and one whose ride is followed by them keeps
// only that ride's seconds.
TEST_F(SQLiteRideHistoryTest, RowsOfZerosRebuildNoRide)
{
    struct Case {
        const char* name;
        int rows;
        std::int64_t startMs;
        std::size_t listed;
    };
    const Case cases[] = {
        {"zeros behind a header of 1970", 0, 0, 0},
        {"zeros behind a header of today", 0, 1'700'000'000'000, 0},
        {"a ride of 10 s then zeros", 10, 1'700'000'000'000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const auto file = writeRideFile("zeros", c.rows, c.startMs, kept("Zeros", 250));
        // Stretched to exactly the largest permitted size, so the file is not refused for its
        // length and its zero rows are really read.
        fs::resize_file(file, static_cast<std::uintmax_t>(RideRecorder::largestFile(RideRecorder::currentVersion)));
        // Trailing zero rows are dropped by the reader itself: 10 real rows give 10 records, and
        // none give an empty list, which the rebuild skips without calling the file unreadable.
        EXPECT_EQ(RideRecorder::read(file).records.size(), static_cast<std::size_t>(c.rows));
        SQLiteRideHistory history(db, folder);
        const auto summaries = history.listSummaries();
        ASSERT_EQ(summaries.size(), c.listed);
        if (c.listed)
            EXPECT_EQ(summaries.front().duration, c.rows);
        EXPECT_TRUE(fs::exists(file)) << "a file that is no ride is never deleted on that ground";
    }
}

// Opened only to read it (another rider's tile), a history is never rebuilt, told of or written
// into its ride files; its own open later does all that.
TEST_F(SQLiteRideHistoryTest, AHistoryOpenedToReadIsLeftAsItIs)
{
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    {
        // The temporary creates an empty history and closes it within the statement. It has to
        // come before the ride file exists, or this open would already rebuild from it.
        SQLiteRideHistory(db, folder);
    }
    const auto url = writeRideFile("r", 10, 1'700'000'000'000, kept("Tempo", 250));
    // An empty table beside a ride file would start a rebuild in an ordinary open; here the list
    // stays empty.
    EXPECT_TRUE(SQLiteRideHistory::openToRead(db, folder).listSummaries().empty());
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());
    {
        SQLiteRideHistory own(db, folder);
        ASSERT_EQ(own.listSummaries().size(), 1u);
        // A kill after the row took the review mark and before the file did.
        own.betweenRowAndFile = [](const std::string&) { throw std::runtime_error("killed"); };
        // The row is changed and marked, then the hook throws before the facts are written, so row
        // and file now disagree.
        EXPECT_THROW(own.setPendingReview("r", true), std::runtime_error);
    }
    StoredDataNotices::shared().take();
    // The reader sees the row's new state, and the check after it shows that the marked row did
    // not cause a write to the file.
    EXPECT_EQ(SQLiteRideHistory::openToRead(db, folder).pendingReviewIDs(), std::set<std::string> {"r"});
    EXPECT_FALSE(RideRecorder::read(url).facts->pendingReview) << "the file is left to the rider's own open";
    {
        // The ordinary open finds the mark still set and brings the file into line, which also
        // shows that the reading open had not cleared it.
        SQLiteRideHistory own(db, folder);
    }
    EXPECT_TRUE(RideRecorder::read(url).facts->pendingReview);
}

} // namespace
} // namespace tarvik
