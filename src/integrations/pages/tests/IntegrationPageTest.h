/*
 * Builds a complete app model over an in-process backend and drives it by hand, so page tests run
 * without real waiting for timers. SetUp wires the ride history, the ride sync and the
 * Intervals.icu service into one environment before the model is made from it. Tests then usually
 * sign in, start a page task and pump until it ends. The model, the sync and the pumping helpers
 * share one manual scheduler, so queued work moves only when a helper advances it and lets Qt
 * deliver its events.
 */
#pragma once

// The Intervals.icu and TrainingPeaks page models against the local backend and its service
// stand-ins: one opened rider whose ride history reaches the account.

#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/ServicePageBrowser.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "integrations/intervals/ServerIntervalsIcuService.h"
#include "integrations/pages/DeskIntervalsPage.h"
#include "integrations/pages/DeskTrainingPeaksPage.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalIntegrations.h"
#include "localbackend/LocalServiceStandIns.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/testing/KeptRide.h"
#include "training/CalendarDay.h"
#include "foundation/qt/testing/TaskHandleInternals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>

namespace tarvik {

using testing_support::ServicePageBrowser;

inline localbackend::LocalFault answering(int status, int times = -1)
{
    localbackend::LocalFault fault;
    fault.status = status;
    fault.times = times;
    return fault;
}

inline const std::string zwo =
    "<workout_file><name>Sweet spot</name><workout><SteadyState Duration=\"600\" Power=\"0.9\"/></workout></workout_file>";

// One opened rider over the local backend, with a ride history that reaches the account.
class IntegrationPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // The test's name is part of the path, so tests with different names in this fixture don't
        // share ride files. Clearing the folder first drops whatever an earlier run left there.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("pages-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "anna@example.com");
        // Written before the model is made, so the completed onboarding is already in the store
        // when the model starts.
        space.store->write(AppModel::onboardingCompletedKey, "1");
        AppEnvironment environment = environments(space, client);
        environment.rideHistory = history;
        environment.velmoraSync = std::make_shared<VelmoraRideSync>(space.secure, space.store, history, client, scheduler);
        // The service's callback holds the sync weakly, so it doesn't extend the sync's life. Once
        // the sync is gone the callback reports no session, just as when nobody is signed in.
        std::weak_ptr<VelmoraRideSync> weak = environment.velmoraSync;
        environment.intervalsService = std::make_shared<ServerIntervalsIcuService>(
            client, [weak]() -> std::optional<VelmoraSession> {
                const auto held = weak.lock();
                return held ? held->session() : std::nullopt;
            },
            environment.intervalsRepository, space.store);
        model = AppModel::make(environment, client);
        advance();
    }
    void TearDown() override
    {
        // Shut down before the folder goes, while the ride files are still in place. The
        // error_code overload keeps a failed removal from throwing out of teardown.
        model->shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void advance()
    {
        // Advancing by zero leaves the clock where it stands, so dates based on it don't move
        // between rounds.
        scheduler->advance(0);
        QCoreApplication::processEvents();
    }
    // Signed in, with the work a sign-in starts in the app run to its end.
    void signIn()
    {
        // The same three values SetUp gave the backend's accounts, so app and backend agree on who
        // is signed in.
        model->velmoraSync().acceptSession({"t", "anna", "anna@example.com"}, std::nullopt);
        // One round can queue work for the next, hence the repetition. The count is fixed and
        // nothing checks that the work has ended; wait for a particular result with pumpUntil.
        for (int i = 0; i < 50; ++i)
            advance();
    }
    // A fatal assertion returns only from this helper. After a timeout the failure is recorded,
    // but the calling test carries on with its next line.
    void pumpUntil(const std::function<bool()>& done) { ASSERT_TRUE(testing_support::pumpUntil(*scheduler, done, 5)) << "gave up waiting"; }
    template<typename T>
    void run(QCoro::Task<T> task)
    {
        auto handle = TaskHandle<T>(std::move(task));
        // Waits for the end only: the task's result is dropped and an exception isn't reported
        // here. Use failed() where that matters.
        pumpUntil([&] { return handle.isFinished(); });
    }
    void finish(const TaskHandle<>& handle)
    {
        pumpUntil([&] { return handle.isFinished(); });
    }
    // Runs a task that may throw; whether it did.
    bool failed(QCoro::Task<> task)
    {
        auto handle = TaskHandle<>(std::move(task));
        pumpUntil([&] { return handle.isFinished(); });
        return TaskHandleInternals::hasFailed(handle);
    }
    Json& user() { return backend.get<localbackend::LocalAccounts>().user("anna"); }
    std::string day(int offset = 0) const
    {
        // Steps are 24 hours from the scheduler's time, not from midnight: day(-1) formats the
        // instant 800000000 - 86400 = 799913600 in the local calendar.
        return CalendarDay::string(scheduler->now().addingSeconds(86400.0 * offset), Calendar::systemLocal(2));
    }
    std::size_t calls(const char* method, const char* path) const
    {
        return backend.requestsTo(method, QString::fromLatin1(path)).size();
    }
    // A ride finished and kept as the app keeps one.
    void addRide(const std::string& id)
    {
        RecordingRide row;
        row.id = id;
        row.name = "Morning ride";
        row.ftp = 250;
        tarvik::testing::keepSteadyRide(*history, folder, row, Date(800000000), 60);
        // Must follow keepSteadyRide, which puts the ride with this id into the history.
        history->setPendingReview(id, false);
    }

    // Declaration order matters here: client and browser are built from the backend, and
    // environments from the scheduler. Destruction runs in reverse, so the backend outlives the
    // members made from it.
    localbackend::LocalBackend backend;
    std::shared_ptr<VelmoraClient> client = testing_support::directClient(backend);
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<ServicePageBrowser> browser = std::make_shared<ServicePageBrowser>(backend);
    std::filesystem::path folder;
    std::shared_ptr<AppModel> model;
};

} // namespace tarvik
