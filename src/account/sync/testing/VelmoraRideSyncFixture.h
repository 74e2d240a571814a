#pragma once

// The account model against the local backend, on virtual time: the model's sleeps wait for the
// test's ManualScheduler, its requests go over HTTPS to the backend in this process (or, for
// long schedules on virtual time, straight into it through the direct loader).

#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Json.h"
#include "foundation/InMemorySecureStringStore.h"
#include "testing/ManualScheduler.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"

#include <filesystem>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace tarvik::testing_support {

class VelmoraRideSyncTest : public VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("sync-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A model over the test's stores; `direct` reaches the backend without a socket.
    std::unique_ptr<VelmoraRideSync> make(bool direct = false)
    {
        std::shared_ptr<VelmoraServing> service = direct ? std::static_pointer_cast<VelmoraServing>(directClient(*backend))
                                                         : std::static_pointer_cast<VelmoraServing>(client);
        return std::make_unique<VelmoraRideSync>(secure, store, history, service, scheduler);
    }

    // Pumps network events and due work until `done` holds (a 30 s wall-time guard ends a hang).
    void pumpUntil(const std::function<bool()>& done) { ASSERT_TRUE(testing_support::pumpUntil(*scheduler, done)) << "gave up waiting"; }
    // Like pumpUntil, but moves the virtual clock on by `step` seconds whenever the network has
    // been quiet for a moment: a poll answer still in flight schedules the next poll only when it
    // lands, so a single advance before it lands would wait for ever.
    void advanceUntil(double step, const std::function<bool()>& done)
    {
        QElapsedTimer quiet;
        quiet.start();
        pumpUntil([&] {
            if (done())
                return true;
            if (quiet.elapsed() >= 25) {
                scheduler->advance(step);
                quiet.restart();
            }
            return done();
        });
    }
    // Runs a task of the model to its end, pumping the network and due work.
    template<typename T>
    void run(QCoro::Task<T> task)
    {
        auto handle = TaskHandle<T>(std::move(task));
        pumpUntil([&] { return handle.isFinished(); });
    }

    VelmoraSession signIn(VelmoraRideSync& sync, const std::string& email = "anna@example.com")
    {
        const auto session = sessionFor(email);
        sync.acceptSession(session, std::nullopt);
        return session;
    }

    // `count` account rides of `owner` in the backend ("acct-0", "acct-1", ...), a day apart, the
    // newest a day before now.
    void seedAccountRides(const VelmoraSession& owner, int count)
    {
        Json& activities = backend->section("activities");
        for (int i = 0; i < count; ++i) {
            const std::string id = "acct-" + std::to_string(i);
            activities["order"].push_back(id);
            activities["items"][id] = Json {{"id", id},
                                            {"owner", owner.userID},
                                            {"status", "ready"},
                                            {"clientActivityId", nullptr},
                                            {"createdAt", json::isoDate(scheduler->now().addingSeconds(-86400.0 * (i + 1)))},
                                            {"metadata", Json {{"name", "Ride " + std::to_string(i)}}}};
        }
    }

    // A ride finished as the app finishes one: `seconds` one-second records at 200 W written to its
    // ride file, then kept (not pending review) unless `review`.
    // `target` gives the target power of each ride second (200 W throughout when not given).
    void addRide(const std::string& id, int seconds = 60, bool simulation = false, bool review = false,
                 const std::function<std::optional<int>(int)>& target = {})
    {
        RideRecorder recorder(folder);
        RecordingRide row;
        row.id = id;
        row.name = "Morning ride";
        row.startMilliseconds = 978307200000LL + 800000000000LL;
        row.dataPath = recorder.begin(id, row.startMilliseconds).string();
        row.isSimulation = simulation;
        row.ftp = 250;
        std::vector<RideRecord> records;
        const Date start(800000000);
        for (int i = 0; i < seconds; ++i) {
            RideRecord r;
            r.timestamp = start.addingSeconds(i + 1);
            r.elapsed = i + 1;
            r.targetWatts = target ? target(i) : std::optional<int>(200);
            r.sample.powerWatts = 200;
            r.sample.cadenceRPM = 90;
            recorder.append(r);
            records.push_back(r);
        }
        recorder.finalize();
        history->startRecording(row);
        RideSummary summary = RideSummary::fromRecords(id, "Morning ride", records, 250, start);
        summary.isSimulation = simulation;
        summary.distanceKM = 1.5;
        history->finalizeRecording(id, summary);
        history->setPendingReview(id, review);
    }

    std::filesystem::path folder;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    std::shared_ptr<InMemorySecureStringStore> secure = std::make_shared<InMemorySecureStringStore>();
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
};

} // namespace tarvik::testing_support
