/*
 * Checks the model's local behaviour against a real history folder: loading, deleting, marking
 * real and the exact failure texts. The tests pass neither an account nor an outbox, so load() is
 * finished when it returns and no event loop has to be pumped.
 */
#include "ride/page/qt/RideDetailViewModel.h"

#include "ride/page/qt/tests/RidePageFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// GoogleTest builds a new fixture object for each test, so rides stored by one test go into a
// HistoryFolder object of its own.
struct DetailFixture : ::testing::Test {
    ride_page_fixture::HistoryFolder folder;
};

TEST_F(DetailFixture, ALocalRideLoadsWithoutAnAccount)
{
    folder.store("r1", test_rides::ride({{120, {.watts = 200}}}));
    RideDetailViewModel model(folder.history, "r1", nullptr);
    model.load();
    ASSERT_TRUE(model.ride());
    EXPECT_EQ(model.ride()->records.size(), 120u);
    EXPECT_FALSE(model.error());
    EXPECT_FALSE(model.loading());
    EXPECT_FALSE(model.isRemote());
}

TEST_F(DetailFixture, MissingRidesAndMissingStorage)
{
    RideDetailViewModel missing(folder.history, "nobody", nullptr);
    missing.load();
    EXPECT_EQ(missing.error(), std::optional<std::string>("This ride is no longer available."));
    RideDetailViewModel noStore(nullptr, "r1", nullptr);
    noStore.load();
    EXPECT_EQ(noStore.error(), std::optional<std::string>("Ride storage is unavailable."));
    // The text is built in layers: deleteReportingError() adds the first part, and the description
    // of the exception thrown by deleteRide() supplies the rest.
    EXPECT_EQ(noStore.deleteReportingError(nullptr),
              std::optional<std::string>("Could not delete ride: Could not update ride history: Ride storage is unavailable"));
}

TEST_F(DetailFixture, DeleteRemovesTheRideFromTheStore)
{
    folder.store("r1", test_rides::ride({{120, {.watts = 200}}}));
    // The second ride shows that deletion goes by id and leaves its neighbour alone.
    folder.store("r2", test_rides::ride({{120, {.watts = 200}}}));
    RideDetailViewModel model(folder.history, "r1", nullptr);
    model.load();
    EXPECT_EQ(model.deleteReportingError(nullptr), std::nullopt);
    EXPECT_FALSE(folder.history->ride("r1"));
    EXPECT_TRUE(folder.history->ride("r2"));
    // Looks at the disk directly, since the repository could stop listing a ride while its data
    // file remained.
    EXPECT_FALSE(std::filesystem::exists(folder.folder / "ride_r1.dat"));
}

TEST_F(DetailFixture, KeepingASimulatedRideMarksItReal)
{
    folder.store("sim", test_rides::ride({{120, {.watts = 200}}}), true);
    RideDetailViewModel model(folder.history, "sim", nullptr);
    model.load();
    ASSERT_TRUE(model.ride());
    EXPECT_TRUE(model.ride()->summary.isSimulation);
    EXPECT_EQ(model.markRealReportingError(nullptr), std::nullopt);
    // There is no second load() here: markReal() reloads by itself, even without an outbox. The
    // last check reads the store again, apart from the model's copy.
    ASSERT_TRUE(model.ride());
    EXPECT_FALSE(model.ride()->summary.isSimulation);
    EXPECT_FALSE(folder.history->ride("sim")->summary.isSimulation);
}

TEST_F(DetailFixture, AOneRecordRideCannotBeMarkedReal)
{
    // A single record is too little to reclassify, so the exception reaches the wrapper, which
    // adds its prefix. The model is not loaded first, because marking works from the id alone.
    folder.store("short", test_rides::ride({{1, {.watts = 200}}}), true);
    RideDetailViewModel model(folder.history, "short", nullptr);
    EXPECT_EQ(model.markRealReportingError(nullptr),
              std::optional<std::string>("Could not mark the ride as real: The recorded ride data is missing or invalid."));
}

} // namespace
} // namespace tarvik
