#include "ride/hud/DeskRideViewChoices.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/DeskWorldLook.h"

#include "foundation/InMemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const std::optional<std::string> builtIn = "velmora-coast";
const std::optional<std::string> own = "gpx-abc";
const std::optional<std::string> noCourse;

std::vector<std::string> titles(const DeskRideViewChoices::Section& s)
{
    std::vector<std::string> out;
    for (const auto& o : s.options)
        out.push_back(o.title);
    return out;
}

TEST(DeskRideViews, DefaultsAndStoredChoices)
{
    InMemoryKeyValueStore store;
    EXPECT_EQ(DeskRideViews::shown(store, builtIn), DeskRideView::world);
    EXPECT_EQ(DeskRideViews::shown(store, own), DeskRideView::map);
    store.write("betaFeatures.enabled", "true");
    EXPECT_EQ(DeskRideViews::shown(store, own), DeskRideView::map) << "own courses default to the map even with 3D on";
    store.write("ride.view", "Map");
    EXPECT_EQ(DeskRideViews::shown(store, builtIn), DeskRideView::world) << "matched exactly";
    store.write("ride.view", "map");
    EXPECT_EQ(DeskRideViews::shown(store, noCourse), DeskRideView::map);
}

TEST(DeskRideViews, OwnCourseWithout3DOffersOnlyTheMap)
{
    InMemoryKeyValueStore store;
    store.write("ride.view.own", "world");
    EXPECT_EQ(DeskRideViews::shown(store, own), DeskRideView::map);
    EXPECT_EQ(DeskRideViews::other(DeskRideView::map, own, false), std::nullopt);
    auto sections = DeskRideViewChoices::sections(DeskRideViews::available(own, false), DeskRideView::map,
                                                  {DeskMapStyle::map, DeskMapStyle::satellite}, DeskMapStyle::map,
                                                  DeskMapRange::near, false);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(titles(sections[0]), (std::vector<std::string> {"Map", "Satellite"}));
    EXPECT_EQ(sections[2].title, "Road shown");
    EXPECT_EQ(titles(sections[2]), (std::vector<std::string> {"Near \u00b7 1 km", "Far \u00b7 3 km"}));
    EXPECT_TRUE(sections[2].options[0].on);
}

TEST(DeskRideViews, RoadSectionOnlyWhileTheMapShows)
{
    auto sections = DeskRideViewChoices::sections({DeskRideView::world, DeskRideView::map}, DeskRideView::world,
                                                  {DeskMapStyle::map, DeskMapStyle::satellite}, DeskMapStyle::map,
                                                  DeskMapRange::near, true);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(titles(sections[0]), (std::vector<std::string> {"3D world", "Map", "Satellite"}));
    EXPECT_TRUE(sections[0].options[0].on && sections[0].options[0].lead);
    EXPECT_FALSE(sections[1].options[0].on);
    EXPECT_TRUE(sections[1].options[1].on);
}

TEST(DeskRideViewChoices, PicksStoreUnderTheRightKeys)
{
    using Pick = DeskRideViewChoices::Pick;
    {
        InMemoryKeyValueStore store;
        store.write("betaFeatures.enabled", "true");
        DeskRideViewChoices::apply(Pick::ofView(DeskRideView::world, std::nullopt), own, store, false);
        EXPECT_EQ(store.read("ride.view.own"), "world");
        EXPECT_EQ(store.read("ride.view"), std::nullopt);
    }
    {
        InMemoryKeyValueStore store;
        store.write("ride.view", "map");
        DeskRideViewChoices::apply(Pick::ofView(DeskRideView::map, DeskMapStyle::satellite), builtIn, store, false);
        EXPECT_EQ(store.read("ride.map.style"), "satellite");
        EXPECT_EQ(store.read("ride.view"), "map");
    }
    {
        InMemoryKeyValueStore store;
        DeskRideViewChoices::apply(Pick::ofView(DeskRideView::map, DeskMapStyle::satellite), builtIn, store, false);
        EXPECT_EQ(store.read("ride.map.style"), "satellite");
        EXPECT_EQ(store.read("ride.view"), "map");
    }
    {
        InMemoryKeyValueStore store;
        DeskRideViews::save(DeskRideView::map, noCourse, store);
        EXPECT_EQ(store.read("ride.view"), "map");
        DeskRideViewChoices::apply(Pick::ofRange(DeskMapRange::far), noCourse, store, false);
        EXPECT_EQ(store.read("ride.map.range"), "far");
        EXPECT_EQ(DeskRideViews::range(store), DeskMapRange::far);
    }
}

TEST(DeskWorldLook, NightPicksFollowTheSystemUntilChosen)
{
    using Pick = DeskRideViewChoices::Pick;
    InMemoryKeyValueStore store;
    EXPECT_TRUE(DeskWorldLook::isNight("", true));
    EXPECT_FALSE(DeskWorldLook::isNight("garbage", false));
    DeskRideViewChoices::apply(Pick::ofNight(true), builtIn, store, true);
    EXPECT_EQ(store.read("ride.world.look"), std::nullopt) << "already night: nothing written";
    DeskRideViewChoices::apply(Pick::ofNight(false), builtIn, store, true);
    EXPECT_EQ(store.read("ride.world.look"), "day");
    DeskWorldLook::toggle(false, store);
    EXPECT_EQ(store.read("ride.world.look"), "night");
}

} // namespace
} // namespace tarvik
