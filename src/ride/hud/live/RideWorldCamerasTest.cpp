/*
 * Checks the camera cycle against a real temporary folder, and the emote strip's placement against
 * a short list of rider rows.
 */
#include "ride/hud/live/RideEmoteStripLayout.h"
#include "ride/hud/live/RideWorldCameras.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarvik {
namespace {

TEST(RideWorldCamerasTest, CoursesWithWorldFilesOfferTheChaseOnly)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "camera-courses";
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the file is written before the
    // first lookup.
    std::ofstream(folder / "alps.skyline") << "s";
    using C = VelmoraWorldCamera;
    EXPECT_EQ(RideWorldCameras::next(C::chase, std::string("alps"), folder), C::chase);
    EXPECT_EQ(RideWorldCameras::next(C::side, std::string("alps"), folder), C::chase);
    C camera = C::chase;
    std::vector<C> seen;
    // Each answer is fed back in as the next input, so four steps from chase must end on chase
    // again.
    for (int i = 0; i < 4; ++i)
        seen.push_back(camera = RideWorldCameras::next(camera, std::string("plain"), folder));
    EXPECT_EQ(seen, (std::vector<C> {C::side, C::diorama, C::overview, C::chase}));
    EXPECT_EQ(RideWorldCameras::next(C::diorama, std::nullopt, folder), C::overview);
}

// A row without an id stands for the rider's own row.
NearbyRiderRow row(std::optional<uint32_t> id, std::string name)
{
    NearbyRiderRow r;
    r.riderID = id;
    r.name = std::move(name);
    return r;
}

TEST(RideEmoteStripLayoutTest, PlacesTheStripAndTheSentEmoteAgainstTheRows)
{
    // The expected centres below put row i at 38 + 30 × i + 15: Ann 53, You 83, Ben 113.
    const std::vector<NearbyRiderRow> rows {row(4, "Ann"), row(std::nullopt, "You"), row(9, "Ben")};
    EXPECT_EQ(RideEmoteStripLayout::center(EmoteTarget::everyone(), rows), 21.0);
    EXPECT_EQ(RideEmoteStripLayout::center(EmoteTarget::riderWithID(9), rows), 38 + 60 + 15.0);
    EXPECT_FALSE(RideEmoteStripLayout::center(EmoteTarget::riderWithID(5), rows));
    EXPECT_EQ(RideEmoteStripLayout::recipient(EmoteTarget::riderWithID(4), rows), "Ann");
    EXPECT_EQ(RideEmoteStripLayout::recipient(EmoteTarget::riderWithID(5), rows), "everyone nearby");
    EXPECT_EQ(RideEmoteStripLayout::sentCenter({}, true, rows), 38 + 30 + 15.0) << "to everyone: the own row";
    // Without an own row there is nothing to place an emote to everyone against.
    EXPECT_FALSE(RideEmoteStripLayout::sentCenter({}, true, {row(4, "Ann")}));
    EXPECT_FALSE(RideEmoteStripLayout::sentCenter({}, false, rows));
    // Rider 9 is named first and wins, although rider 4's row comes earlier.
    EXPECT_EQ(RideEmoteStripLayout::sentCenter({9, 4}, false, rows), 38 + 60 + 15.0);
    EXPECT_EQ(RideEmoteStripLayout::buttonCenter(0), 18);
    EXPECT_EQ(RideEmoteStripLayout::buttonCenter(5), 178);
}

} // namespace
} // namespace tarvik
