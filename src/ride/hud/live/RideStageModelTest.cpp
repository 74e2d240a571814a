/*
 * Drives RideStageModel in virtual time, with a fake world display, a fake warm-up and an
 * in-memory settings store around it. Each test makes a stage, hands it a course and a ride state
 * through update(), and lets the manual scheduler fire the stage's cover, slow, fade and display
 * steps. What the world was told is read from the frames its fake keeps, the rest from the stage's
 * getters and signals. Choices are written straight to the settings, which tell the stage nothing,
 * so choicesChanged() or update() must follow before signals and frames reflect them.
 */
#include "ride/hud/live/RideStageModel.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/DeskWorldLook.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The 3D world as the stage sees it: it keeps every frame and becomes ready on demand.
class FakeWorldDisplay final : public RideWorldDisplay {
public:
    std::vector<Frame> frames;
    void show(const Frame& frame) override { frames.push_back(frame); }
    void becomeReady()
    {
        // The stage sets onReady in its constructor and clears it in its destructor, so it is
        // empty outside a stage's life.
        if (onReady) onReady();
    }
};

// A warm-up as the stage reads it, set by the test.
class FakeWarmUp final : public RideWarmUpLink {
public:
    bool isStarted = false, isLeaving = false, worldIsReady = false;
    double width = 1280, height = 800;
    RideMotion motion;
    double distance = 0, laps = 0;

    bool started() const override { return isStarted; }
    bool leaving() const override { return isLeaving; }
    // The width cancels out while the result is positive: 228 + 0.108 * height, so 314.4 at the
    // default height of 800.
    double shift() const override { return std::max(width / 2 - ((width - 436 - 20) * 0.5 - 0.108 * height), 0.0); }
    RideMotion rollerMotion() const override { return motion; }
    std::optional<TrainerSample> rollerSample() const override { return std::nullopt; }
    double rollerDistanceMeters() const override { return distance; }
    double rollerLapsMeters() const override { return laps; }
    void setWorldReady() override { worldIsReady = true; }
    // Changes one of the flags above and tells the stage, which then reads the getters again.
    // Fields written directly, such as motion, are noticed only at the stage's next read.
    void set(bool& flag, bool on)
    {
        flag = on;
        if (changed)
            changed();
    }
};

// Calls with the same id give equal length and point count, so the stage takes repeated updates
// for the same course and does not announce it again.
Route course(std::string id)
{
    Route r;
    r.id = std::move(id);
    r.lengthMeters = 1000;
    r.points = {{0, 0, 0, 0, 0}, {1000, 0.01, 0, 0, 0}};
    return r;
}

class RideStageModelTest : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }
    std::unique_ptr<RideStageModel> make(RideWorldDisplay* world, std::function<void()> cancel = {})
    {
        return std::make_unique<RideStageModel>(
            settings, scheduler, world, [this] { ++revealed; }, std::move(cancel));
    }
    // Puts the rider 8 metres on per elapsed second, so riding(3) stands at 24. With a total of
    // 100, elapsed over total passes 1 for anything above 100.
    RideState riding(double elapsed)
    {
        RideState s;
        s.elapsed = elapsed;
        s.total = 100;
        s.route = RoutePosition {};
        s.route->distanceMeters = elapsed * 8;
        return s;
    }

    // The stage keeps a reference to this scheduler and its reveal callback counts in the fixture,
    // so both must outlive it; they do, as each stage is a local of a test body.
    ManualScheduler scheduler {Date(900000000)};
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    int revealed = 0;
};

TEST_F(RideStageModelTest, TheMapIsRevealedAfterTheFirstSecondAndTheFadeRunsOnce)
{
    settings->write("ride.view", "map");
    auto stage = make(nullptr);
    stage->update(course("velmora-coast"), riding(0), false, true);
    EXPECT_EQ(stage->worldLayer(), "map");
    scheduler.advance(0.3);
    // The reveal needs both a ready layer and the minimum second. Here the layer is ready at 0.3
    // s, so the cover waits for the remaining 0.7 s.
    stage->layerShown();
    EXPECT_TRUE(stage->covered());
    EXPECT_FALSE(stage->fading());
    scheduler.advance(0.7);
    EXPECT_TRUE(stage->fading()) << "the cover starts fading once the first second has passed";
    // This does switch the layer to dusk, but reveal() returns early during a fade, so the 0.8 s
    // are not started afresh and the callback runs once.
    stage->rideWithoutWorld(); // asked again while fading: nothing more
    scheduler.advance(0.79);
    EXPECT_TRUE(stage->covered());
    scheduler.advance(0.01);
    EXPECT_FALSE(stage->covered());
    EXPECT_TRUE(stage->hudShown());
    EXPECT_EQ(revealed, 1);
    // Well past the 20 s mark: the end of the fade cancelled the slow task.
    scheduler.advance(30);
    EXPECT_FALSE(stage->slow()) << "a stage revealed before 20 s is never slow";
}

TEST_F(RideStageModelTest, ALateWorldIsRevealedAtOnceAndGetsTheRideAndTheCamera)
{
    FakeWorldDisplay world;
    auto stage = make(&world);
    stage->update(course("velmora-coast"), riding(3), false, true);
    EXPECT_EQ(stage->worldLayer(), "world");
    ASSERT_FALSE(world.frames.empty());
    EXPECT_EQ(world.frames.back().position.distanceMeters, 24);
    // The flag in the frame is true only when the stage has no cover up or a warm-up is attached.
    EXPECT_FALSE(world.frames.back().showsLoadingCover) << "the stage's own cover is up";
    scheduler.advance(5);
    EXPECT_TRUE(stage->covered());
    EXPECT_FALSE(stage->showsStill()) << "the cover shows its own still";
    // The minimum second passed long ago, so readiness was the last condition and the fade starts
    // within this call.
    world.becomeReady();
    EXPECT_TRUE(stage->fading());
    scheduler.advance(0.8);
    EXPECT_EQ(revealed, 1);
    stage->setCameraIndex(2);
    EXPECT_EQ(world.frames.back().camera, VelmoraWorldCamera::diorama);
    EXPECT_TRUE(world.frames.back().showsLoadingCover);
    // Indices outside 0 to 3 fall back to the chase. Coming from camera 2, that is a real change
    // and not an ignored call.
    stage->setCameraIndex(9);
    EXPECT_EQ(stage->camera(), VelmoraWorldCamera::chase) << "an unknown camera becomes the chase";
    stage->update(course("velmora-coast"), riding(4), true, false);
    EXPECT_FALSE(world.frames.back().sample) << "no trainer sample while the trainer has dropped";
    EXPECT_TRUE(world.frames.back().isHidden);
    EXPECT_TRUE(stage->motion().paused);
}

TEST_F(RideStageModelTest, ASlowWorldOffersTheRideWithoutItAndTheDuskLandscapeTakesOver)
{
    FakeWorldDisplay world;
    int cancels = 0;
    auto stage = make(&world, [&] { ++cancels; });
    stage->update(course("velmora-coast"), riding(0), false, true);
    // The world never reports ready here, so the cover stays up past its minimum second until the
    // slow task fires at 20 s.
    scheduler.advance(19.9);
    EXPECT_FALSE(stage->slow());
    scheduler.advance(0.1);
    EXPECT_TRUE(stage->slow());
    EXPECT_TRUE(stage->canCancel());
    stage->cancelStart();
    EXPECT_EQ(cancels, 1);
    // Goes to reveal() directly, without waiting for readiness, and drops to the dusk layer
    // although a course is set and a world exists.
    stage->rideWithoutWorld();
    EXPECT_EQ(stage->worldLayer(), "dusk");
    EXPECT_TRUE(stage->fading());
    scheduler.advance(0.8);
    EXPECT_EQ(revealed, 1);
}

TEST_F(RideStageModelTest, ViewsFollowTheStoredChoicesPerCourseKind)
{
    auto stage = make(nullptr);
    stage->update(std::nullopt, std::nullopt, false, true);
    EXPECT_EQ(stage->worldLayer(), "dusk") << "no course";
    EXPECT_EQ(stage->drift(), 0);
    // 150 of 100 gives 1.5, which drift() clamps to 1.
    RideState s = riding(150);
    stage->update(course("gpx-mine"), s, false, true);
    EXPECT_EQ(stage->view(), DeskRideView::map);
    EXPECT_EQ(stage->drift(), 1);
    settings->write("ride.view.own", "world");
    stage->choicesChanged();
    EXPECT_EQ(stage->view(), DeskRideView::map) << "own courses in 3D only with beta features";
    settings->write("betaFeatures.enabled", "true");
    stage->choicesChanged();
    EXPECT_EQ(stage->view(), DeskRideView::world);
    // view() tells the stored choice and worldLayer() what can be shown, so the two may differ.
    EXPECT_EQ(stage->worldLayer(), "map") << "without a 3D world view the map stands in";
}

TEST_F(RideStageModelTest, AWarmUpsWorldGoesOnWithoutCoverAndTheDisplayFollowsASecondAfterTheRideStarts)
{
    settings->write("ride.view", "map");
    FakeWorldDisplay world;
    auto stage = make(&world);
    FakeWarmUp warmUp;
    warmUp.width = 1400;
    warmUp.height = 900;
    warmUp.distance = 1240;
    warmUp.laps = 1000;
    warmUp.motion.distance = RideTween {1230, 1240, scheduler.now()};
    // Taking over the warm-up before the first update lifts the cover and cancels the minimum and
    // slow tasks, which is why neither a reveal nor a slow notice can follow.
    stage->setWarmUp(&warmUp);
    stage->update(course("velmora-coast"), std::nullopt, false, true);

    EXPECT_FALSE(stage->covered()) << "no cover at any time";
    EXPECT_TRUE(stage->fromWarmUp());
    EXPECT_TRUE(stage->warmingUp());
    EXPECT_EQ(stage->worldLayer(), "world") << "the warm-up's world stays whatever the stored view";
    // The fake's formula with this test's size: 700 - (472 - 97.2) = 325.2.
    const double shift = 1400 / 2.0 - ((1400 - 436 - 20) * 0.5 - 0.108 * 900);
    EXPECT_DOUBLE_EQ(stage->overscan(), shift);
    EXPECT_DOUBLE_EQ(stage->worldShift(), -shift);
    ASSERT_FALSE(world.frames.empty());
    // While there is no ride state, the frame takes the roller's full distance, not wrapped to the
    // 1000 m course.
    EXPECT_NEAR(world.frames.back().position.distanceMeters, 1240, 1e-9) << "the roller stands in for the ride";
    EXPECT_TRUE(stage->showsStill()) << "the loading still stands in for the world until it is ready";
    world.becomeReady();
    EXPECT_TRUE(warmUp.worldIsReady);
    EXPECT_FALSE(stage->showsStill());
    scheduler.advance(30);
    EXPECT_FALSE(stage->hudShown());
    EXPECT_FALSE(stage->slow());

    // The rider leaves onboarding: the ride starts, then the warm-up leaves.
    warmUp.motion.distance = RideTween {1240, 1248, scheduler.now()};
    // The change from warming up to started schedules the display one second ahead. The clock
    // stands still until the advance of 0.9 below, so the second is counted from here.
    warmUp.set(warmUp.isStarted, true);
    EXPECT_FALSE(stage->warmingUp());
    // warmingUp() is false already, so this second notice leaves the display's timer running as it
    // was.
    warmUp.set(warmUp.isLeaving, true);
    EXPECT_DOUBLE_EQ(stage->worldShift(), 0) << "the world slides back to the centre";
    EXPECT_DOUBLE_EQ(stage->overscan(), shift) << "and keeps its width";
    RideState s = riding(0);
    // The state says 250, but the stage seeds its glide with the roller's tween less the laps:
    // 1240 to 1248 minus 1000 is 240 to 248, which reads 240 at its start.
    s.route->distanceMeters = 250;
    stage->update(course("velmora-coast"), s, false, true);
    ASSERT_TRUE(stage->motion().distance);
    EXPECT_DOUBLE_EQ(stage->motion().distance->value(scheduler.now()), 240)
        << "the first distance goes on from the roller's, lowered by its laps";
    scheduler.advance(0.9);
    EXPECT_FALSE(stage->hudShown());
    scheduler.advance(0.1);
    EXPECT_TRUE(stage->hudShown()) << "the display fades in a second after the ride started";
    EXPECT_EQ(revealed, 0) << "no reveal on this path";
}

// The first ride carries on the warm-up's world over any stored view, yet a view the rider
// picks then (the M key, the View popup) shows at once.
TEST_F(RideStageModelTest, AViewPickedOverAWarmUpsWorldShowsAtOnce)
{
    struct Case {
        const char* stored;
        DeskRideView picked;
        const char* shown;
    };
    // Each case picks the opposite of what is stored, since a pick is recognised only by differing
    // from the view held at the hand-over.
    for (const Case& c : {Case {"world", DeskRideView::map, "map"}, Case {"map", DeskRideView::world, "world"}}) {
        settings->write("ride.view", c.stored);
        FakeWorldDisplay world;
        auto stage = make(&world);
        FakeWarmUp warmUp;
        stage->setWarmUp(&warmUp);
        // The first update with a course is where the stage notes the stored view; setWarmUp() had
        // no course yet to note it for.
        stage->update(course("velmora-coast"), std::nullopt, false, true);
        warmUp.set(warmUp.isStarted, true);
        warmUp.set(warmUp.isLeaving, true);
        stage->update(course("velmora-coast"), riding(0), false, true);
        ASSERT_EQ(stage->worldLayer(), "world") << c.stored;

        DeskRideViews::save(c.picked, "velmora-coast", *settings);
        stage->choicesChanged();
        EXPECT_EQ(stage->worldLayer(), c.shown) << c.stored;
        // The release from the warm-up's world is kept, so the next update must not bring the old
        // layer back.
        stage->update(course("velmora-coast"), riding(1), false, true);
        EXPECT_EQ(stage->worldLayer(), c.shown) << c.stored << ", a second on";
        if (c.picked == DeskRideView::map) {
            // Picking the held view again still counts: once released, the layer simply follows
            // the stored view.
            DeskRideViews::save(DeskRideView::world, "velmora-coast", *settings);
            stage->choicesChanged();
            EXPECT_EQ(stage->worldLayer(), "world") << "and back";
        }
        // The warm-up is declared after the stage and so is destroyed first, while the stage's
        // destructor still writes to any warm-up it holds; it has to be taken back here.
        stage->setWarmUp(nullptr);
    }
}

// A choice told to the stage takes effect then, without waiting for the ride's next second: the
// layers hear of a new light, and the world gets a frame in it (or again, once it shows again).
TEST_F(RideStageModelTest, AChoiceReachesTheLayersAndTheWorldWhenItIsTold)
{
    FakeWorldDisplay world;
    auto stage = make(&world);
    // A stage starts with the system dark, so this gives the test a day to start from.
    stage->setSystemDark(false);
    stage->update(course("c"), riding(5), false, true);
    ASSERT_EQ(stage->worldLayer(), "world");
    int layerSignals = 0;
    QObject::connect(stage.get(), &RideStageModel::layerChanged, [&] { ++layerSignals; });
    const std::size_t before = world.frames.size();
    ASSERT_FALSE(world.frames.back().night);

    settings->write(std::string(DeskWorldLook::key), "night");
    stage->choicesChanged();
    EXPECT_TRUE(stage->night());
    EXPECT_EQ(layerSignals, 1) << "the map's light is bound to the stage's night";
    // A new light with the world on screen sends exactly one frame, without an update().
    ASSERT_EQ(world.frames.size(), before + 1);
    EXPECT_TRUE(world.frames.back().night);

    stage->choicesChanged();
    EXPECT_EQ(layerSignals, 1) << "nothing new, nothing said";
    EXPECT_EQ(world.frames.size(), before + 1);

    // The layer changes, but feedWorld() stops when the layer is not the world, so no frame goes
    // out.
    DeskRideViews::save(DeskRideView::map, "c", *settings);
    stage->choicesChanged();
    EXPECT_EQ(stage->worldLayer(), "map");
    EXPECT_EQ(layerSignals, 2);
    settings->write(std::string(DeskWorldLook::key), "day");
    stage->choicesChanged();
    EXPECT_EQ(layerSignals, 3);
    EXPECT_EQ(world.frames.size(), before + 1) << "the world hears nothing while the map shows";
    // Showing the world again sends it a frame at once, with the day picked while the map was up.
    DeskRideViews::save(DeskRideView::world, "c", *settings);
    stage->choicesChanged();
    EXPECT_EQ(stage->worldLayer(), "world");
    ASSERT_EQ(world.frames.size(), before + 2);
    EXPECT_FALSE(world.frames.back().night);
}

} // namespace
} // namespace tarvik
