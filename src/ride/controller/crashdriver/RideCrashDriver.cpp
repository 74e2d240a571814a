// A ride run to be killed: the real controller on the demo trainer, the real ride file, the SQLite
// history and the durable settings store in one folder, on virtual time. It prints every recorded
// second, and can stop dead at a named step so a test can kill it exactly there. Built with the
// tests only.
//
//   tarvik_ride_crash_driver <folder> ride <seconds> [<block point>]
//       starts a 300 s ride of three steps with a workout id, switches ERG off after 3 s, rides
//       <seconds> and then blocks (or at the block point, if reached); with the block point
//       "finishing" or "finalized" it stops the ride after <seconds>; with "skip" it skips the
//       first step after 10 s.
//   tarvik_ride_crash_driver <folder> save <seconds> [<block point>]
//       rides as "ride" does for <seconds>, stops the ride as the rider does, marks it real,
//       prints "saving" and saves it as the rider's "Save ride" does, then prints "saved" and blocks; with the block
//       point "save-row" it stops after the history row took the save and before the ride file
//       did, with "save-file" after both, with "save-queue" after the ride was queued for upload.
//   tarvik_ride_crash_driver <folder> recover <seconds>
//       runs the launch recovery, prints what it found (each ride waiting for review, each queued
//       for upload), rides <seconds> more when the ride resumed, stops it and prints the stored
//       ride: its workout, steps, mode and targets.
//   tarvik_ride_crash_driver <folder> facts <rides>
//       stores <rides> simulated rides of 5 s, prints "ready", then changes what their ride files'
//       facts keep, one ride after the other (kept, marked real, back to review, given up),
//       printing "op <n>" after each change, and blocks at the end; with the block point
//       "between-<n>" it stops in the <n>th change, after one of the row and the ride file took it
//       and before the other does.
//   tarvik_ride_crash_driver <folder> check <rides>
//       opens the history as the next launch does and prints "disagree <id> <what>" for each ride
//       whose row and ride file's facts differ, then "checked <n>".
//   tarvik_ride_crash_driver <folder> delete <rides>
//       stores <rides> rides as "facts" does, prints "ready", then deletes them one after the
//       other, printing "deleted <n>" after each, and blocks at the end; with the block point
//       "write-<n>" it stops in a deletion after its <n>th write (counted over all deletions).
//   tarvik_ride_crash_driver <folder> deleted <rides>
//       opens the history as the next launch does and prints "listed <id>" for each ride it
//       lists or opens, "waiting <id>" for each that waits for review and "file <name>" for each
//       ride file left, then "checked all".

#include "storage/UserDefaultsKeyValueStore.h"
#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "testing/ManualScheduler.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/SQLiteRideHistory.h"

#include <QCoreApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

std::string blockPoint;
// How far the plan stood ahead of the ridden time when the ride was found again.
double planAhead = 0;

void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Holds the process at `point` until it is killed.
void blockAt(const std::string& point)
{
    if (point != blockPoint)
        return;
    say("at " + point);
    for (;;)
        ::pause();
}

// The history, stopping after the steps a kill is aimed between.
class BlockingHistory final : public RideHistoryRepository {
public:
    explicit BlockingHistory(std::shared_ptr<RideHistoryRepository> inner) : inner(std::move(inner)) {}
    void startRecording(const RecordingRide& ride) override
    {
        inner->startRecording(ride);
        say("ride " + ride.id);
        blockAt("history-row");
    }
    void finalizeRecording(const std::string& id, const RideSummary& summary) override
    {
        inner->finalizeRecording(id, summary);
        blockAt("finalized");
    }
    void markInterrupted(const std::string& id) override { inner->markInterrupted(id); }
    std::vector<RecordingRide> recordingRides() override { return inner->recordingRides(); }
    std::vector<RideSummary> listSummaries() override { return inner->listSummaries(); }
    std::optional<CompletedRide> ride(const std::string& id) override { return inner->ride(id); }
    std::optional<RideSummary> summary(const std::string& id) override { return inner->summary(id); }
    std::optional<std::filesystem::path> dataURL(const std::string& id) override { return inner->dataURL(id); }
    void deleteRide(const std::string& id) override { inner->deleteRide(id); }
    std::set<std::string> pendingReviewIDs() override { return inner->pendingReviewIDs(); }
    void setPendingReview(const std::string& id, bool pending) override
    {
        inner->setPendingReview(id, pending);
        if (!pending)
            blockAt("save-file");
    }
    std::set<std::string> simulationIDs() override { return inner->simulationIDs(); }
    void markReal(const std::string& id) override { inner->markReal(id); }
    void updateDevices(const std::string& id, const std::vector<RideDevice>& devices) override
    {
        inner->updateDevices(id, devices);
    }
    void updateRender(const std::string& id, const RideRender& render) override { inner->updateRender(id, render); }
    void markBanded(const std::string& id) override { inner->markBanded(id); }

private:
    std::shared_ptr<RideHistoryRepository> inner;
};

// An upload queue kept in the settings store, as a connected service's is: stops after a kept
// ride was queued.
class QueueingUploader final : public RideUploadCoordinating {
public:
    static constexpr const char* key = "crash_upload_queue";
    explicit QueueingUploader(std::shared_ptr<KeyValueStore> store) : store(std::move(store)) {}
    bool isConnected() const override { return true; }
    void enqueue(const std::string& rideID) override
    {
        store->write(key, store->read(key).value_or("") + rideID + "\n");
        blockAt("save-queue");
    }
    QCoro::Task<> retryPending(RideSendRun) override { co_return; }
    QCoro::Task<> upload(std::string) override { co_return; }

private:
    std::shared_ptr<KeyValueStore> store;
};

// The settings store, stopping after the running-ride record is first written and after it is
// marked finishing.
class BlockingStore final : public KeyValueStore {
public:
    explicit BlockingStore(std::shared_ptr<KeyValueStore> inner) : inner(std::move(inner)) {}
    std::optional<std::string> read(std::string_view key) override { return inner->read(key); }
    void write(std::string_view key, std::string_view value) override
    {
        const bool first = key == RideSessionStore::key && !inner->read(key);
        inner->write(key, value);
        if (first)
            blockAt("session-record");
        if (key == RideSessionStore::key && value.find("\"isFinishing\":true") != std::string_view::npos)
            blockAt("finishing");
    }
    void remove(std::string_view key) override { inner->remove(key); }

private:
    std::shared_ptr<KeyValueStore> inner;
};

const char* statusName(ActiveRideController::Status status)
{
    switch (status) {
    case ActiveRideController::Status::idle: return "idle";
    case ActiveRideController::Status::active: return "active";
    case ActiveRideController::Status::saving: return "saving";
    case ActiveRideController::Status::complete: return "complete";
    }
    return "idle";
}

// Moves virtual time a second at a time, printing each new record's second.
void ride(ManualScheduler& scheduler, const ActiveRideController& controller, int seconds)
{
    std::size_t printed = controller.engine() ? controller.engine()->records().size() : 0;
    for (int i = 0; i < seconds && controller.status() == ActiveRideController::Status::active; ++i) {
        scheduler.advance(1.0);
        const auto& records = controller.engine()->records();
        for (; printed < records.size(); ++printed)
            say("second " + std::to_string(static_cast<long long>(records[printed].elapsed)));
    }
}

const char* const planID = "crash-steps";

// Easy, hard, easy: 300 s.
std::vector<WorkoutBlock> plan()
{
    return {WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(180, 0.9), WorkoutBlock::steady(60, 0.5)};
}

// What the relaunch found of the ride's plan and mode, one line each.
void sayPlan(const ActiveRideController& controller)
{
    if (const auto& workout = controller.workout())
        say(std::string("workout ") + workout->name + (workout->blocks == plan() ? " same steps" : " other steps"));
    if (const auto& session = controller.session())
        say("workout id " + session->workoutID.value_or("none"));
    if (const auto& state = controller.state()) {
        say(std::string("erg ") + (state->ergEnabled ? "on" : "off"));
        say("ridden " + std::to_string(static_cast<long long>(state->ridden)));
        planAhead = state->elapsed - state->ridden;
        say("ahead " + std::to_string(static_cast<long long>(planAhead)));
    }
}

std::string factsRideID(int n) { return "facts-" + std::to_string(n); }

// Stores `rides` simulated rides of 5 s with their rows and ride files.
void storeRides(SQLiteRideHistory& history, const std::filesystem::path& folder, int rides)
{
    RideRecorder recorder(folder);
    const std::int64_t first = 1'700'000'000'000;
    for (int n = 0; n < rides; ++n) {
        RecordingRide row;
        row.id = factsRideID(n);
        row.name = "Facts ride";
        row.startMilliseconds = first + n * 86'400'000LL;
        row.ftp = 250;
        row.dataPath = recorder.fileURL(row.id).string();
        row.isSimulation = true;
        history.startRecording(row);
        RideFileFacts facts;
        facts.name = row.name;
        facts.isSimulation = true;
        facts.ftp = row.ftp;
        recorder.begin(row.id, row.startMilliseconds, facts);
        std::vector<RideRecord> records;
        for (int i = 0; i < 5; ++i) {
            RideRecord r;
            r.timestamp = Date::fromUnix(static_cast<double>(row.startMilliseconds) / 1000 + i + 1);
            r.elapsed = i + 1;
            r.sample.powerWatts = 200;
            recorder.append(r);
            records.push_back(r);
        }
        recorder.finalize();
        history.finalizeRecording(row.id, RideSummary::fromRecords(row.id, row.name, records, row.ftp));
    }
}

// Stores the rides, then goes through the changes the ride files' facts keep.
void changeFacts(const std::filesystem::path& folder, int rides)
{
    SQLiteRideHistory history(folder / "velmora_rides.db", folder);
    int changes = 0;
    bool changing = false;
    history.betweenRowAndFile = [&](const std::string&) {
        if (changing)
            blockAt("between-" + std::to_string(++changes));
    };
    storeRides(history, folder, rides);
    say("ready");
    changing = true;
    int op = 0;
    for (int n = 0; n < rides; ++n) {
        const auto id = factsRideID(n);
        history.setPendingReview(id, false);
        say("op " + std::to_string(++op));
        history.markReal(id);
        say("op " + std::to_string(++op));
        history.setPendingReview(id, true);
        say("op " + std::to_string(++op));
        history.markInterrupted(id);
        say("op " + std::to_string(++op));
    }
}

// What the next launch finds: each ride's row against its file's facts.
void checkFacts(const std::filesystem::path& folder, int rides)
{
    SQLiteRideHistory history(folder / "velmora_rides.db", folder);
    const auto simulations = history.simulationIDs();
    const auto reviewing = history.pendingReviewIDs();
    int checked = 0;
    for (int n = 0; n < rides; ++n) {
        const auto id = factsRideID(n);
        const auto file = folder / ("ride_" + id + ".dat");
        if (!std::filesystem::exists(file))
            continue;
        const auto facts = RideRecorder::read(file).facts;
        if (!facts) {
            say("disagree " + id + " facts");
            continue;
        }
        const bool complete = history.summary(id).has_value();
        if (facts->isSimulation != simulations.contains(id))
            say("disagree " + id + " simulation");
        if (facts->pendingReview != reviewing.contains(id))
            say("disagree " + id + " review");
        if (facts->interrupted == complete)
            say("disagree " + id + " given-up");
        ++checked;
    }
    say("checked " + std::to_string(checked));
}

// Stores the rides, then deletes each, as the rider's confirmed "Delete" does.
void deleteRides(const std::filesystem::path& folder, int rides)
{
    SQLiteRideHistory history(folder / "velmora_rides.db", folder);
    storeRides(history, folder, rides);
    int writes = 0;
    history.betweenRowAndFile = [&](const std::string&) { blockAt("write-" + std::to_string(++writes)); };
    say("ready");
    for (int n = 0; n < rides; ++n) {
        history.deleteRide(factsRideID(n));
        say("deleted " + std::to_string(n + 1));
    }
}

// What the next launch finds of the rides deleted: none listed, none waiting, no file left.
void checkDeleted(const std::filesystem::path& folder)
{
    SQLiteRideHistory history(folder / "velmora_rides.db", folder);
    for (const auto& summary : history.listSummaries())
        say("listed " + summary.id);
    for (const auto& id : history.pendingReviewIDs())
        say("waiting " + id);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".dat")
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        say("file " + file);
    say("checked all");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: tarvik_ride_crash_driver <folder> ride|save|recover <seconds> [<block point>]\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::filesystem::path folder = argv[1];
    const std::string mode = argv[2];
    const int seconds = std::stoi(argv[3]);
    blockPoint = argc > 4 ? argv[4] : "";
    if (mode == "facts" || mode == "check" || mode == "delete" || mode == "deleted") {
        std::filesystem::create_directories(folder);
        if (mode == "facts" || mode == "delete") {
            if (mode == "facts")
                changeFacts(folder, seconds);
            else
                deleteRides(folder, seconds);
            say("at end");
            for (;;)
                ::pause();
        }
        if (mode == "deleted")
            checkDeleted(folder);
        else
            checkFacts(folder, seconds);
        return 0;
    }

    // Virtual time from the wall clock; a relaunch comes an hour later, well after every second
    // the killed run recorded however fast it rode.
    ManualScheduler scheduler {Date::systemNow().addingSeconds(mode == "recover" ? 3600 : 0)};
    std::filesystem::create_directories(folder);
    auto durable = std::make_shared<UserDefaultsKeyValueStore>(folder / "settings.sqlite");
    durable->write(DemoDeviceTrainerService::settingsKey, "true");
    auto store = std::make_shared<BlockingStore>(durable);
    LocalRememberedDevicesRepository remembered(durable);
    auto trainer = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(), durable,
                                                              remembered, scheduler);
    trainer->connect(std::string(DemoDeviceTrainerService::demoTrainerID));

    ActiveRideController::Services services;
    services.trainer = trainer;
    services.recorder = std::make_shared<RideRecorder>(folder);
    auto sqliteHistory = std::make_shared<SQLiteRideHistory>(folder / "velmora_rides.db", folder);
    services.history = std::make_shared<BlockingHistory>(sqliteHistory);
    services.sessionStore = std::make_shared<RideSessionStore>(store);
    services.scheduler = &scheduler;
    services.rememberedDevices = [remembered] { return remembered.load(); };
    services.uploader = std::make_shared<QueueingUploader>(durable);
    ActiveRideController controller(std::move(services));

    if (mode == "ride" || mode == "save") {
        Workout workout;
        workout.name = "Crash ride";
        workout.blocks = plan();
        controller.start(workout, 200, false, std::nullopt, std::string(planID), true);
        ride(scheduler, controller, std::min(seconds, 3));
        controller.setErgEnabled(false);
        if (blockPoint == "skip") {
            ride(scheduler, controller, std::min(seconds, 10) - std::min(seconds, 3));
            controller.skipCurrentSegment();
            ride(scheduler, controller, seconds - std::min(seconds, 10));
        } else {
            ride(scheduler, controller, seconds - std::min(seconds, 3));
        }
        if (blockPoint == "finishing" || blockPoint == "finalized" || mode == "save")
            controller.stop();
        if (mode == "save" && controller.completedRide()) {
            const std::string id = controller.completedRide()->summary.id;
            // The demo trainer's ride made real, as the rider's "Mark as real" does, so the save
            // queues it for upload.
            sqliteHistory->markReal(id);
            say("saving");
            sqliteHistory->betweenRowAndFile = [](const std::string&) { blockAt("save-row"); };
            const auto failure = controller.saveRide(id);
            sqliteHistory->betweenRowAndFile = nullptr;
            say(failure ? "save error " + *failure : std::string("saved"));
        }
        say("at end");
        for (;;)
            ::pause();
    }

    const auto notice = controller.recoverAtLaunch();
    say("notice " + notice.value_or("none"));
    say(std::string("status ") + statusName(controller.status()));
    if (controller.state())
        say("elapsed " + std::to_string(static_cast<long long>(controller.state()->elapsed)));
    for (const auto& id : controller.pendingReviewIDs())
        say("pending " + id);
    const std::string queue = durable->read(QueueingUploader::key).value_or("");
    for (std::size_t at = 0, end = 0; (end = queue.find('\n', at)) != std::string::npos; at = end + 1)
        say("queued " + queue.substr(at, end - at));
    sayPlan(controller);
    if (controller.status() == ActiveRideController::Status::active) {
        ride(scheduler, controller, seconds);
        controller.stop();
        say(std::string("status ") + statusName(controller.status()));
    }
    if (controller.completedRide())
        say("completed " + controller.completedRide()->summary.id + " " +
            std::to_string(controller.completedRide()->records.size()));
    if (const auto& done = controller.completedRide()) {
        // Every second carries the target its place in the plan had: 100 W, then 180 W, then 100 W;
        // after a skip at 10 s the plan stands ahead of the ride by what was skipped.
        std::size_t planned = 0;
        for (std::size_t i = 0; i < done->records.size(); ++i) {
            const double ridden = done->records[i].elapsed;
            const double second = ridden <= 10 ? ridden : ridden + planAhead;
            const int target = second < 60 ? 100 : second < 240 ? 180
                                                                : 100;
            if (done->records[i].targetWatts == target)
                ++planned;
        }
        say("planned " + std::to_string(planned));
        say("stored workout id " + done->summary.workoutID.value_or("none"));
        say("stored name " + done->summary.name);
    }
    if (controller.saveError())
        say("save error " + *controller.saveError());
    return 0;
}
