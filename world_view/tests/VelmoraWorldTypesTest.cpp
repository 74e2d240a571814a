/*
 * Turns kits, routes and styles into the plain C records the world takes and compares the results
 * field by field. Kits also go through JSON and back, and raw numbers are turned into enum values
 * up to the first one refused. Each test builds its own values, so none depends on another's
 * order.
 */
#include "VelmoraWorldTypes.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(VelmoraWorldKit, NativeColoursRepeatTheLastGivenAndCutTheRest)
{
    struct Case {
        std::vector<uint32_t> jersey, bib;
        std::array<uint32_t, 3> wantJersey;
        std::array<uint32_t, 2> wantBib;
    };
    // An empty list gives zeros. Two jersey colours {1, 2} fill three slots as 1, 2, 2, and a
    // fourth colour is dropped.
    const Case cases[] = {
        {{}, {}, {0, 0, 0}, {0, 0}},
        {{0x112233}, {0xAA}, {0x112233, 0x112233, 0x112233}, {0xAA, 0xAA}},
        {{1, 2}, {5, 6, 7}, {1, 2, 2}, {5, 6}},
        {{1, 2, 3, 4}, {5, 6}, {1, 2, 3}, {5, 6}},
    };
    for (const auto& c : cases) {
        VelmoraWorldKit kit;
        kit.jersey = VelmoraWorldKit::Jersey::raglan;
        kit.bib = VelmoraWorldKit::Bib::sidePanel;
        kit.jerseyColors = c.jersey;
        kit.bibColors = c.bib;
        kit.frame = 0xABCDEF;
        const VwRiderKit n = kit.native();
        EXPECT_EQ(n.jersey, 4u);
        EXPECT_EQ(n.bib, 1u);
        EXPECT_EQ(n.frame, 0xABCDEFu);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(n.jersey_colors[i], c.wantJersey[i]) << i;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(n.bib_colors[i], c.wantBib[i]) << i;
    }
}

TEST(VelmoraWorldKit, CodesItsFiveKeysAndRefusesUnknownDesigns)
{
    VelmoraWorldKit kit;
    kit.jersey = VelmoraWorldKit::Jersey::twoTone;
    kit.jerseyColors = {1, 2, 3, 4};
    kit.bibColors = {9};
    kit.frame = 7;
    const Json j = kit.toJson();
    // All four jersey colours stay in the JSON, since only native() cuts them to three. Comparing
    // the text also fixes the order of the keys.
    EXPECT_EQ(j.dump(), R"({"jersey":3,"jerseyColors":[1,2,3,4],"bib":0,"bibColors":[9],"frame":7})");
    EXPECT_EQ(VelmoraWorldKit::fromJson(j), kit);
    // Each text breaks one rule: a jersey or bib number one past the last design, then a missing
    // frame, which must throw rather than count as 0.
    for (const char* bad : {R"({"jersey":5,"jerseyColors":[],"bib":0,"bibColors":[],"frame":0})",
                            R"({"jersey":0,"jerseyColors":[],"bib":2,"bibColors":[],"frame":0})",
                            R"({"jersey":0,"jerseyColors":[],"bib":0,"bibColors":[]})"})
        EXPECT_THROW(VelmoraWorldKit::fromJson(Json::parse(bad)), JsonError) << bad;
}

TEST(VelmoraWorldValues, RawValuesRoundTripAndStopAtTheLastCase)
{
    for (uint32_t raw = 0; raw <= 3; ++raw)
        EXPECT_EQ(static_cast<uint32_t>(*velmoraWorldCamera(raw)), raw);
    EXPECT_FALSE(velmoraWorldCamera(4));
    EXPECT_EQ(velmoraWorldAppearance(1), VelmoraWorldAppearance::dark);
    EXPECT_FALSE(velmoraWorldAppearance(2));
    EXPECT_FALSE(VelmoraWorldKit::jerseyFrom(5));
    EXPECT_FALSE(VelmoraWorldKit::bibFrom(2));
}

TEST(VelmoraWorldValues, RouteAndStyleBecomeTheirCRecords)
{
    VelmoraWorldRoute route;
    route.points = {{46, 14, 400}, {46.001, 14, 401}};
    VelmoraWorldRoute notLoop = route;
    notLoop.isLoop = false;
    EXPECT_NE(route, notLoop);
    auto points = nativePoints(route);
    // A route whose isLoop was never set gives -1 and an explicit false gives 0, so the two must
    // stay distinct.
    EXPECT_EQ(nativeRoute(route, points).is_loop, -1);
    EXPECT_EQ(nativeRoute(notLoop, points).is_loop, 0);
    // An unset length becomes 0. Setting it later needs no new points, as the length is read from
    // the route.
    EXPECT_EQ(nativeRoute(route, points).length_m, 0);
    route.lengthMeters = 111.2;
    EXPECT_EQ(nativeRoute(route, points).length_m, 111.2);
    EXPECT_EQ(nativeRoute(route, points).count, 2u);

    VelmoraWorldStyle automatic, desktop, mobile;
    desktop.tier = VelmoraWorldTier::desktop;
    mobile.tier = VelmoraWorldTier::mobile;
    EXPECT_NE(automatic, desktop); // different values, the same tier number
    EXPECT_EQ(nativeStyle(automatic, VelmoraWorldAppearance::light).tier, 0u);
    EXPECT_EQ(nativeStyle(desktop, VelmoraWorldAppearance::light).tier, 0u);
    EXPECT_EQ(nativeStyle(mobile, VelmoraWorldAppearance::dark).tier, 1u);
    // The appearance is passed beside the style, not stored in it.
    EXPECT_EQ(nativeStyle(mobile, VelmoraWorldAppearance::dark).appearance, 1u);
}

} // namespace
} // namespace tarvik
