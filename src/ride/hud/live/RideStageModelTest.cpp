#include "ride/hud/live/RideStageModel.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/ManualScheduler.h"
#include "foundation/qt/TestApplication.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The 3D world as the stage sees it: it keeps every frame and becomes ready on demand.
class FakeWorldDisplay final : public RideWorldDisplay {
public:
    std::vector<Frame> frames;
    void show(const Frame& frame) override { frames.push_back(frame); }
    void becomeReady() { if (onReady) onReady(); }
};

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
        return std::make_unique<RideStageModel>(settings, scheduler, world, [this] { ++revealed; }, std::move(cancel));
    }
    RideState riding(double elapsed)
    {
        RideState s;
        s.elapsed = elapsed;
        s.total = 100;
        s.route = RoutePosition{};
        s.route->distanceMeters = elapsed * 8;
        return s;
    }

    ManualScheduler scheduler{Date(900000000)};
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
    stage->layerShown();
    EXPECT_TRUE(stage->covered());
    EXPECT_FALSE(stage->fading());
    scheduler.advance(0.7);
    EXPECT_TRUE(stage->fading()) << "the cover starts fading once the first second has passed";
    stage->rideWithoutWorld(); // asked again while fading: nothing more
    scheduler.advance(0.79);
    EXPECT_TRUE(stage->covered());
    scheduler.advance(0.01);
    EXPECT_FALSE(stage->covered());
    EXPECT_TRUE(stage->hudShown());
    EXPECT_EQ(revealed, 1);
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
    EXPECT_FALSE(world.frames.back().showsLoadingCover) << "the stage's own cover is up";
    scheduler.advance(5);
    EXPECT_TRUE(stage->covered());
    world.becomeReady();
    EXPECT_TRUE(stage->fading());
    scheduler.advance(0.8);
    EXPECT_EQ(revealed, 1);
    stage->setCameraIndex(2);
    EXPECT_EQ(world.frames.back().camera, VelmoraWorldCamera::diorama);
    EXPECT_TRUE(world.frames.back().showsLoadingCover);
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
    scheduler.advance(19.9);
    EXPECT_FALSE(stage->slow());
    scheduler.advance(0.1);
    EXPECT_TRUE(stage->slow());
    EXPECT_TRUE(stage->canCancel());
    stage->cancelStart();
    EXPECT_EQ(cancels, 1);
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
    EXPECT_EQ(stage->worldLayer(), "map") << "without a 3D world view the map stands in";
}

} // namespace
} // namespace tarvik
