#include "DesktopLiveCourseLogic.h"

#include "Testing/TestAccounts.h"
#include "foundation/Json.h"
#include "testing/ManualScheduler.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalWorldLive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

Route course(const std::string& id)
{
    Route route;
    route.id = id;
    route.name = id;
    route.lengthMeters = 1000;
    route.points = {{0, 46, 14, 0, 0}, {500, 46.005, 14.002, 5, 0.01}, {1000, 46.01, 14, 0, -0.01}};
    return route;
}

WorldLiveFeed::View reply(std::optional<std::string> route, int riders)
{
    WorldLiveFeed::View view {std::move(route), {}};
    for (int i = 0; i < riders; ++i)
        view.riders.push_back({std::uint32_t(i + 1), 100.0 * i, 8, false});
    return view;
}

// A world that keeps what it was handed.
struct RecordingWorld : RideWorldDisplay {
    std::vector<Frame> frames;
    std::vector<WorldRemoteRider> riders;
    void show(const Frame& frame) override { frames.push_back(frame); }
    std::string sceneURL() const override { return "qrc:/world.qml"; }
    void setSocial(const RideWorldSocial* social) override { riders = social ? social->worldRiders : std::vector<WorldRemoteRider> {}; }
};

class DesktopLiveCourseLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        logic.setCatalogue({"a", "b", "broken"}, [](const std::string& id) {
            if (id == "broken")
                throw std::runtime_error("no such course");
            return course(id);
        });
        logic.show(course("a"));
    }
    void TearDown() override
    {
        logic.stop();
        DesktopLiveCourseLogic::setServices({});
    }
    // Outlives the logic, which may hold its sleep.
    ManualScheduler clock {Date(1000)};
    DesktopLiveCourseLogic logic;
};

TEST_F(DesktopLiveCourseLogicTest, OnlyAFirstAnswerAboutAnotherRideableCourseSwitchesIt)
{
    // Not rideable, or asked with a course: no switch, and riders of another course are ignored.
    logic.apply(reply("z", 2), true);
    logic.apply(reply("b", 2), false);
    EXPECT_EQ(logic.routeID(), "a");
    EXPECT_TRUE(logic.riders().empty());
    EXPECT_EQ(logic.pillText(), logic.name());

    QSignalSpy switched(&logic, &DesktopLiveCourseLogic::courseChanged);
    logic.apply(reply("b", 2), true);
    EXPECT_EQ(logic.routeID(), "b");
    EXPECT_EQ(switched.count(), 1);
    ASSERT_EQ(logic.riders().size(), 2u);
    EXPECT_TRUE(logic.live());
    EXPECT_EQ(logic.pillText(), "Live on " + logic.name());
    // The riders sit on the route line, within the square.
    const QList<QPointF> points = logic.riderPoints();
    ASSERT_EQ(points.size(), 2);
    for (const QPointF& p : points) {
        EXPECT_GE(p.x(), 0);
        EXPECT_LE(p.y(), 1);
    }

    // No answer, or one without a course: the riders stay.
    logic.apply(std::nullopt, false);
    logic.apply(reply(std::nullopt, 0), false);
    EXPECT_EQ(logic.riders().size(), 2u);
    // An empty list for the course on show clears them and the pill falls back to the name.
    logic.apply(reply("b", 0), false);
    EXPECT_FALSE(logic.live());
    EXPECT_EQ(logic.pillText(), logic.name());

    // A course that fails to load leaves none on show: no pill, no line.
    logic.apply(reply("broken", 1), true);
    EXPECT_EQ(logic.routeID(), "");
    EXPECT_EQ(logic.pillText(), "");
    EXPECT_TRUE(logic.points().isEmpty());
}

TEST_F(DesktopLiveCourseLogicTest, TheCourseAndItsRidersGoToTheWorldSeenFromAbove)
{
    auto world = std::make_shared<RecordingWorld>();
    DesktopLiveCourseLogic::Services services;
    services.world = [world](Scheduler&) { return world; };
    DesktopLiveCourseLogic::setServices(services);
    logic.use(clock, {});
    // No world before the backdrop is on screen: the line stands in.
    EXPECT_TRUE(logic.showsLine());
    EXPECT_EQ(logic.worldScene(), QString());

    QSignalSpy changes(&logic, &DesktopLiveCourseLogic::worldChanged);
    logic.follow();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(logic.showsWorld());
    EXPECT_FALSE(logic.showsLine());
    EXPECT_EQ(logic.worldScene(), QStringLiteral("qrc:/world.qml"));
    ASSERT_EQ(world->frames.size(), 1u);
    const RideWorldDisplay::Frame& first = world->frames.back();
    EXPECT_EQ(first.route.id, "a");
    EXPECT_EQ(first.camera, VelmoraWorldCamera::overview);
    EXPECT_TRUE(first.night);
    EXPECT_FALSE(first.showsLoadingCover);
    EXPECT_FALSE(first.motion.paused);
    EXPECT_EQ(first.position.distanceMeters, 0);

    // A switch hands the world the new course, and the riders field by field.
    logic.apply(reply("b", 2), true);
    EXPECT_EQ(world->frames.back().route.id, "b");
    ASSERT_EQ(world->riders.size(), 2u);
    EXPECT_EQ(world->riders[1], (WorldRemoteRider {2, 100, 8, 0, false, false, std::nullopt}));
    logic.apply(reply("b", 0), false);
    EXPECT_TRUE(world->riders.empty());

    // Reduced motion holds the camera still.
    const std::size_t shown = world->frames.size();
    logic.setStillCamera(true);
    logic.setStillCamera(true);
    ASSERT_EQ(world->frames.size(), shown + 1);
    EXPECT_TRUE(world->frames.back().motion.paused);

    // No course on show: no world (and nothing behind it).
    logic.apply(reply("broken", 1), true);
    EXPECT_FALSE(logic.showsWorld());
    EXPECT_FALSE(logic.showsLine());
    EXPECT_EQ(logic.worldSource(), nullptr);
    logic.apply(reply("a", 1), true);
    EXPECT_TRUE(logic.showsWorld());
    EXPECT_EQ(world->frames.back().route.id, "a");

    // A world that cannot draw here gives way to the line for good.
    changes.clear();
    world->onFailure("no graphics device");
    world->onFailure("no graphics device");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(logic.showsWorld());
    EXPECT_TRUE(logic.showsLine());
    EXPECT_EQ(logic.worldScene(), QString());
}

TEST_F(DesktopLiveCourseLogicTest, ALostWorldComesBackAfterWaitsThatDoubleAndStartOverAfterASteadyWhile)
{
    auto world = std::make_shared<RecordingWorld>();
    DesktopLiveCourseLogic::Services services;
    services.world = [world](Scheduler&) { return world; };
    DesktopLiveCourseLogic::setServices(services);
    logic.use(clock, {});
    logic.follow();
    ASSERT_TRUE(logic.showsWorld());
    // Lost, and lost again soon after each new world: the line for the whole wait, then the
    // world; each wait twice the last, up to the limit. A second word of the same loss counts once.
    const auto lose = [&](double wait, const std::string& why) {
        world->onLost("world child ended");
        world->onLost("world child ended");
        EXPECT_TRUE(logic.showsLine()) << why;
        EXPECT_FALSE(logic.showsWorld()) << why;
        clock.advance(wait - 0.01);
        EXPECT_TRUE(logic.showsLine()) << why << ": still waiting";
        clock.advance(0.01);
        EXPECT_TRUE(logic.showsWorld()) << why << ": made anew after " << wait << " s";
    };
    for (const double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0, 256.0, 300.0, 300.0}) {
        world->onReady();
        clock.advance(DesktopLiveCourseLogic::worldSteadySeconds - 1);
        lose(wait, "soon after it drew");
    }
    // One that was never ready waits longer still; one that drew for a steady while starts over.
    lose(300, "never ready");
    world->onReady();
    clock.advance(DesktopLiveCourseLogic::worldSteadySeconds);
    lose(2, "after a steady while");
    lose(4, "never ready again");

    // A world that cannot draw here during a wait: the line for good.
    world->onLost("world child does not answer");
    world->onFailure("no graphics device");
    clock.advance(DesktopLiveCourseLogic::worldRetryLimitSeconds);
    EXPECT_TRUE(logic.showsLine());
    EXPECT_FALSE(logic.showsWorld());
}

// A child that dies at once, as the world view tells it: the loss, then the view marked ready
// so its cover goes. It never drew, so the waits keep doubling up to their five minutes.
TEST_F(DesktopLiveCourseLogicTest, AWorldThatDiesAtOnceWaitsUpToTheLimitAndNeverStartsOver)
{
    auto world = std::make_shared<RecordingWorld>();
    DesktopLiveCourseLogic::Services services;
    services.world = [world](Scheduler&) { return world; };
    DesktopLiveCourseLogic::setServices(services);
    logic.use(clock, {});
    logic.follow();
    std::vector<double> waits;
    double startedAt = clock.continuousSeconds();
    for (int start = 0; start < 12 && clock.continuousSeconds() < 900; ++start) {
        ASSERT_TRUE(logic.showsWorld());
        world->onLost("world child ended");
        world->onReady();
        ASSERT_TRUE(logic.showsLine());
        while (!logic.showsWorld())
            ASSERT_TRUE(clock.runNext());
        waits.push_back(clock.continuousSeconds() - startedAt);
        startedAt = clock.continuousSeconds();
    }
    EXPECT_EQ(waits, (std::vector<double> {2, 4, 8, 16, 32, 64, 128, 256, 300, 300}));
}

// The feed loop against the local backend in virtual time: the first ask names no course and
// the backend answers about its busiest one; later asks name the course on show, every 3 s.
TEST_F(DesktopLiveCourseLogicTest, FollowsTheLiveFeedEveryThreeSecondsWhileOnScreen)
{
    localbackend::LocalBackend backend;
    auto& live = backend.get<localbackend::LocalWorldLive>();
    live.place("b", 3);
    logic.use(clock, {backend.baseURL().toString().toStdString(), backend.caFile()});
    const auto wait = [&](auto done) {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            clock.runDue();
        }
    };

    logic.follow();
    EXPECT_TRUE(logic.showsLine()) << "no world scene was handed in";
    wait([&] { return logic.riders().size() == 3; });
    EXPECT_EQ(logic.routeID(), "b");
    EXPECT_EQ(clock.pendingCount(), 1u); // the 3 s sleep

    live.place("b", 1);
    live.place("a", 9); // busier, but the course on show is asked by name now
    clock.advance(2.9);
    QCoreApplication::processEvents();
    EXPECT_EQ(logic.riders().size(), 3u);
    clock.advance(0.1);
    wait([&] { return logic.riders().size() == 1; });
    EXPECT_EQ(logic.routeID(), "b");

    // A failing feed changes nothing and the loop goes on.
    backend.fail("GET", "v1/world/live", localbackend::LocalFault {.malformed = true});
    clock.advance(3);
    wait([&] { return clock.pendingCount() == 1; });
    EXPECT_EQ(logic.riders().size(), 1u);

    // A redirect is not followed: the riders it points at are not taken.
    backend.route("GET", QStringLiteral("elsewhere/live"), [](localbackend::LocalRequest&) {
        return localbackend::LocalResponse::of(json::decode(
            R"({"routeId":"b","riders":[{"id":1,"d":1,"v":1,"p":false},{"id":2,"d":1,"v":1,"p":false}]})"));
    });
    backend.fail("GET", "v1/world/live",
                 localbackend::LocalFault {.redirectTo = backend.url(QStringLiteral("elsewhere/live")).toString()});
    clock.advance(3);
    wait([&] { return clock.pendingCount() == 1; });
    EXPECT_EQ(logic.riders().size(), 1u);
    EXPECT_TRUE(backend.requestsTo("GET", QStringLiteral("elsewhere/live")).empty());

    // Off screen: no more asks.
    logic.stop();
    EXPECT_EQ(clock.pendingCount(), 0u);
}

} // namespace
} // namespace tarvik::testing
