// The ride's world scene without a GPU: what it hands the world view (camera, frame rate, ride
// state, labels) and how it loads the world of each course, in virtual time.

#include "RideWorldLabels.h"
#include "RideWorldScene.h"
#include "VelmoraWorldView.h"
#include "WorldRenderer.h"

#include "ride/recording/RideRenderCollector.h"
#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <deque>
#include <fstream>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// The flag folder is found beside the program, and the name cut needs Qt's text tables.
QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "tarvik_world_view_scene_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return *a;
}

Route course(const std::string& id)
{
    Route r;
    r.id = id;
    r.lengthMeters = 1000;
    for (int i = 0; i <= 10; ++i)
        r.points.push_back({i * 100.0, 46.0 + i * 0.0009, 14.0, 300.0 + i, 0.01});
    return r;
}

class RideWorldSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        folder = fs::path(::testing::TempDir()) / ("ride-world-scene-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        settings.background = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    }
    void make()
    {
        scene = std::make_unique<RideWorldScene>(scheduler, folder, settings);
    }
    // Runs the queued course loads and hands their results back.
    void loadAll()
    {
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
        scheduler.advance(0);
    }
    RideWorldDisplay::Frame frame(const std::string& id = "flat", double distance = 0)
    {
        RideWorldDisplay::Frame f;
        f.route = course(id);
        f.position.distanceMeters = distance;
        f.position.lapDistanceMeters = distance;
        f.motion.paused = false;
        return f;
    }

    fs::path folder;
    ManualScheduler scheduler {Date(800000000)};
    RideWorldScene::Settings settings;
    std::deque<std::function<void()>> jobs;
    std::unique_ptr<RideWorldScene> scene;
};

TEST_F(RideWorldSceneTest, TheWorldStyleIsTheRidesOwn)
{
    const VelmoraWorldStyle style = RideWorldScene::worldStyle();
    EXPECT_EQ(style.jersey, 0x5F1BD6u);
    EXPECT_EQ(style.accent, 0x1C1D22u);
    EXPECT_EQ(style.frame, 0xE9E8E3u);
    EXPECT_EQ(style.terrainExaggeration, 1.0f);
    EXPECT_EQ(style.seed, 7u);
    EXPECT_TRUE(style.showsLocalRider);
    EXPECT_FALSE(style.clearBackdrop);
    EXPECT_FALSE(style.showsReportGhosts);
    const VelmoraWorldRoute route = RideWorldScene::worldRoute_(course("flat"));
    ASSERT_EQ(route.points.size(), 11u);
    EXPECT_EQ(route.points[1].lat, 46.0009);
    EXPECT_EQ(route.points[1].ele, 301.0);
    EXPECT_EQ(route.isLoop, false);
    EXPECT_EQ(route.lengthMeters, 1000.0);
}

TEST_F(RideWorldSceneTest, ACourseWithWorldFilesShowsOnlyTheChaseCamera)
{
    std::ofstream(folder / "hilly.skyline") << "x";
    make();
    for (auto camera : {VelmoraWorldCamera::side, VelmoraWorldCamera::diorama, VelmoraWorldCamera::overview}) {
        auto f = frame("hilly");
        f.camera = camera;
        scene->show(f);
        EXPECT_EQ(scene->shownCamera(), VelmoraWorldCamera::chase);
        f = frame("flat");
        f.camera = camera;
        scene->show(f);
        EXPECT_EQ(scene->shownCamera(), camera);
    }
    EXPECT_TRUE(RideWorldScene::hasFiles(folder, "hilly"));
    EXPECT_FALSE(RideWorldScene::hasFiles(folder, "flat"));
    EXPECT_FALSE(RideWorldScene::hasFiles(folder, "../" + folder.filename().string() + "/hilly"));
}

TEST_F(RideWorldSceneTest, FrameRateFollowsHiddenInteractionAndRest)
{
    make();
    auto f = frame();
    f.motion.paused = true;
    scene->show(f);
    // The first 2.5 s on screen run fast.
    EXPECT_EQ(scene->framesPerSecond(), 120);
    f.isHidden = true;
    scene->show(f);
    EXPECT_EQ(scene->framesPerSecond(), 1); // hidden wins over interacting
    f.isHidden = false;
    scene->show(f);
    scheduler.advance(2.4);
    EXPECT_EQ(scene->framesPerSecond(), 120);
    scheduler.advance(0.2);
    // Paused with nobody around: resting once 2.5 s have passed.
    EXPECT_EQ(scene->framesPerSecond(), 5);
    // A remote rider joins: riding rate at once.
    RideWorldSocial social;
    social.worldRiders.push_back({7});
    scene->setSocial(&social);
    EXPECT_EQ(scene->framesPerSecond(), 60);
    scene->setSocial(nullptr);
    scheduler.advance(2.5);
    EXPECT_EQ(scene->framesPerSecond(), 5);
    // Riding on: the riding rate.
    f.motion.paused = false;
    scene->show(f);
    EXPECT_EQ(scene->framesPerSecond(), 60);
    // A camera change: fast for 2.5 s again.
    f.camera = VelmoraWorldCamera::side;
    scene->show(f);
    EXPECT_EQ(scene->framesPerSecond(), 120);
    scheduler.advance(2.5);
    EXPECT_EQ(scene->framesPerSecond(), 60);
}

TEST_F(RideWorldSceneTest, TheBackdropIsASlowSceneThatHoldsItsFrameAtRest)
{
    auto background = settings.background;
    settings = RideWorldScene::liveCourseSettings();
    settings.background = background;
    EXPECT_GT(settings.renderer.coreShare, 0);
    make();
    auto f = frame();
    f.motion.paused = true;
    scene->show(f);
    // Interaction asks for no more than the backdrop's rate.
    EXPECT_EQ(scene->framesPerSecond(), RideWorldScene::liveCourseFramesPerSecond);
    EXPECT_FALSE(scene->holdsFrame());
    scheduler.advance(RideWorldScene::settleSeconds + 0.1);
    EXPECT_TRUE(scene->holdsFrame()) << "nothing moves: no new frames";
    // Riders on the course move: it draws again, at its own rate.
    RideWorldSocial social;
    social.worldRiders.push_back({7});
    scene->setSocial(&social);
    EXPECT_FALSE(scene->holdsFrame());
    EXPECT_EQ(scene->framesPerSecond(), RideWorldScene::liveCourseFramesPerSecond);
    // The ride's own world never holds its frame and keeps its rates.
    scene.reset();
    settings = RideWorldScene::Settings {};
    settings.background = background;
    make();
    scene->show(f);
    scheduler.advance(RideWorldScene::settleSeconds + 0.1);
    EXPECT_FALSE(scene->holdsFrame());
    EXPECT_EQ(scene->framesPerSecond(), RideWorldScene::restingFramesPerSecond);
    EXPECT_EQ(settings.renderer.coreShare, 0);
}

TEST_F(RideWorldSceneTest, TheRiderGlidesAlongTheDistanceTween)
{
    RideWorldScene::Snapshot s;
    s.distanceMeters = 900;
    s.speedMetersPerSecond = 9;
    s.ftpWatts = 250;
    RideMotion motion;
    motion.distance = RideTween {1000, 1010, Date(100)};
    s.motion = motion;
    EXPECT_DOUBLE_EQ(RideWorldScene::stateAt(s, Date(100)).distanceMeters, 1000);
    EXPECT_DOUBLE_EQ(RideWorldScene::stateAt(s, Date(100.54)).distanceMeters, 1005);
    EXPECT_DOUBLE_EQ(RideWorldScene::stateAt(s, Date(101.08)).distanceMeters, 1010);
    EXPECT_DOUBLE_EQ(RideWorldScene::stateAt(s, Date(130)).distanceMeters, 1010);
    EXPECT_DOUBLE_EQ(RideWorldScene::stateAt(s, Date(99)).distanceMeters, 1000); // a start in the future
    EXPECT_FALSE(RideWorldScene::stateAt(s, Date(100)).paused);
    EXPECT_EQ(RideWorldScene::stateAt(s, Date(100)).ftpWatts, 250);
    // No motion: paused at the published position.
    s.motion.reset();
    EXPECT_DOUBLE_EQ(RideWorldScene::stateAt(s, Date(100)).distanceMeters, 900);
    EXPECT_TRUE(RideWorldScene::stateAt(s, Date(100)).paused);
}

TEST_F(RideWorldSceneTest, ARiderBesideTheOwnLatestPositionIsDrawnBesideTheOwnRider)
{
    // The own rider's latest position is 1010 m; its tween has just set off from 1000 m there.
    RideWorldScene::Snapshot s;
    s.distanceMeters = 1010;
    RideMotion motion;
    motion.distance = RideTween {1000, 1010, Date(100)};
    s.motion = motion;
    const double own = RideWorldScene::stateAt(s, Date(100)).distanceMeters;
    // Another rider reported at the same 1010 m, riding the same 10 m a tween long.
    const double speed = 10 / RideTween::duration;
    WorldRemoteRider beside {7, 1010, speed, 90, false, false, std::nullopt};
    EXPECT_NEAR(RideWorldScene::drawn(beside).distanceMeters - own, 0, 1e-9);
    EXPECT_DOUBLE_EQ(RideWorldScene::drawn(beside).speedMetersPerSecond, speed);
    // A stopped rider stands where it stopped.
    beside.paused = true;
    EXPECT_DOUBLE_EQ(RideWorldScene::drawn(beside).distanceMeters, 1010);
}

TEST_F(RideWorldSceneTest, TheStateFunctionTakesTheSampleAndFTP)
{
    make();
    scene->riderFTP = 280;
    auto f = frame("flat", 420);
    TrainerSample sample;
    sample.speedKPH = 36;
    sample.cadenceRPM = 90;
    sample.powerWatts = 210;
    f.sample = sample;
    scene->show(f);
    const VelmoraWorldRideState state = scene->rideState()();
    EXPECT_DOUBLE_EQ(state.speedMetersPerSecond, 10);
    EXPECT_EQ(state.cadenceRPM, 90);
    EXPECT_EQ(state.powerWatts, 210);
    EXPECT_EQ(state.ftpWatts, 280);
    EXPECT_DOUBLE_EQ(state.distanceMeters, 420);
    f.sample.reset();
    scene->show(f);
    EXPECT_EQ(scene->rideState()().speedMetersPerSecond, 0);
    EXPECT_EQ(scene->rideState()().powerWatts, 0);
}

TEST_F(RideWorldSceneTest, TheLabelSaysHowFarIntoTheLap)
{
    EXPECT_EQ(RideWorldScene::accessibilityLabel(1234.9), QString("3D view of the route, 1234 metres into the lap"));
    EXPECT_EQ(RideWorldScene::accessibilityLabel(0), QString("3D view of the route, 0 metres into the lap"));
}

TEST_F(RideWorldSceneTest, OnlyTheCourseGivenLastIsShown)
{
    make();
    auto f = frame("first");
    f.showsLoadingCover = true;
    scene->show(f);
    EXPECT_FALSE(scene->hasWorld());
    EXPECT_TRUE(scene->showsCover());
    ASSERT_NE(scene->loading(), nullptr);
    f.route = course("second");
    scene->show(f);
    ASSERT_EQ(jobs.size(), 2u);
    // The first load finishes late: it stores nothing.
    jobs.front()();
    jobs.pop_front();
    scheduler.advance(0);
    EXPECT_FALSE(scene->hasWorld());
    loadAll();
    ASSERT_TRUE(scene->hasWorld());
    // No files: the world rides over the route alone.
    EXPECT_FALSE(scene->hasCourse());
    EXPECT_EQ(scene->courseError(), QString());
    EXPECT_EQ(scene->shownRoute()->points, RideWorldScene::worldRoute_(course("second")).points);
    // The same course again keeps the world.
    scene->show(f);
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(scene->hasWorld());
}

TEST_F(RideWorldSceneTest, TheCoverNamesTheStepOfTheStartItWaitsFor)
{
    using Stage = RideWorldLoadingModel::Stage;
    make();
    auto f = frame("first");
    f.showsLoadingCover = true;
    scene->show(f);
    auto* loading = qobject_cast<RideWorldLoadingModel*>(scene->loading());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->stage(), Stage::course);
    loadAll();
    // The course is read: the world is built next (its view builds it once attached).
    ASSERT_EQ(qobject_cast<RideWorldLoadingModel*>(scene->loading()), loading);
    EXPECT_EQ(loading->stage(), Stage::world);
    // A new course starts over with its files.
    f.route = course("second");
    scene->show(f);
    ASSERT_NE(scene->loading(), nullptr);
    EXPECT_EQ(qobject_cast<RideWorldLoadingModel*>(scene->loading())->stage(), Stage::course);
    loadAll();
    EXPECT_EQ(qobject_cast<RideWorldLoadingModel*>(scene->loading())->stage(), Stage::world);
}

TEST_F(RideWorldSceneTest, ADamagedCourseRidesOverTheRouteAlone)
{
    std::ofstream(folder / "broken.skyline", std::ios::binary) << "VWSKYL99 and not much else";
    make();
    scene->show(frame("broken"));
    loadAll();
    EXPECT_TRUE(scene->hasWorld());
    EXPECT_FALSE(scene->hasCourse());
    EXPECT_NE(scene->courseError(), QString());
}

// The ride feeds its view at every frame: only what changed reaches the world, so a ride alone
// sends its empty rider list once, and an unchanged list keeps the riders' carry-forward times.
TEST_F(RideWorldSceneTest, OnlyChangedRidersReachTheWorld)
{
    make();
    scene->show(frame());
    loadAll();
    ASSERT_TRUE(scene->hasWorld());
    {
        VelmoraWorldView view;
        view.setSource(scene.get());
        ASSERT_NE(view.renderer(), nullptr);
        auto version = [&] { return view.renderer()->read([](const WorldRenderer::Shared& s) { return s.remotesVersion; }); };
        const int64_t alone = version();
        for (double d : {10.0, 20.0, 30.0})
            scene->show(frame("flat", d));
        EXPECT_EQ(version(), alone);
        RideWorldSocial social;
        social.worldRiders.push_back({7, 100});
        scene->setSocial(&social);
        const int64_t joined = version();
        EXPECT_EQ(joined, alone + 1);
        scene->show(frame("flat", 40));
        scene->show(frame("flat", 50));
        EXPECT_EQ(version(), joined);
        social.worldRiders[0].distanceMeters = 120;
        scene->setSocial(&social);
        EXPECT_EQ(version(), joined + 1);
        ASSERT_EQ(view.remoteRiderList().size(), 1u);
        EXPECT_EQ(view.remoteRiderList()[0].distanceMeters, 120);
        view.setSource(nullptr);
    }
    WorldRenderer::joinRetired();
}

// The ride's statistics hold the frames the rider saw: those drawn under the loading cover while
// the world was built (a first ride's stage wider than the window, the scale the build's slow
// frames brought down) count for nothing; the largest drawable seen and its last frame's scale do.
TEST_F(RideWorldSceneTest, TheRidesFrameStatisticsHoldOnlyTheFramesTheRiderSaw)
{
    make();
    auto covered = frame();
    covered.showsLoadingCover = true;
    scene->show(covered);
    loadAll();
    ASSERT_TRUE(scene->hasWorld());
    RideRenderCollector& collector = RideRenderCollector::shared();
    collector.reset();
    {
        VelmoraWorldView view;
        view.setSource(scene.get());
        ASSERT_NE(view.renderer(), nullptr);
        const auto report = view.renderer()->read([](const WorldRenderer::Shared& s) { return s.frameCallback; });
        ASSERT_TRUE(report);
        double t = 100;
        const auto draw = [&](int frames, uint32_t width, double scale) {
            for (int i = 0; i < frames; ++i) {
                VelmoraWorldFrame f;
                f.timestamp = t += 1.0 / 30;
                f.framesPerSecond = 30;
                f.displayFramesPerSecond = 60;
                f.width = width;
                f.height = 1054;
                f.renderScale = scale;
                report(f);
            }
        };
        draw(40, 2604, 0.35); // the build, under the cover
        EXPECT_TRUE(scene->showsCover());
        EXPECT_EQ(collector.snapshot(std::nullopt), std::nullopt) << "nothing seen yet";
        ASSERT_TRUE(view.onReady);
        view.onReady();
        ASSERT_FALSE(scene->showsCover());
        draw(40, 1920, 0.5);
        draw(40, 1920, 0.42);
        const auto seen = collector.snapshot(std::nullopt);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->resolution, "1920x1054");
        EXPECT_EQ(seen->renderScale, 0.42);
        view.setSource(nullptr);
    }
    collector.reset();
    WorldRenderer::joinRetired();
}

TEST_F(RideWorldSceneTest, WithoutTheCoverTheSceneShowsNoLoadingView)
{
    make();
    scene->show(frame());
    EXPECT_FALSE(scene->showsCover());
    EXPECT_EQ(scene->loading(), nullptr);
}

RideWorldSocial crowd(Date now)
{
    RideWorldSocial s;
    s.worldRiders = {{1}, {2}, {3 | (1u << 24)}, {4}};
    s.session.names = {{1, "  Ana Novak \n"}, {2, "   "}, {3, "Marko"}, {4, std::string(30, 'x')}};
    s.session.countries = {{1, "SI"}, {2, "si"}, {3, "ZZ"}};
    s.session.rookies = {3};
    s.session.emotes.received = {{1, {1, RideEmote::fire, now.addingSeconds(-3.9)}},
                                 {2, {2, RideEmote::wave, now.addingSeconds(-4.0)}},
                                 {3, {3, RideEmote::gg, now.addingSeconds(-1)}}};
    s.session.emotes.latest = s.session.emotes.received[3];
    return s;
}

TEST(RideWorldLabels, NamesEmotesFlagsAndRookies)
{
    app();
    const Date now(5000);
    const RideWorldSocial s = crowd(now);
    const auto names = RideWorldLabels::names(&s);
    EXPECT_EQ(names.at(1), "Ana Novak");
    EXPECT_EQ(names.at(2), "Rider");
    // Upper bits: the session rider of the low 24 bits, under the full identifier.
    EXPECT_EQ(names.at(3 | (1u << 24)), "Marko");
    EXPECT_EQ(names.at(4), std::string(24, 'x'));
    const auto emotes = RideWorldLabels::emotes(&s, true, now);
    EXPECT_EQ(emotes.at(1), "\U0001F525"); // 3.9 s ago shows
    EXPECT_EQ(emotes.count(2), 0u);        // 4.0 s ago does not
    EXPECT_EQ(emotes.at(3 | (1u << 24)), "\U0001F3C1");
    EXPECT_TRUE(RideWorldLabels::emotes(&s, false, now).empty());
    const auto flags = RideWorldLabels::flags(&s);
    ASSERT_EQ(flags.count(1), 1u);
    EXPECT_EQ(flags.at(1).size(), QSize(48, 32));
    EXPECT_EQ(flags.count(2), 0u);              // lower case is no country code
    EXPECT_EQ(flags.count(3 | (1u << 24)), 0u); // no image of ours
    EXPECT_EQ(RideWorldLabels::rookies(&s), std::set<uint32_t> {3});
    EXPECT_TRUE(RideWorldLabels::names(nullptr).empty());
    EXPECT_TRUE(RideWorldLabels::flags(nullptr).empty());
}

TEST(RideWorldLabels, AMissingFlagIsLookedUpOnce)
{
    app();
    const int before = RideWorldLabels::flagReads();
    EXPECT_FALSE(RideWorldLabels::flag("QQ"));
    EXPECT_FALSE(RideWorldLabels::flag("QQ"));
    EXPECT_FALSE(RideWorldLabels::flag("qq"));
    EXPECT_EQ(RideWorldLabels::flagReads(), before + 1);
    ASSERT_TRUE(RideWorldLabels::flag("FR"));
    ASSERT_TRUE(RideWorldLabels::flag("FR"));
    EXPECT_EQ(RideWorldLabels::flagReads(), before + 2);
    // Blue at the hoist, red at the fly.
    const QImage fr = *RideWorldLabels::flag("FR");
    EXPECT_GT(fr.pixelColor(2, 16).blue(), 150);
    EXPECT_GT(fr.pixelColor(45, 16).red(), 150);
}

TEST_F(RideWorldSceneTest, EmoteGlyphsExpireOnTheirOwnClock)
{
    make();
    scene->show(frame());
    const Date t = scheduler.now();
    RideWorldSocial s;
    s.worldRiders = {{1}, {2}};
    s.session.emotes.received[1] = {1, RideEmote::rideOn, t};
    s.session.emotes.latest = s.session.emotes.received[1];
    scene->setSocial(&s);
    EXPECT_EQ(scene->riderEmotes().size(), 1u);
    scheduler.advance(1);
    s.session.emotes.received[2] = {2, RideEmote::strong, scheduler.now()};
    s.session.emotes.latest = s.session.emotes.received[2];
    scene->setSocial(&s);
    EXPECT_EQ(scene->riderEmotes().size(), 2u);
    EXPECT_EQ(scene->emoteClock(), t.addingSeconds(1));
    scheduler.advance(3.04); // t + 4.04
    EXPECT_EQ(scene->riderEmotes().size(), 2u);
    scheduler.advance(0.02); // t + 4.06: the clock woke at t + 4.05
    EXPECT_NEAR(scene->emoteClock().secondsSince(t), 4.05, 1e-6);
    EXPECT_EQ(scene->riderEmotes().size(), 1u);
    scheduler.advance(1);
    EXPECT_NEAR(scene->emoteClock().secondsSince(t), 5.05, 1e-6);
    EXPECT_TRUE(scene->riderEmotes().empty());
    scheduler.advance(10);
    EXPECT_NEAR(scene->emoteClock().secondsSince(t), 5.05, 1e-6); // and then it ends
}

} // namespace
} // namespace tarvik
