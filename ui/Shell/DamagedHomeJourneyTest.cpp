// A rider's home whose stored files were damaged before the launch, through the real main window
// over the real rider accounts and models, on virtual time: nothing ends or holds the launch, the
// rider is told in one sentence what was lost, the damaged file is kept beside a fresh one, and
// the next launch is quiet.

#include "JourneyFixture.h"

#include "account/sync/ScheduledWorkoutsRepository.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/DamagedFiles.h"
#include "foundation/DamagedRecord.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/qt/TaskHandle.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "ride/controller/RideSessionStore.h"
#include "ride/page/RidePagePresetStore.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/SQLiteRideHistory.h"
#include "storage/UserDefaultsKeyValueStore.h"
#include "training/ZWOCodec.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <QQuickItem>

#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

namespace fs = std::filesystem;

// A launch of Ana's app over her settings file at `file`, with her history in SQLite; `before`
// readies her home before the app opens.
struct Launch : SignedInRiderApp {
    Launch(const char* folder, const fs::path& file, const std::function<void(Launch&)>& before = {},
           std::optional<fs::path> historyDatabase = std::nullopt, std::optional<fs::path> ridesFolder = std::nullopt)
        : SignedInRiderApp({.folder = folder, .history = History::sqlite, .historyDatabase = std::move(historyDatabase), .ridesFolder = std::move(ridesFolder)})
    {
        riderStore = std::make_shared<UserDefaultsKeyValueStore>(file);
        if (before)
            before(*this);
        open();
        run(0.5);
    }
    // The one-sentence notice over her home, or "" when none shows.
    std::string notice() const { return shows("accountsError") ? main->text("accountsErrorText").toStdString() : ""; }
    // A ride of a minute kept by an earlier run.
    void keep(const std::string& id) { keepRide(*history, rides, {.id = id, .start = Date(800000000)}); }
    // A ride of 30 s underway when an earlier run ended: its file, its recording row when
    // `withRow`, and the record of the unfinished ride naming it.
    RecordingRide rideUnderway(const std::string& id, bool withRow)
    {
        RecordingRide row;
        row.id = id;
        row.name = "Tempo";
        row.startMilliseconds = 1'700'000'000'000;
        row.ftp = 230;
        row.dataPath = (rides / ("ride_" + id + ".dat")).string();
        fs::create_directories(rides);
        if (withRow)
            history->startRecording(row);
        RideRecorder recorder(rides);
        recorder.begin(row.id, row.startMilliseconds, std::nullopt);
        for (int i = 0; i < 30; ++i) {
            RideRecord r;
            r.timestamp = Date::fromUnix(static_cast<double>(row.startMilliseconds) / 1000 + i + 1);
            r.elapsed = i + 1;
            r.sample.powerWatts = 200;
            recorder.append(r);
        }
        recorder.finalize();
        ActiveRideSession session;
        session.rideID = row.id;
        session.workoutXML = ZWOCodec::encode(tempoBuilder());
        session.ftp = row.ftp;
        session.startMilliseconds = row.startMilliseconds;
        session.dataPath = row.dataPath;
        RideSessionStore(riderStore).save(session);
        return row;
    }
    // The ride's page from the history tab.
    void openInHistory(const std::string& id)
    {
        click("tabHistory");
        ASSERT_TRUE(shows("rideHistoryView"));
        const std::string row = "historyRow." + id;
        click(row.c_str());
        run(0.5);
        ASSERT_TRUE(shows("historyRidePage"));
    }
};

class DamagedHomeJourney : public ::testing::Test {
protected:
    void SetUp() override { StoredDataNoticesInternals::reset(StoredDataNotices::shared()); }
    void TearDown() override { StoredDataNoticesInternals::reset(StoredDataNotices::shared()); }

    // The files beside `file` whose names mark a set-aside copy.
    static std::vector<std::string> setAside(const fs::path& file)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged"))
                names.push_back(entry.path().filename().string());
        return names;
    }

    TestFolder home {"damaged-home-"};
};

TEST_F(DamagedHomeJourney, ADamagedSettingsFileIsToldOnceAndTheNextLaunchIsQuiet)
{
    const fs::path file = home.path / "ana.sqlite";
    std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
    {
        Launch first("damaged-settings-1-", file);
        EXPECT_TRUE(first.shows("homeView"));
        EXPECT_EQ(first.notice(), "Some of your saved settings could not be read and were reset.");
        first.main->saveImage(QStringLiteral("damaged-home-notice.png"));
    }
    EXPECT_EQ(setAside(file).size(), 1u);
    Launch second("damaged-settings-2-", file);
    EXPECT_TRUE(second.shows("homeView"));
    EXPECT_EQ(second.notice(), "");
    EXPECT_EQ(setAside(file).size(), 1u);
}

// A settings folder that is a file (as root here, the one way to deny a folder to a test) ends
// nothing: the rider's home opens and says her changes won't last.
TEST_F(DamagedHomeJourney, ASettingsFolderThatCannotBeUsedIsAMessageNotAnExit)
{
    std::ofstream(home.path / "config") << "x";
    Launch launch("unusable-settings-", home.path / "config" / "ana.sqlite");
    EXPECT_TRUE(launch.shows("homeView"));
    EXPECT_EQ(launch.notice(), "tarvik couldn't open its settings folder (" + (home.path / "config").string() + "), so changes to your settings won't be kept after you quit.");
    EXPECT_TRUE(fs::is_regular_file(home.path / "config"));
}

// Presets that cannot be read are set aside when the ride page first reads them: the page shows
// its default layouts, the rider hears it once, and the next launch's page is quiet.
TEST_F(DamagedHomeJourney, DamagedRidePageLayoutsAreSetAsideWithTheFirstMessage)
{
    const fs::path file = home.path / "ana.sqlite";
    UserDefaultsKeyValueStore(file).write(RidePagePresetStore::key, "{not json");
    {
        Launch first("damaged-presets-1-", file, [](Launch& launch) { launch.keep("kept-1"); });
        EXPECT_EQ(first.notice(), "");
        first.openInHistory("kept-1");
        first.run(0.5);
        EXPECT_TRUE(first.shows("ride.hero"));
        EXPECT_EQ(first.notice(), "Your ride page layouts could not be read, so the ride page shows its default layouts.");
    }
    EXPECT_EQ(UserDefaultsKeyValueStore(file).read(RidePagePresetStore::damagedKey), "{not json");
    Launch second("damaged-presets-2-", file, [](Launch& launch) { launch.keep("kept-1"); });
    second.openInHistory("kept-1");
    second.run(0.5);
    EXPECT_TRUE(second.shows("ride.hero"));
    EXPECT_EQ(second.notice(), "");
}

// A ride file made garbage, a folder or a pipe: its page says the data could not be read, at once,
// instead of tiles over an empty chart; the window stays live.
TEST_F(DamagedHomeJourney, ARideFileThatCannotBeReadIsSaidOnItsPage)
{
    const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
        {"garbage", [](const fs::path& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(300, '\x11'); }},
        {"folder", [](const fs::path& path) { fs::remove(path); fs::create_directories(path / "inside"); }},
        {"pipe", [](const fs::path& path) { fs::remove(path); ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        const std::string folder = std::string("damaged-ride-file-") + name + "-";
        Launch launch(folder.c_str(), home.path / (std::string(name) + ".sqlite"), [&](Launch& app) {
            app.keep("kept-1");
            damage(app.rides / "ride_kept-1.dat");
        });
        launch.openInHistory("kept-1");
        EXPECT_EQ(launch.main->text("historyRideError").toStdString(), SQLiteRideHistory::unreadableDataText);
        EXPECT_FALSE(launch.shows("ride.hero"));
    }
}

// An upload outbox that cannot be read keeps the sync paused for this run, and is no longer
// silent: the rider hears it over her home (the support log has its line), once.
TEST_F(DamagedHomeJourney, ADamagedUploadOutboxIsSaidOverTheHome)
{
    const fs::path file = home.path / "ana.sqlite";
    UserDefaultsKeyValueStore(file).write(VelmoraRideSync::outboxKey, "{not json");
    Launch launch("damaged-outbox-", file);
    EXPECT_TRUE(launch.shows("homeView"));
    EXPECT_EQ(launch.notice(), "The saved tarvik sync records could not be read. Sync is paused to avoid duplicate uploads; "
                               "keep your ride data and contact support.");
    // Set aside for support, once, for a fresh record that sends none of the rides saved so far
    // (there are none here): the next launch goes on from it and says nothing.
    EXPECT_EQ(VelmoraRideSync::outbox(*std::make_shared<UserDefaultsKeyValueStore>(file)), VelmoraOutbox {});
    EXPECT_EQ(UserDefaultsKeyValueStore(file).read(DamagedRecord::keyFor(VelmoraRideSync::outboxKey)), "{not json");
    Launch next("damaged-outbox-2-", file);
    EXPECT_EQ(next.notice(), "");
}

// A ride history database made garbage is set aside with its first word and a new history starts:
// the history tab lists nothing instead of failing on every launch, and the next launch is quiet.
TEST_F(DamagedHomeJourney, ADamagedRideHistoryIsSetAsideOnceAndANewOneStarts)
{
    const fs::path file = home.path / "ana.sqlite";
    const fs::path database = home.path / "rides.db";
    std::ofstream(database, std::ios::binary) << std::string(4096, 'z');
    {
        Launch first("damaged-history-1-", file, {}, database);
        EXPECT_TRUE(first.shows("homeView"));
        EXPECT_EQ(first.notice(), SQLiteRideHistory::damagedHistoryText);
        first.click("tabHistory");
        EXPECT_TRUE(first.shows("rideHistoryView"));
        EXPECT_FALSE(first.shows("historyError"));
    }
    EXPECT_EQ(setAside(database).size(), 1u);
    Launch second("damaged-history-2-", file, {}, database);
    EXPECT_EQ(second.notice(), "");
    EXPECT_EQ(setAside(database).size(), 1u);
}

// The imported, created and scheduled workouts and the record of an unfinished ride, each made
// garbage: set aside with one sentence over the home, the copy kept; the next launch is quiet. The
// ride's record is told as the ride that could not be resumed, in the banner above the home.
TEST_F(DamagedHomeJourney, ADamagedStoreIsSetAsideSaidOnceAndTheNextLaunchIsQuiet)
{
    struct Store {
        const char* key;
        const char* notice;
        const char* banner;
    };
    const Store stores[] = {
        {LocalImportedWorkoutsRepository::key, LocalImportedWorkoutsRepository::damagedText, ""},
        {LocalUserWorkoutsRepository::key, LocalUserWorkoutsRepository::damagedText, ""},
        {ScheduledWorkoutsRepository::key, ScheduledWorkoutsRepository::damagedText, ""},
        {RideSessionStore::key, "", "Your previous ride could not be resumed. No data had been saved."},
    };
    for (const auto& [key, sentence, banner] : stores) {
        SCOPED_TRACE(key);
        const fs::path file = home.path / (std::string(key) + ".sqlite");
        UserDefaultsKeyValueStore(file).write(key, "[{\"id\":\"cut sh");
        {
            Launch first((std::string("damaged-store-1-") + key + "-").c_str(), file);
            EXPECT_TRUE(first.shows("homeView"));
            EXPECT_EQ(first.notice(), sentence);
            EXPECT_EQ(first.main->text("startupMessageText").toStdString(), banner);
            EXPECT_TRUE(first.shows("desktopLibraryView"));
            EXPECT_FALSE(first.shows("libraryFailed"));
        }
        EXPECT_EQ(UserDefaultsKeyValueStore(file).read(DamagedRecord::keyFor(key)), "[{\"id\":\"cut sh");
        Launch second((std::string("damaged-store-2-") + key + "-").c_str(), file);
        EXPECT_EQ(second.notice(), "");
    }
}

// A record of the unfinished ride that reads but names a ride no longer live (given up, its file
// moved aside or a folder, gone with its row, kept or deleted since): the launch
// never waits on the ride's cover for a ride that is not there. A ride the rider kept already
// leaves the record nothing to do: the home opens with the banner an unreadable record gives. A
// ride finished but not yet kept opens its summary.
TEST_F(DamagedHomeJourney, ARecordOfARideSetAsideOpensTheHomeWithTheBanner)
{
    struct Case {
        const char* name;
        std::function<void(Launch&, RecordingRide&)> setAside;
        bool banner = false;
        bool summary = false;
    };
    const Case rides[] = {
        {"given up",
         [](Launch& app, RecordingRide& row) {
             app.history->markInterrupted(row.id);
             fs::remove(row.dataPath);
         }},
        {"its file set aside", [](Launch&, RecordingRide& row) { DamagedFiles::setAside(row.dataPath); }},
        {"its file a folder", [](Launch&, RecordingRide& row) {
             fs::remove(row.dataPath);
             fs::create_directories(fs::path(row.dataPath) / "inside");
         }},
        {"its row and file gone", [](Launch&, RecordingRide& row) { fs::remove(row.dataPath); }},
        {"kept since", [](Launch& app, RecordingRide& row) {
             app.history->finalizeRecording(row.id, RideSummary::fromRecords(row.id, row.name, RideRecorder::read(row.dataPath).records, 230));
             app.history->setPendingReview(row.id, false);
         },
         true},
        {"finished, not yet kept", [](Launch& app, RecordingRide& row) {
             app.history->finalizeRecording(row.id, RideSummary::fromRecords(row.id, row.name, RideRecorder::read(row.dataPath).records, 230));
             app.history->setPendingReview(row.id, true);
         },
         false, true},
        {"deleted since", [](Launch& app, RecordingRide& row) {
             app.history->finalizeRecording(row.id, RideSummary::fromRecords(row.id, row.name, RideRecorder::read(row.dataPath).records, 230));
             app.history->deleteRide(row.id);
         }},
    };
    for (const Case& c : rides) {
        const char* name = c.name;
        SCOPED_TRACE(name);
        StoredDataNoticesInternals::reset(StoredDataNotices::shared());
        const std::string folder = std::string("set-aside-ride-") + name + "-";
        Launch launch(folder.c_str(), home.path / (std::string(name) + ".sqlite"), [&](Launch& app) {
            RecordingRide row = app.rideUnderway("ride-set-aside", std::string(name) != "its row and file gone");
            c.setAside(app, row);
        });
        launch.run(5);
        EXPECT_FALSE(launch.shows("openingLiveRide")) << "the launch waits on a ride that is not there";
        EXPECT_EQ(launch.shows("rideLayer"), c.summary);
        EXPECT_TRUE(launch.shows("homeView"));
        // Told as a record that does not read is: in the banner above the home, with no toast.
        if (c.banner) {
            EXPECT_EQ(launch.notice(), "");
            EXPECT_EQ(launch.main->text("startupMessageText").toStdString().rfind("Your previous ride could not be resumed.", 0), 0u)
                << launch.main->text("startupMessageText").toStdString();
        }
    }
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

// A ride history database cut short, made garbage, a folder, a pipe or a file that cannot be read:
// it is set aside with one sentence and the history is rebuilt from the ride files, so History
// lists every kept ride; the next launch is quiet and lists them too.
TEST_F(DamagedHomeJourney, ADamagedRideHistoryIsRebuiltFromTheRideFiles)
{
    const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
        {"truncated", [](const fs::path& path) { fs::resize_file(path, 4096); }},
        {"garbage", [](const fs::path& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a'); }},
        {"folder", [](const fs::path& path) { fs::remove(path); fs::create_directories(path / "inside"); }},
        {"pipe", [](const fs::path& path) { fs::remove(path); ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"unreadable", [](const fs::path& path) {
             // The superuser running these tests reads any file: a link to nowhere stands in.
             if (::geteuid() == 0) {
                 fs::remove(path);
                 fs::create_symlink("/nonexistent/velmora_rides.db", path);
             } else {
                 ASSERT_EQ(::chmod(path.c_str(), 0), 0);
             }
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        const fs::path place = home.path / name;
        const fs::path database = place / "velmora_rides.db";
        const fs::path rides = place / "rides";
        fs::create_directories(rides);
        {
            SQLiteRideHistory earlier(database, rides);
            keepRide(earlier, rides, {.id = "kept-1", .start = Date(800000000)});
            keepRide(earlier, rides, {.id = "kept-2", .start = Date(800090000)});
            earlier.startRecording({.id = "kept-3", .name = "Ride", .startMilliseconds = 800180000000, .dataPath = (rides / "ride_kept-3.dat").string()});
        }
        // A third ride file that does not read: it stays as it is and is counted.
        std::ofstream(rides / "ride_kept-3.dat", std::ios::binary) << std::string(64, '\x11');
        damage(database);
        const fs::path file = place / "ana.sqlite";
        const std::string first = std::string("damaged-history-") + name + "-1-";
        {
            Launch launch(first.c_str(), file, {}, database, rides);
            EXPECT_TRUE(launch.shows("homeView"));
            EXPECT_EQ(launch.notice(), SQLiteRideHistory::damagedHistoryUnreadableOneText);
            launch.click("tabHistory");
            EXPECT_TRUE(launch.shows("rideHistoryView"));
            EXPECT_FALSE(launch.shows("historyError"));
            EXPECT_TRUE(launch.shows("historyRow.kept-1"));
            EXPECT_TRUE(launch.shows("historyRow.kept-2"));
            if (std::string(name) == "garbage")
                launch.main->saveImage(QStringLiteral("damaged-history-rebuilt.png"));
        }
        EXPECT_EQ(setAside(database).size(), 1u);
        EXPECT_TRUE(fs::exists(rides / "ride_kept-3.dat"));
        const std::string second = std::string("damaged-history-") + name + "-2-";
        Launch launch(second.c_str(), file, {}, database, rides);
        EXPECT_EQ(launch.notice(), "");
        launch.click("tabHistory");
        EXPECT_TRUE(launch.shows("historyRow.kept-1"));
        EXPECT_TRUE(launch.shows("historyRow.kept-2"));
        EXPECT_EQ(setAside(database).size(), 1u);
    }
}

// A ride history deleted while the ride files stay: the next launch rebuilds it from them with the
// one sentence, History lists every ride, a ride whose file cannot say what became of it waits for
// review there ("Needs review") and is not uploaded; the next launch is quiet.
TEST_F(DamagedHomeJourney, ADeletedRideHistoryIsRebuiltFromTheRideFiles)
{
    const fs::path database = home.path / "velmora_rides.db";
    const fs::path rides = home.path / "rides";
    fs::create_directories(rides);
    {
        SQLiteRideHistory earlier(database, rides);
        keepRide(earlier, rides, {.id = "kept-1", .start = Date(800000000)});
        keepRide(earlier, rides, {.id = "kept-2", .start = Date(800090000)});
    }
    {
        // A ride of a file that says nothing of it (as one of an earlier version): no facts.
        RideRecorder writer(rides);
        writer.begin("unvouched", 800180000000);
        for (int i = 0; i < 60; ++i) {
            RideRecord record;
            record.timestamp = Date(800180000).addingSeconds(i + 1);
            record.elapsed = i + 1;
            record.sample.powerWatts = 200;
            writer.append(record);
        }
        writer.finalize();
    }
    for (const char* part : {"", "-journal", "-wal", "-shm"})
        fs::remove(database.string() + part);

    const fs::path file = home.path / "ana.sqlite";
    {
        // Her sync over her history, as the app makes it, so its pass finds the rides to send.
        const auto overHistory = [](Launch& app) {
            app.adjust = [&app](AppEnvironment& env, const RiderSpace& space) {
                env.velmoraSync = std::make_shared<VelmoraRideSync>(space.secure, space.store, app.history, app.accounts.backend, app.accounts.scheduler);
            };
        };
        Launch first("deleted-history-1-", file, overHistory, database, rides);
        EXPECT_EQ(first.notice(), SQLiteRideHistory::missingHistoryText);
        first.click("tabHistory");
        EXPECT_TRUE(first.shows("rideHistoryView"));
        for (const char* id : {"historyRow.kept-1", "historyRow.kept-2", "historyRow.unvouched"})
            EXPECT_TRUE(first.shows(id)) << id;
        QQuickItem* row = first.main->visibleItem("historyRow.unvouched");
        QString badge;
        for (QQuickItem* item : first.main->items("historyRowBadge"))
            if (row && row->isAncestorOf(item) && item->isVisible())
                badge = item->property("text").toString();
        EXPECT_EQ(badge, QStringLiteral("Needs review"));
        // The sync's pass over the history, as after the launch: the kept rides go, the other waits.
        auto pass = TaskHandle<>(first.model->velmoraSync().retryPending());
        first.run(5);
        EXPECT_TRUE(pass.isFinished());
        const auto& box = first.model->velmoraSync().outbox();
        EXPECT_EQ(box.uploaded.count("kept-1"), 1u) << first.model->velmoraSync().lastError().value_or("");
        EXPECT_EQ(box.uploaded.count("kept-2"), 1u);
        EXPECT_FALSE(box.pending.contains("unvouched") || box.uploaded.contains("unvouched")) << "not uploaded until the rider says";
        first.main->saveImage(QStringLiteral("deleted-history-rebuilt.png"));
    }
    Launch second("deleted-history-2-", file, {}, database, rides);
    EXPECT_EQ(second.notice(), "");
    second.click("tabHistory");
    EXPECT_TRUE(second.shows("historyRow.unvouched"));
}

} // namespace
} // namespace tarvik::testing
