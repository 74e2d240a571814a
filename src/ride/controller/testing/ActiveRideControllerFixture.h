/*
 * Builds an ActiveRideController out of test doubles that a test can switch and inspect while the
 * controller runs. ControllerTest holds them as shared members and hands them over through
 * services(); make() then creates the controller, and started() adds a connected trainer and a
 * running ride. Virtual time moves when the test advances the scheduler, so readings and timed
 * work happen in a repeatable order. crash() drops the controller and reopens the recorder and
 * session store over the same folder and settings, so that a second controller can find what the
 * first one saved.
 */
#pragma once

// What the ride controller's tests share: a trainer that can hold back or refuse connections, a
// history whose steps can be made to fail, recording side effects and analytics, and a controller
// on virtual time over a ride folder of its own.

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/engine/testing/RideEngineFixture.h"
#include "ride/recording/InMemoryRideHistory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvik::testing {

// A trainer whose connect can be held back (it only counts) and whose connection error is set.
class ControlledTrainer : public ScriptedTrainer {
public:
    // While false, connect() records its time and goes no further, as with a trainer that does not
    // answer.
    bool connectsAtOnce = true;
    std::optional<std::string> error;
    std::vector<double> connectTimes; // scheduler seconds of every connect
    // Not owned. While null, connect times are recorded as 0; ControllerTest::SetUp points it at
    // its scheduler.
    const ManualScheduler* clock = nullptr;

    std::optional<std::string> connectionError() const override { return error; }
    void connect(const std::string& id) override
    {
        connectTimes.push_back(clock ? clock->continuousSeconds() : 0);
        if (connectsAtOnce)
            FakeTrainerService::connect(id);
    }
    void drop()
    {
        // Reports the loss through the publisher alone, as when the link breaks without anyone
        // asking for it.
        connectionPublisher.send(TrainerConnection::disconnected);
    }
};

// The in-memory history with switches that make single steps fail.
class SwitchableHistory final : public RideHistoryRepository {
public:
    InMemoryRideHistory inner;
    // A name works only for the methods that call check(), and must match the string given there.
    // Reads such as listSummaries and updates such as markReal pass straight through.
    std::set<std::string> failing; // step names: "startRecording", "pendingReviewIDs", ...

    void startRecording(const RecordingRide& ride) override
    {
        // Checked before the inner history is touched, so a refused step leaves it unchanged. The
        // same order holds in the methods below that call check().
        check("startRecording");
        inner.startRecording(ride);
    }
    void finalizeRecording(const std::string& id, const RideSummary& summary) override
    {
        check("finalizeRecording");
        inner.finalizeRecording(id, summary);
    }
    void markInterrupted(const std::string& id) override
    {
        check("markInterrupted");
        inner.markInterrupted(id);
    }
    std::vector<RecordingRide> recordingRides() override
    {
        check("recordingRides");
        return inner.recordingRides();
    }
    std::vector<RideSummary> listSummaries() override { return inner.listSummaries(); }
    std::optional<CompletedRide> ride(const std::string& id) override
    {
        check("ride");
        return inner.ride(id);
    }
    std::optional<std::filesystem::path> dataURL(const std::string& id) override { return inner.dataURL(id); }
    void deleteRide(const std::string& id) override
    {
        check("deleteRide");
        inner.deleteRide(id);
    }
    std::set<std::string> pendingReviewIDs() override
    {
        check("pendingReviewIDs");
        return inner.pendingReviewIDs();
    }
    void setPendingReview(const std::string& id, bool pending) override
    {
        check("setPendingReview");
        inner.setPendingReview(id, pending);
    }
    std::set<std::string> simulationIDs() override { return inner.simulationIDs(); }
    void markReal(const std::string& id) override { inner.markReal(id); }
    void updateDevices(const std::string& id, const std::vector<RideDevice>& devices) override
    {
        inner.updateDevices(id, devices);
    }
    void updateRender(const std::string& id, const RideRender& render) override { inner.updateRender(id, render); }
    void markBanded(const std::string& id) override { inner.markBanded(id); }

private:
    void check(const std::string& step)
    {
        if (failing.contains(step))
            throw MessageError(step + " refused");
    }
};

// A settings store whose writes can be made to fail.
class SwitchableStore final : public KeyValueStore {
public:
    InMemoryKeyValueStore inner;
    // Both switches throw before inner is reached, so a failed write keeps the old value. remove()
    // obeys neither.
    bool writesFail = false;
    bool readsFail = false;
    std::optional<std::string> read(std::string_view key) override
    {
        if (readsFail)
            throw MessageError("store unreadable");
        return inner.read(key);
    }
    void write(std::string_view key, std::string_view value) override
    {
        if (writesFail)
            throw MessageError("store full");
        inner.write(key, value);
    }
    void remove(std::string_view key) override { inner.remove(key); }
};

// Keeps the lifecycle calls in order as short words. State changes are only counted, so that calls
// can be compared with an exact list however often the state is published.
class RecordingSideEffects final : public RideSideEffects {
public:
    std::vector<std::string> calls;
    int publications = 0;
    void controllerStarted() override { calls.emplace_back("started"); }
    void ridingChanged(bool riding) override { calls.emplace_back(riding ? "riding" : "not riding"); }
    void rideBegan() override { calls.emplace_back("began"); }
    void rideEnded() override { calls.emplace_back("ended"); }
    void stateChanged(const std::optional<RideState>&, const std::optional<RideState>&,
                      const WorkoutSchedule*) override
    {
        ++publications;
    }
};

class RecordingAnalytics final : public RideAnalyticsSender {
public:
    std::vector<std::pair<std::string, Properties>> events;
    void send(const std::string& event, const Properties& properties) override { events.emplace_back(event, properties); }
    // Event names in sending order, repeats included, for tests that do not care about the
    // properties.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& [name, properties] : events)
            out.push_back(name);
        return out;
    }
};

// Gives each test its own doubles, folder and clock. Declaration order matters: sessions is built
// from store, and controller comes last so that it is destroyed before the scheduler whose address
// services() hands out.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // A folder of its own: two checkouts may run the same test at the same time.
        std::string pattern = (std::filesystem::path(::testing::TempDir()) /
                               ("controller-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                "-XXXXXX"))
                                  .string();
        // mkdtemp replaces the Xs in the string itself, so pattern must be writable. It also
        // creates the folder, which has to happen before the recorder is given it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        recorder = std::make_shared<RideRecorder>(folder);
        trainer->clock = &scheduler;
    }
    void TearDown() override
    {
        // The controller goes first, so that it is not still at work over a folder being removed.
        controller.reset();
        std::filesystem::remove_all(folder);
    }

    ActiveRideController::Services services()
    {
        ActiveRideController::Services s;
        s.trainer = trainer;
        s.recorder = recorder;
        s.history = history;
        s.sessionStore = sessions;
        s.sideEffects = effects;
        s.analytics = analytics;
        s.scheduler = &scheduler;
        s.routeLoader = [](const std::string& id) {
            // Any id loads: the route is the same each time apart from the id asked for.
            auto route = straightRoute(5000, 10);
            route.id = id;
            return route;
        };
        return s;
    }

    // The app is gone mid-ride: the controller dies without finishing, as in a crash.
    void crash()
    {
        // Afterwards controller is null and a reference from make() is invalid until make() or
        // started() is called again. The history, trainer and effects carry over with their
        // contents; recorder and sessions are replaced and lose what they held in memory.
        controller.reset();
        recorder = std::make_shared<RideRecorder>(folder);
        sessions = std::make_shared<RideSessionStore>(store);
    }
    ActiveRideController& make() { return make(services()); }
    ActiveRideController& make(ActiveRideController::Services s)
    {
        controller = std::make_unique<ActiveRideController>(std::move(s));
        return *controller;
    }

    void connectTrainer()
    {
        trainer->connect("kickr");
        scheduler.runDue();
    }

    // A ride on the connected trainer, its engine started.
    ActiveRideController& started(const Workout& workout = steadyWorkout(600, 0.75), bool simulation = false)
    {
        connectTrainer();
        // A controller the test has already made is kept, so one with altered services can be
        // started too.
        auto& c = controller ? *controller : make();
        c.start(workout, 200, simulation, std::nullopt, std::string("w1"), true);
        scheduler.runDue();
        return c;
    }

    // `seconds` of pedalling: a reading at the start of each second, then the second passes.
    void pedal(int seconds, int watts = 180)
    {
        // From time t, pedal(3) sends readings stamped t, t+1 and t+2 and leaves the clock at t+3.
        for (int i = 0; i < seconds; ++i) {
            TrainerSample sample;
            sample.powerWatts = watts;
            sample.powerMeasuredAt = scheduler.now();
            sample.cadenceRPM = 90;
            trainer->samplePublisher.send(sample);
            scheduler.advance(1.0);
        }
    }

    // Reads through a new RideSessionStore, so the answer comes from the settings store and not
    // from anything sessions holds in memory.
    std::optional<ActiveRideSession> storedSession() { return RideSessionStore(store).load(); }

    std::filesystem::path folder;
    ManualScheduler scheduler {Date(700000000.0)};
    std::shared_ptr<ControlledTrainer> trainer = std::make_shared<ControlledTrainer>();
    std::shared_ptr<RideRecorder> recorder;
    std::shared_ptr<SwitchableHistory> history = std::make_shared<SwitchableHistory>();
    std::shared_ptr<SwitchableStore> store = std::make_shared<SwitchableStore>();
    std::shared_ptr<RideSessionStore> sessions = std::make_shared<RideSessionStore>(store);
    std::shared_ptr<RecordingSideEffects> effects = std::make_shared<RecordingSideEffects>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<ActiveRideController> controller;
};

} // namespace tarvik::testing
