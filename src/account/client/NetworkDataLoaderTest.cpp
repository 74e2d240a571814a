#include "account/client/NetworkDataLoader.h"

#include "account/client/testing/VelmoraBackendFixture.h"
#include "account/client/VelmoraTransportError.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarvik {
namespace {

using localbackend::LocalBackend;
using localbackend::LocalFault;
using testing_support::await;
using testing_support::runUntil;
using testing_support::syncErrorOf;

// The account client over the live loader against a hostile local backend: answers that drip,
// headers without end, JSON bigger than its endpoint takes. Deadlines run on virtual time.
class NetworkDataLoaderTest : public testing_support::VelmoraBackendTest {
protected:
    // A client whose loader is timed by the test's clock and reads JSON through `runner`.
    std::shared_ptr<VelmoraClient> timedClient(BackgroundRunner runner = threadPoolRunner())
    {
        auto timed = std::make_shared<NetworkDataLoader>(
            scheduler, NetworkDataLoader::certificates(QString::fromStdString(backend->caFile().string())),
            NetworkDataLoader::maxReplyBytes, std::move(runner));
        return std::make_shared<VelmoraClient>(backend->baseURL(), timed);
    }
    VelmoraSession anna() { return sessionFor("anna@example.com"); }

    template<typename T>
    static T resultOf(const TaskHandle<T>& handle)
    {
        auto reading = [](TaskHandle<T> h) -> QCoro::Task<T> { co_return co_await h.result(); };
        return await(reading(handle));
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
};

// One byte at a time keeps the wait for the next byte short; the request's deadline ends it at
// 60 s all the same, and the failure is one of the network.
TEST_F(NetworkDataLoaderTest, ADrippingAnswerFailsAtTheDeadline)
{
    const auto timed = timedClient();
    const auto session = anna();
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.afterHandling = true, .dripMilliseconds = 5, .paddedTo = 8000});
    TaskHandle<VelmoraProfile> profile(timed->profile(session));
    for (int step = 0; step < 6; ++step) {
        const qint64 seen = backend->spoiltBytesSent();
        ASSERT_TRUE(runUntil([&] { return backend->spoiltBytesSent() > seen; }));
        ASSERT_FALSE(profile.isFinished()) << "after " << step * 10 << " s";
        scheduler->advance(10);
    }
    ASSERT_TRUE(runUntil([&] { return profile.isFinished(); }));
    try {
        resultOf(profile);
        FAIL() << "a dripping answer was taken";
    } catch (const VelmoraTransportError& error) {
        EXPECT_EQ(error.description(), "The network connection failed: The request timed out.");
    }
    EXPECT_LT(backend->spoiltBytesSent(), 8000);
}

// An endless header fails as an invalid answer once the header limit is passed; the server gets
// nowhere near sending all it would.
TEST_F(NetworkDataLoaderTest, AnEndlessHeaderIsAnInvalidResponse)
{
    const auto session = anna();
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.endlessHeader = true});
    const auto failed = syncErrorOf(client->profile(session));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->description(), "tarvik returned an invalid response.");
    EXPECT_LT(backend->spoiltBytesSent(), LocalBackend::endlessHeaderLimit / 4);
}

// A single record takes far less than the loader's 32 MiB; a list that grows with the rider's
// history takes more, still well under it.
TEST_F(NetworkDataLoaderTest, EachEndpointTakesJSONUpToItsOwnLimit)
{
    const auto session = anna();
    struct Case {
        const char* path;
        qint64 size;
        bool taken;
    };
    const std::vector<Case> cases {
        {"v1/me", 1024 * 1024, true},
        {"v1/me", 3 * 1024 * 1024, false},
        {"v1/activities", 3 * 1024 * 1024, true},
        {"v1/activities", 9 * 1024 * 1024, false},
    };
    for (const auto& c : cases) {
        backend->fail("GET", QString::fromLatin1(c.path), LocalFault {.afterHandling = true, .paddedTo = c.size, .times = 1});
        std::optional<std::string> failure;
        try {
            if (std::string_view(c.path) == "v1/me")
                await(client->profile(session));
            else
                await(client->activities(std::nullopt, session));
        } catch (const Error& error) {
            failure = error.description();
        }
        if (c.taken)
            EXPECT_EQ(failure, std::nullopt) << c.path << " " << c.size;
        else
            EXPECT_EQ(failure, std::optional<std::string>("tarvik returned an invalid response.")) << c.path << " " << c.size;
    }
    EXPECT_LT(VelmoraClient::listAnswerBytes, NetworkDataLoader::maxReplyBytes / 2);
}

// The answer's JSON is read in the runner, never on the main thread: the request is not done
// until the runner has run the parse, and the client then reads the parsed document.
TEST_F(NetworkDataLoaderTest, JSONIsReadOffTheMainThread)
{
    std::vector<std::function<void()>> jobs;
    const auto timed = timedClient([&jobs](std::function<void()> job) { jobs.push_back(std::move(job)); });
    const auto session = anna();
    TaskHandle<VelmoraSession> profile(timed->validateSession(session));
    ASSERT_TRUE(runUntil([&] { return !jobs.empty() || profile.isFinished(); }));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_FALSE(profile.isFinished());
    std::thread worker(jobs.front());
    worker.join();
    ASSERT_TRUE(runUntil([&] { return profile.isFinished(); }));
    EXPECT_EQ(resultOf(profile).email, "anna@example.com");
}

} // namespace
} // namespace tarvik
