/*
 * Drives the loading cover on a manual scheduler, so its delays pass without real waiting. The
 * tests step to just before and exactly onto each delay, destroy the model during a wait, and move
 * it through its stages while counting signals. The size limits need no model, as roomy is static.
 */
#include "ride/start/RideWorldLoadingModel.h"

#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvik {
namespace {

TEST(RideWorldLoadingModel, TheSpinnerComesOnlyAfterAThirdOfASecond)
{
    ManualScheduler scheduler {Date(800000000)};
    RideWorldLoadingModel loading(scheduler);
    scheduler.advance(0.29);
    EXPECT_FALSE(loading.showsProgress());
    // 0.29 + 0.01 reaches the 0.3 s delay, and a wait runs when its time is reached, not later.
    scheduler.advance(0.01);
    EXPECT_TRUE(loading.showsProgress());
}

TEST(RideWorldLoadingModel, ACoverRemovedEarlyNeverShowsItsSpinner)
{
    ManualScheduler scheduler {Date(800000000)};
    auto loading = std::make_unique<RideWorldLoadingModel>(scheduler);
    scheduler.advance(0.2);
    loading.reset();
    // The wait went with the cover: nothing runs into a removed cover.
    scheduler.advance(1);
    // There is no model left to ask; the test passes if advancing past both delays does not touch
    // the destroyed object.
    SUCCEED();
}

TEST(RideWorldLoadingModel, WhatItWaitsForShowsOnlyOnceTheWaitHasLastedASecond)
{
    ManualScheduler scheduler {Date(800000000)};
    RideWorldLoadingModel loading(scheduler);
    scheduler.advance(0.99);
    // At 0.99 s the spinner's wait is over and the text's is not, which shows that the two run
    // independently.
    EXPECT_TRUE(loading.showsProgress());
    EXPECT_FALSE(loading.showsStage());
    scheduler.advance(0.01);
    EXPECT_TRUE(loading.showsStage());
    EXPECT_EQ(loading.stageText(), QStringLiteral("Reading the course (1 of 3)"));
}

TEST(RideWorldLoadingModel, TheStepsOfTheStartInOrder)
{
    using Stage = RideWorldLoadingModel::Stage;
    const struct {
        Stage stage;
        const char* text;
    } steps[] = {
        {Stage::course, "Reading the course (1 of 3)"},
        {Stage::world, "Building the ground and the roads (2 of 3)"},
        {Stage::firstFrame, "Drawing the first frame (3 of 3)"},
    };
    ManualScheduler scheduler {Date(800000000)};
    RideWorldLoadingModel loading(scheduler);
    int changes = 0;
    QObject::connect(&loading, &RideWorldLoadingModel::stageChanged, [&] { ++changes; });
    for (const auto& step : steps) {
        loading.setStage(step.stage);
        EXPECT_EQ(loading.stageText(), QString::fromUtf8(step.text));
        EXPECT_EQ(RideWorldLoadingModel::text(step.stage), QString::fromUtf8(step.text));
    }
    // Setting course emits nothing, while world and firstFrame emit once each.
    EXPECT_EQ(changes, 2); // the first step was already the cover's
    // A cover made anew for a later step starts there.
    RideWorldLoadingModel later(scheduler, Stage::firstFrame);
    EXPECT_EQ(later.stage(), Stage::firstFrame);
}

TEST(RideWorldLoadingModel, RoomIsAtLeast320By240)
{
    // Both limits are inclusive, and falling one short in either direction is enough to refuse.
    EXPECT_TRUE(RideWorldLoadingModel::roomy(320, 240));
    EXPECT_FALSE(RideWorldLoadingModel::roomy(319, 240));
    EXPECT_FALSE(RideWorldLoadingModel::roomy(320, 239));
}

} // namespace
} // namespace tarvik
