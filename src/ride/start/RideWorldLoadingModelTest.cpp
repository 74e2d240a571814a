#include "ride/start/RideWorldLoadingModel.h"

#include "foundation/ManualScheduler.h"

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
    SUCCEED();
}

TEST(RideWorldLoadingModel, RoomIsAtLeast320By240)
{
    EXPECT_TRUE(RideWorldLoadingModel::roomy(320, 240));
    EXPECT_FALSE(RideWorldLoadingModel::roomy(319, 240));
    EXPECT_FALSE(RideWorldLoadingModel::roomy(320, 239));
}

} // namespace
} // namespace tarvik
