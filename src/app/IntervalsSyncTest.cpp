// The Intervals.icu connection check against the local backend: the connected flag follows the
// account once per account, a check that cannot finish is tried again, and the profile pull asks
// nothing without chosen fields or a connection.

#include "account/client/testing/DirectBackendLoader.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "app/IntervalsSync.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tarvik {
namespace {

// One rider, anna, on an in-process backend, with a memory store and a virtual clock, so a test
// can read both the stored flag and the requests that led to it.
class IntervalsSyncTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "anna@example.com");
        // Written before the model is made, so the model starts with onboarding already marked as
        // completed.
        space.store->write(AppModel::onboardingCompletedKey, "1");
        model = AppModel::make(environments(space, client), client);
        advance();
    }
    void TearDown() override { model->shutdown(); }
    // Moves the virtual clock by nothing and then gives the Qt event loop a turn, so pending work
    // proceeds while no time passes.
    void advance()
    {
        scheduler->advance(0);
        QCoreApplication::processEvents();
    }
    // Pumps until the task ends, for at most 100 rounds, so a task that hangs fails here instead
    // of blocking the suite. The task's result is dropped.
    template<typename T>
    void run(QCoro::Task<T> task)
    {
        auto handle = TaskHandle<T>(std::move(task));
        for (int i = 0; i < 100 && !handle.isFinished(); ++i)
            advance();
        ASSERT_TRUE(handle.isFinished());
    }
    // Empty means the flag was never written, which the tests keep apart from a stored false.
    std::optional<std::string> flag() { return space.store->read(LocalIntervalsIcuRepository::connectedKey); }
    // A reference into the backend's own record, so an assignment changes what the next request
    // finds.
    Json& connections() { return backend.get<localbackend::LocalAccounts>().user("anna")["integrations"]; }
    std::size_t snapshots() { return backend.requestsTo("GET", QStringLiteral("v1/integrations/snapshot")).size(); }

    localbackend::LocalBackend backend;
    // Members initialise in declaration order: the client needs the backend above it, and the
    // environments below need the scheduler.
    std::shared_ptr<VelmoraClient> client = testing_support::directClient(backend);
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<AppModel> model;
};

TEST_F(IntervalsSyncTest, SignedOutNothingIsChecked)
{
    run(model->intervals().syncConnection());
    EXPECT_EQ(model->intervals().checkedAccount(), std::nullopt);
    EXPECT_EQ(flag(), std::nullopt);
}

TEST_F(IntervalsSyncTest, TheFlagFollowsTheAccountOncePerAccountAndADeferredCheckRunsAgain)
{
    model->velmoraSync().acceptSession({"t", "anna", "anna@example.com"}, std::nullopt);
    localbackend::LocalFault unavailable;
    unavailable.status = 503;
    // One failure only: the first check fails and the second gets an answer.
    unavailable.times = 1;
    backend.fail("GET", QStringLiteral("v1/integrations/snapshot"), unavailable);
    // Set beforehand to show that a failed check leaves the stored value alone instead of writing
    // false.
    space.store->write(LocalIntervalsIcuRepository::connectedKey, "true");
    run(model->intervals().syncConnection());
    EXPECT_EQ(flag(), std::optional<std::string>("true"));
    EXPECT_EQ(model->intervals().checkedAccount(), std::nullopt);

    connections()["intervals"] = Json {{"state", "reconnect_required"}};
    run(model->intervals().syncConnection());
    EXPECT_EQ(flag(), std::optional<std::string>("false"));
    EXPECT_EQ(model->intervals().checkedAccount(), std::optional<std::string>("anna"));
    // Without a connection the check ends before it reconciles settings.
    EXPECT_TRUE(backend.requestsTo("GET", QStringLiteral("v1/integrations/intervals/settings")).empty());

    // Checked for this account: later calls ask nothing.
    connections()["intervals"] = Json {{"state", "connected"}};
    // The backend now says connected while the flag still says false, so a repeated check would
    // show in both the request count and the flag.
    const auto asked = snapshots();
    run(model->intervals().syncConnection());
    EXPECT_EQ(snapshots(), asked);
    EXPECT_EQ(flag(), std::optional<std::string>("false"));
}

TEST_F(IntervalsSyncTest, AConnectedAccountSetsTheFlagAndReconcilesTheSettings)
{
    connections()["intervals"] = Json {{"state", "connected"}};
    model->velmoraSync().acceptSession({"t", "anna", "anna@example.com"}, std::nullopt);
    run(model->intervals().syncConnection());
    EXPECT_EQ(flag(), std::optional<std::string>("true"));
    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("v1/integrations/intervals/settings")).size(), 1u);
}

TEST_F(IntervalsSyncTest, APullWithoutChosenFieldsOrConnectionAsksNothing)
{
    model->velmoraSync().acceptSession({"t", "anna", "anna@example.com"}, std::nullopt);
    run(model->intervals().pullProfile());
    // The first pull stopped for lack of a chosen field; with ftp chosen, the second gets past
    // that and stops because the rider is not connected.
    space.store->write(LocalIntervalsIcuRepository::profileSyncStorageKey(AthleteProfileField::ftp), "true");
    run(model->intervals().pullProfile());
    EXPECT_TRUE(backend.requestsTo("GET", QStringLiteral("v1/integrations/{provider}/profile")).empty());
}

} // namespace
} // namespace tarvik
