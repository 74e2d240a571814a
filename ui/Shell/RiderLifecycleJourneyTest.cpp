// A rider who used the app before opens it again: the real main window offscreen, the real rider
// accounts and model, the local backend's own endpoints, virtual time. What the app does by
// itself once the rider's window is up (the launch's sending pass, the 30 s sync loop, the
// support log stream, the session refresh, the end of the account check) is checked where the
// rider or the backend sees it.

#include "JourneyFixture.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "account/sync/VelmoraRideSync.h"
#include "diagnostics/SupportLog.h"
#include "diagnostics/live/SupportLogStreamer.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalActivities.h"
#include "localbackend/LocalBackend.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "storage/ScopedSecureStringStore.h"
#include "training/RiderWeightUnit.h"
#include "training/UserDefaultsFTPRepository.h"
#include "training/testing/RiderWeightUnitInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

using localbackend::LocalAccounts;
using localbackend::LocalBackend;
using localbackend::LocalFault;

// The local backend reached without a socket, except that the answers to the requests named
// here come `seconds` of virtual time late: a backend that is slow to answer them.
class SlowAnswers final : public UrlDataLoading {
public:
    SlowAnswers(LocalBackend& backend, std::shared_ptr<Scheduler> scheduler)
        : direct(std::make_shared<testing_support::DirectBackendLoader>(backend)), scheduler(std::move(scheduler))
    {
    }

    QCoro::Task<HttpReply> data(HttpRequest request) override
    {
        bool slow = false;
        for (const QString& path : slowPaths)
            slow = slow || request.url.path().endsWith(path);
        if (slow)
            co_await sleepFor(*scheduler, seconds);
        auto answer = direct->data(std::move(request));
        HttpReply reply = co_await answer;
        co_return reply;
    }

    // Endings of the paths whose answers are late.
    QStringList slowPaths;
    double seconds = 60;

private:
    std::shared_ptr<UrlDataLoading> direct;
    std::shared_ptr<Scheduler> scheduler;
};

// The support log stream of this test: its own log and cursor, posting to the local backend on
// virtual time, in the place of the process's streamer while it lives.
struct TestStream {
    TestStream(const std::filesystem::path& folder, const std::shared_ptr<ManualScheduler>& scheduler,
               std::shared_ptr<VelmoraClient> client)
        : log(folder, [scheduler] { return scheduler->clock().now(); }),
          streamer(
              log, std::make_shared<InMemoryKeyValueStore>(), scheduler,
              [client](std::string text, VelmoraSession session) -> QCoro::Task<> {
                  auto sent = client->sendSupportLog(std::move(text), std::move(session));
                  co_await sent;
              },
              true, [](std::function<void()> job) { job(); })
    {
        SupportLogStreamer::setShared(&streamer);
    }
    ~TestStream() { SupportLogStreamer::setShared(nullptr); }

    SupportLog log;
    SupportLogStreamer streamer;
};

constexpr const char* token = "t-anna";
constexpr const char* userID = "anna";
constexpr const char* email = "anna@example.com";

// What the last run left on this computer: anna signed in, onboarded and checked, her stores
// and rides; and the backend that knows her. `launch` opens the app over all of it.
struct Relaunch {
    Relaunch()
    {
        RiderWeightUnitInternals::setImperial(false);
        std::filesystem::create_directories(folder / "rides");
        backend.get<LocalAccounts>().adopt(token, userID, email);
        loader = std::make_shared<SlowAnswers>(backend, memory.scheduler);
        client = std::make_shared<VelmoraClient>(backend.baseURL(), loader);
        memory.backend = client;
        memory.environments.recorder = std::make_shared<RideRecorder>(folder / "rides");
        memory.environments.history = history;
        memory.stores[userID] = store;
        // The rider's account model uploads from her ride history.
        memory.adjustEnvironment = [this](AppEnvironment& environment) {
            environment.velmoraSync = std::make_shared<testing_support::CountingRideSync>(secure, store, history, client,
                                                                                          memory.scheduler);
        };
        lastRun()->acceptSession({token, userID, email}, std::nullopt);
        store->write(AppModel::onboardingCompletedKey, "true");
        store->write(AppModel::profilePulledAccountKey, userID);
        UserDefaultsFTPRepository(store).record(250, Date(800000000 - 86400));
    }
    ~Relaunch()
    {
        window.reset();
        memory.accounts.reset();
    }

    // The account model of the last run, over the same stores.
    std::unique_ptr<VelmoraRideSync> lastRun()
    {
        return std::make_unique<VelmoraRideSync>(secure, store, history, client, memory.scheduler);
    }

    // A ride the rider kept in the last run: its file written, stored, no longer pending review.
    void keepRide(const std::string& id)
    {
        testing::keepRide(*history, folder / "rides", {.id = id, .start = Date(800000000 - 3600), .ftp = 250, .target = 200});
    }

    void launch()
    {
        memory.make({rider(userID)});
        window = std::make_unique<ShellWindow>(*memory.accounts);
        memory.waitForRegistry();
        ASSERT_NE(memory.model(), nullptr);
    }

    // Moves virtual time on to `seconds` after the launch in short steps, the views following.
    void runUntil(double seconds)
    {
        while (elapsed < seconds - 1e-9) {
            const double step = std::min(0.25, seconds - elapsed);
            memory.advance(step);
            elapsed += step;
            window->settle();
        }
    }

    int activities() { return backend.get<localbackend::LocalActivities>().count(userID); }
    std::size_t uploadStarts() { return backend.requestsTo("POST", QStringLiteral("v1/activities/upload-init")).size(); }
    std::vector<std::string> streamed()
    {
        std::vector<std::string> batches;
        const Json& logs = backend.state()["accounts"]["supportLogs"];
        if (logs.is_array()) {
            for (const auto& batch : logs)
                batches.push_back(batch.get<std::string>());
        }
        return batches;
    }

    TestFolder scratch {"rider-lifecycle-"};
    std::filesystem::path folder = scratch.path;
    LocalBackend backend;
    TestAccounts memory;
    std::shared_ptr<SlowAnswers> loader;
    std::shared_ptr<VelmoraClient> client;
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<SecureStringStore> secure = std::make_shared<ScopedSecureStringStore>(memory.keychain, "rider.anna.");
    std::unique_ptr<TestStream> stream;
    std::unique_ptr<ShellWindow> window;
    double elapsed = 0;
};

struct Moment {
    double at; // seconds after the launch
    std::function<void(Relaunch&)> expect;
};

struct Case {
    const char* name;
    // What the last run left and how the backend behaves, before the app opens.
    std::function<void(Relaunch&)> before;
    std::vector<Moment> moments;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class RiderLifecycleJourney : public ::testing::TestWithParam<Case> {};

TEST_P(RiderLifecycleJourney, TheAppDoesItsOwnWorkOnceTheRidersWindowIsUp)
{
    const Case& c = GetParam();
    Relaunch app;
    c.before(app);
    app.launch();
    if (::testing::Test::HasFatalFailure())
        return;
    for (const Moment& moment : c.moments) {
        app.runUntil(moment.at);
        SCOPED_TRACE("at " + std::to_string(moment.at) + " s");
        moment.expect(app);
    }
    EXPECT_TRUE(app.window->warnings.isEmpty()) << app.window->warnings.join('\n').toStdString();
}

const Case cases[] = {
    {"AnUploadRefusedOnceIsSentAgainByTheThirtySecondPass",
     [](Relaunch& app) {
         app.keepRide("r1");
         app.lastRun()->enqueue("r1", std::nullopt);
         app.backend.fail("POST", QStringLiteral("v1/activities/upload-init"), LocalFault {.status = 503, .times = 1});
     },
     {{20,
       [](Relaunch& app) {
           EXPECT_EQ(app.uploadStarts(), 1u) << "the launch tried once and was refused";
           EXPECT_EQ(app.activities(), 0);
       }},
      {31, [](Relaunch& app) {
           EXPECT_EQ(app.uploadStarts(), 2u);
           EXPECT_EQ(app.activities(), 1) << "the sync loop's next pass sent it";
       }}}},
    {"ARideQueuedBeforeACrashGoesOutAtTheNextLaunch", [](Relaunch& app) {
         app.keepRide("r1");
         // Queued, then the app died before it was sent: nothing reached the backend.
         app.lastRun()->enqueue("r1", std::nullopt);
     },
     {{3, [](Relaunch& app) {
           EXPECT_EQ(app.activities(), 1);
           const auto outbox = VelmoraRideSync::outbox(*app.store);
           ASSERT_TRUE(outbox);
           EXPECT_TRUE(outbox->pending.empty());
           EXPECT_EQ(outbox->uploaded.count("r1"), 1u);
       }}}},
    {"TheSupportLogStreamsToTheAccount", [](Relaunch& app) {
         app.stream = std::make_unique<TestStream>(app.folder / "log", app.memory.scheduler, app.client);
         app.stream->log.note(SupportLog::Area::trainer, "trainer dropped out during the sprint");
     },
     {{16, [](Relaunch& app) {
           const auto batches = app.streamed();
           ASSERT_FALSE(batches.empty()) << "nothing was streamed";
           bool found = false;
           for (const auto& batch : batches)
               found = found || batch.find("trainer dropped out during the sprint") != std::string::npos;
           EXPECT_TRUE(found) << batches.front();
       }}}},
    {"TheSessionIsRefreshedOnOpen", [](Relaunch& app) {
         // The rider changed her address on another computer meanwhile.
         app.backend.get<LocalAccounts>().user(userID)["email"] = "anna.berg@example.com";
     },
     {{1, [](Relaunch& app) {
           const auto& session = app.memory.model()->velmoraSync().session();
           ASSERT_TRUE(session);
           EXPECT_EQ(session->email, "anna.berg@example.com");
           EXPECT_EQ(session->token, token);
       }}}},
    {"TheAccountCheckAtLaunchEndsAfterFiveSeconds", [](Relaunch& app) {
         // Not onboarded on this computer and the account not checked yet; the backend is too slow
         // to answer the check within its limit.
         app.store->remove(AppModel::onboardingCompletedKey);
         app.store->remove(AppModel::profilePulledAccountKey);
         app.loader->slowPaths = {QStringLiteral("/v1/me")};
     },
     {{4.5, [](Relaunch& app) {
           EXPECT_EQ(app.memory.model()->property("screenContent").toString(), QStringLiteral("checkingAccount"));
           EXPECT_EQ(app.window->visibleItem("onboardingView"), nullptr) << "the canvas alone shows";
           EXPECT_EQ(app.window->visibleItem("loadingIndicator"), nullptr);
           EXPECT_EQ(app.window->visibleItem("signInView"), nullptr);
       }},
      {5.5, [](Relaunch& app) {
           EXPECT_EQ(app.memory.model()->checkedAccount(), std::optional<std::string>(userID));
           EXPECT_NE(app.window->visibleItem("onboardingView"), nullptr);
       }}}},
};

INSTANTIATE_TEST_SUITE_P(Launch, RiderLifecycleJourney, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RiderLifecycleWindow, AMinimizedWindowFlushesTheSupportLogAndSyncsNoMoreUntilItIsBack)
{
    Relaunch app;
    app.stream = std::make_unique<TestStream>(app.folder / "log", app.memory.scheduler, app.client);
    app.launch();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    app.runUntil(3);
    AppModel* model = app.memory.model();
    const auto passes = [model] { return testing_support::counted(model->velmoraSync()).calls().retryPending; };
    const int before = passes();
    const int flushes = app.stream->streamer.flushes;

    app.window->window()->showMinimized();
    app.window->settle();
    EXPECT_EQ(app.stream->streamer.flushes, flushes + 1);
    app.runUntil(64);
    EXPECT_EQ(passes(), before) << "no pass while the window is put away";

    app.window->window()->showNormal();
    app.window->window()->requestActivate();
    app.window->settle();
    EXPECT_EQ(passes(), before + 1) << "the first pass at once when it is back";
    EXPECT_TRUE(app.window->warnings.isEmpty()) << app.window->warnings.join('\n').toStdString();
}

TEST(RiderLifecycleSwitch, AnotherRidersWindowRunsItsOwnLoopAndTheFirstRidersLoopStops)
{
    TestAccounts memory;
    RiderAccounts& accounts = memory.make({rider("anna"), rider("ben")});
    ShellWindow window(accounts);
    memory.waitForRegistry();
    const auto run = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.5) {
            memory.advance(std::min(0.5, seconds - t));
            window.settle();
        }
    };
    const auto passes = [](AppModel* model) { return testing_support::counted(model->velmoraSync()).calls().retryPending; };

    ASSERT_TRUE(accounts.select("anna", std::nullopt));
    run(5);
    AppModel* anna = accounts.model();
    ASSERT_NE(anna, nullptr);
    const int annasFirst = passes(anna);
    run(26); // anna's window has been up for 31 s
    EXPECT_EQ(passes(anna), annasFirst + 1) << "anna's loop passes every 30 s";

    ASSERT_TRUE(accounts.select("ben", std::nullopt));
    run(5);
    AppModel* ben = accounts.model();
    ASSERT_NE(ben, nullptr);
    ASSERT_NE(ben, anna);
    const int annasLast = passes(anna);
    const int bensFirst = passes(ben);
    run(26);
    EXPECT_EQ(passes(ben), bensFirst + 1) << "ben's window runs a loop of its own";
    EXPECT_EQ(passes(anna), annasLast) << "anna's loop went with her window";
}

} // namespace
} // namespace tarvik::testing
