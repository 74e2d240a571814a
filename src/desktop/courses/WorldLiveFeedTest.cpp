#include "desktop/courses/DeskCourses.h"
#include "desktop/courses/WorldLiveFeed.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Json.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalWorldLive.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(WorldLiveFeedTest, AnswersCountOnlyForTheAskedCourse)
{
    struct Case {
        std::string body;
        std::optional<int> count;
    };
    const std::vector<Case> cases {
        {R"({"routeId":"a","riders":[{"id":1,"d":10,"v":8,"p":false},{"id":2,"d":0,"v":0,"p":true}]})", 2},
        {R"({"routeId":"a","riders":[]})", 0},
        {R"({"routeId":null,"riders":[]})", std::nullopt},
        {R"({"riders":[]})", std::nullopt},
        {R"({"routeId":"b","riders":[]})", std::nullopt},
        {R"({"routeId":"a","riders":[{"id":1,"d":10,"v":8}]})", std::nullopt}, // no "p"
        {R"({"routeId":"a","riders":[{"id":-1,"d":10,"v":8,"p":false}]})", std::nullopt},
        {R"({"routeId":"a"})", std::nullopt},
        {"not json", std::nullopt},
        {R"({"routeId":"a","riders":[],"extra":1})", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorldLiveFeed::count(c.body, "a"), c.count) << c.body;
    EXPECT_EQ(WorldLiveFeed::url(QUrl("https://h.example/"), std::string("ec a&b")).toString(QUrl::FullyEncoded),
              "https://h.example/v1/world/live?route=ec%20a%26b");
    EXPECT_EQ(WorldLiveFeed::url(QUrl("https://h.example/api"), std::nullopt).toString(), "https://h.example/api/v1/world/live");
}

Route named(std::string id)
{
    Route route;
    route.id = std::move(id);
    route.lengthMeters = 1000;
    route.points = {{0, 46, 14, 0, 0}, {1000, 46.01, 14, 0, 0}};
    return route;
}

// A catalogue of `ids`, all rideable, whose riders come from `backend`'s live feed.
DeskCourses::Sources feedSources(const localbackend::LocalBackend& backend, std::vector<std::string> ids)
{
    DeskCourses::Sources sources;
    sources.catalogue = [ids] {
        std::vector<Route> routes;
        for (const auto& id : ids)
            routes.push_back(named(id));
        return routes;
    };
    sources.rideableIDs = [ids] { return std::set<std::string, std::less<>>(ids.begin(), ids.end()); };
    sources.liveFeedBase = backend.baseURL().toString().toStdString();
    sources.extraCAFile = backend.caFile();
    return sources;
}

// The riders loop against the local backend: one request per catalogue course, a refresh when the
// last one is 29 s old, and nothing after the page stops following.
TEST(DeskCoursesRidersTest, CountsComeFromTheLiveFeedEveryThirtySeconds)
{
    testApplication();
    localbackend::LocalBackend backend;
    auto& live = backend.get<localbackend::LocalWorldLive>();
    live.place("a", 3);
    live.place("b", 0);
    ManualScheduler clock {Date(1000)};
    const DeskCourses::Sources sources = feedSources(backend, {"a", "b", "c"});
    DeskCourses courses(clock, sources);
    courses.sync(LocalRiderProfileRepository {std::make_shared<InMemoryKeyValueStore>()});

    const auto wait = [&](auto done) {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    };
    courses.followRiders();
    wait([&] { return !courses.riding().empty(); });
    // "c" answers with its own id and no riders placed: 0.
    EXPECT_EQ(courses.riding(), (std::map<std::string, int> {{"a", 3}, {"b", 0}, {"c", 0}}));
    live.place("a", 5);
    clock.advance(29);
    QCoreApplication::processEvents();
    EXPECT_EQ(courses.riding().at("a"), 3); // still asleep
    clock.advance(1);
    wait([&] { return courses.riding().at("a") == 5; });
    EXPECT_EQ(courses.riding().at("a"), 5);

    // A malformed answer drops that course's count at the next refresh.
    backend.fail("GET", "v1/world/live", localbackend::LocalFault {.malformed = true});
    courses.stopFollowingRiders();
    clock.advance(40);
    courses.followRiders();
    wait([&] { return courses.riding().empty(); });
    EXPECT_TRUE(courses.riding().empty());
    courses.stopFollowingRiders();
    EXPECT_EQ(clock.pendingCount(), 0u);
}

// The live feed follows no redirect, and an answer that drips ends at its deadline on the page's
// clock: neither gives a count, and the next round counts again.
TEST(DeskCoursesRidersTest, ARedirectOrADrippingAnswerGivesNoCount)
{
    testApplication();
    localbackend::LocalBackend backend;
    backend.get<localbackend::LocalWorldLive>().place("a", 3);
    backend.route("GET", QStringLiteral("elsewhere/live"), [](localbackend::LocalRequest&) {
        return localbackend::LocalResponse::of(json::decode(R"({"routeId":"a","riders":[{"id":1,"d":1,"v":1,"p":false}]})"));
    });
    ManualScheduler clock {Date(1000)};
    const DeskCourses::Sources sources = feedSources(backend, {"a"});
    DeskCourses courses(clock, sources);
    courses.sync(LocalRiderProfileRepository {std::make_shared<InMemoryKeyValueStore>()});
    const auto wait = [&](auto done) {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return done();
    };

    backend.fail("GET", QStringLiteral("v1/world/live"),
                 localbackend::LocalFault {.redirectTo = backend.url(QStringLiteral("elsewhere/live")).toString(), .times = 1});
    courses.setRiding({{"a", 99}});
    courses.followRiders();
    EXPECT_TRUE(wait([&] { return courses.riding().empty(); }));
    EXPECT_TRUE(backend.requestsTo("GET", QStringLiteral("elsewhere/live")).empty());
    courses.stopFollowingRiders();

    backend.fail("GET", QStringLiteral("v1/world/live"),
                 localbackend::LocalFault {.afterHandling = true, .dripMilliseconds = 5, .paddedTo = 8000, .times = 1});
    courses.setRiding({{"a", 99}});
    clock.advance(40);
    courses.followRiders();
    const double steps = WorldLiveFeed::deadlineSeconds / 5;
    for (int step = 0; step < steps; ++step) {
        const qint64 seen = backend.spoiltBytesSent();
        ASSERT_TRUE(wait([&] { return backend.spoiltBytesSent() > seen; }));
        EXPECT_EQ(courses.riding().size(), 1u);
        clock.advance(5);
    }
    EXPECT_TRUE(wait([&] { return courses.riding().empty(); }));
    EXPECT_LT(backend.spoiltBytesSent(), 8000);

    clock.advance(30);
    EXPECT_TRUE(wait([&] { return courses.riding().count("a") == 1; }));
    EXPECT_EQ(courses.riding(), (std::map<std::string, int> {{"a", 3}}));
    courses.stopFollowingRiders();
}

// A riders request in flight keeps the page's scheduler after the page and the scheduler's other
// owner (the rider's model, at a sign-in or a quit) are gone: its connection still draws on it
// until the answer comes, and lets go of it then.
TEST(DeskCoursesRidersTest, ARequestInFlightKeepsTheSchedulerAfterThePageGoes)
{
    testApplication();
    localbackend::LocalBackend backend;
    backend.get<localbackend::LocalWorldLive>().place("a", 3);
    auto clock = std::make_shared<ManualScheduler>(Date(1000));
    const std::weak_ptr<ManualScheduler> watched = clock;
    const DeskCourses::Sources sources = feedSources(backend, {"a"});
    auto courses = std::make_unique<DeskCourses>(std::shared_ptr<Scheduler>(clock), sources);
    courses->sync(LocalRiderProfileRepository {std::make_shared<InMemoryKeyValueStore>()});

    courses->followRiders(); // the request is on its way: its connection waits for the network
    courses.reset();
    clock.reset();
    EXPECT_FALSE(watched.expired());
    QElapsedTimer guard;
    guard.start();
    while (!watched.expired() && guard.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("v1/world/live")).size(), 1u);
}

} // namespace
} // namespace tarvik
