/*
 * Pins how preset text is read, edited and turned into watts and zones, then how the desk ride's
 * text size is stored and limited by the window. The preset cases pass text through the public
 * functions, so parsing, editing and writing back are checked together.
 */
#include "ride/hud/RidePowerPresets.h"
#include "ride/hud/DeskRideTextSize.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const std::vector<int> five {50, 65, 85, 100, 115};

TEST(RidePowerPresets, ReadingTheStoredText)
{
    // The first two hold no number, the next three are out of range, and the last has nine entries
    // where eight is the limit.
    for (const char* bad : {"", "abc", "0", "501", "-5", "1,2,3,4,5,6,7,8,9"})
        EXPECT_EQ(RidePowerPresets::percents(bad), five) << bad;
    EXPECT_EQ(RidePowerPresets::percents("50,,70,"), (std::vector<int> {50, 70}));
    // The space after each comma makes " 65" and " 85" unreadable, so 50 alone survives.
    EXPECT_EQ(RidePowerPresets::percents("50, 65, 85"), (std::vector<int> {50}));
    EXPECT_EQ(RidePowerPresets::percents("+60"), (std::vector<int> {60}));
    // The long number overflows 64 bits and is dropped as unreadable, whereas a readable 501 would
    // reject the whole list.
    EXPECT_EQ(RidePowerPresets::percents("60,99999999999999999999"), (std::vector<int> {60}));
}

TEST(RidePowerPresets, ChangingTheList)
{
    // An accepted edit starts from the standard five; the refused ones below give "abc" back.
    EXPECT_EQ(RidePowerPresets::setting(70, 0, "abc"), "70,65,85,100,115");
    EXPECT_EQ(RidePowerPresets::setting(0, 0, "abc"), "abc");
    EXPECT_EQ(RidePowerPresets::setting(501, 0, "abc"), "abc");
    // Five entries end at slot 4, so slot 5 is refused.
    EXPECT_EQ(RidePowerPresets::setting(70, 5, "50,65,85,100,115"), "50,65,85,100,115");
    EXPECT_EQ(RidePowerPresets::adding("50,65,85,100,115"), "50,65,85,100,115,125");
    EXPECT_EQ(RidePowerPresets::adding("495"), "495,500");
    // At the cap the new entry equals the last one; duplicates are allowed.
    EXPECT_EQ(RidePowerPresets::adding("500"), "500,500");
    EXPECT_EQ(RidePowerPresets::adding("1,2,3,4,5,6,7,8"), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(RidePowerPresets::removing(0, "80"), "80");
    EXPECT_EQ(RidePowerPresets::removing(1, "50,65"), "50");
    EXPECT_EQ(RidePowerPresets::saving(230, 2, 250, "50,65,85,100,115"), "50,65,92,100,115");
    EXPECT_EQ(RidePowerPresets::saving(230, 2, 0, "50,65,85,100,115"), "50,65,85,100,115");
    EXPECT_EQ(RidePowerPresets::saveLabel(230), "Save 230 W here");
}

TEST(RidePowerPreset, WattsRoundToFiveAndZonesUseTheBoundaries)
{
    const auto zones250 = TrainingZoneSet::power(250, Date());
    auto offered = RidePowerPreset::offered({65, 85}, 250, zones250);
    // 162.5 W rounds up to 165, and 212.5 W to 215.
    EXPECT_EQ(offered[0].watts, 165);
    EXPECT_EQ(offered[1].watts, 215);
    EXPECT_EQ(offered[1].slot, 1);
    // FTP 0 counts as 1, so even 500 % is just 5 W and the floor of 50 W applies.
    for (const auto& p : RidePowerPreset::offered({1, 500}, 0, TrainingZoneSet::power(0, Date())))
        EXPECT_EQ(p.watts, 50);
    // 500 % of 300 W would be 1500 W; the cap holds it at 1000.
    EXPECT_EQ(RidePowerPreset::offered({500}, 300, TrainingZoneSet::power(300, Date()))[0].watts, 1000);
    TrainingZoneSet zones;
    zones.names = {"a", "b", "c"};
    zones.upperBounds = {100, 200};
    auto onBound = RidePowerPreset::offered({100, 101, 300}, 100, zones); // 100 W, 100 W, 300 W
    // 100 W lies exactly on the first upper bound and still belongs to the lower zone.
    EXPECT_EQ(onBound[0].zone, 0);
    EXPECT_EQ(onBound[2].zone, 2);
}

TEST(DeskRideTextSize, StoredFormAndWindowNote)
{
    // An unknown stored name reads as large.
    EXPECT_EQ(DeskRideTextSizes::stored(std::string("huge")), DeskRideTextSize::large);
    EXPECT_EQ(DeskRideTextSizes::stored(std::string("extraLarge")), DeskRideTextSize::extraLarge);
    EXPECT_EQ(DeskRideTextSizes::limitNote(DeskRideTextSize::normal, 100, 100, 1), std::nullopt);
    EXPECT_EQ(DeskRideTextSizes::limitNote(DeskRideTextSize::large, 1200, 900, 1),
              "This window shows the ride at 100%, the most that fits. Make the window larger to see 120%.");
    EXPECT_TRUE(DeskRideTextSizes::limitNote(DeskRideTextSize::large, 1320, 800, 1));
    // 1584 by 960 is 1.2 times 1320 by 800, and here the 120% size needs no note, while extra
    // large in the same window still gets one.
    EXPECT_EQ(DeskRideTextSizes::limitNote(DeskRideTextSize::large, 1584, 960, 1), std::nullopt);
    EXPECT_TRUE(DeskRideTextSizes::limitNote(DeskRideTextSize::extraLarge, 1584, 960, 1));
    // With 0 or a negative last argument there is no note, however small the window.
    EXPECT_EQ(DeskRideTextSizes::limitNote(DeskRideTextSize::extraLarge, 20, 20, 0), std::nullopt);
    EXPECT_EQ(DeskRideTextSizes::limitNote(DeskRideTextSize::extraLarge, 20, 20, -3), std::nullopt);
    EXPECT_DOUBLE_EQ(DeskRideTextSizes::appliedScale(DeskRideTextSize::extraLarge, 1584, 960), 1.2);
}

} // namespace
} // namespace tarvik
