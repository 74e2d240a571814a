/*
 * Checks the zoom rules with tables of displays and windows, then DeskZoomState, which applies
 * those rules to a chosen zoom. Each table row carries its inputs and expected results, and its
 * name is traced so that a failure points to the row. The last test covers how choices are stored,
 * clamped and removed.
 */
#include "desktop/DeskZoomRules.h"
#include "desktop/DeskZoomState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvik {
namespace {

// One display with its physical size in millimetres, its width in points and the zoom expected for
// it.
struct DisplayCase {
    const char* name;
    double widthMM, heightMM, widthPoints;
    double automatic;
};

TEST(DeskZoomRules, EachDisplaySizeGetsItsAutomaticZoom)
{
    const std::vector<DisplayCase> cases {
        {"65-inch television at 1920 points", 1439, 809, 1920, 1.2},
        {"43-inch television at 2560 points", 952, 535, 2560, 1.95},
        {"27-inch desk monitor", 597, 336, 2560, 1.0},
        {"27-inch desk monitor at many points", 597, 336, 6000, 1.0},
        // Exactly 40 inches goes through the formula: 0.727 mm per point wanted, 0.535 given.
        {"40 inches exactly at 1900 points", 1016, 0, 1900, 1.35},
        {"40 inches exactly at 1280 points is raised to 1.0", 1016, 0, 1280, 1.0},
        {"just under 40 inches", 1015.9, 0, 1900, 1.0},
        {"huge display with many points is capped", 3000, 1700, 10000, 3.0},
        {"no physical size", 0, 0, 1920, 1.0},
        {"not a number", std::nan(""), 300, 1920, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The height in points does not enter the result, so one fixed value serves every row.
        EXPECT_NEAR(DeskZoomRules::automaticZoom(c.widthMM, c.heightMM, c.widthPoints, 1000), c.automatic, 1e-9);
    }
}

TEST(DeskZoomRules, PercentTextRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(DeskZoomRules::percent(1.0), "100%");
    EXPECT_EQ(DeskZoomRules::percent(1.25), "125%");
    EXPECT_EQ(DeskZoomRules::percent(0.85), "85%");
    // 1000 / 820 is about 1.2195, hence 122 %.
    EXPECT_EQ(DeskZoomRules::percent(1000.0 / 820), "122%");
    // 0.125 and 12.5 are exact in binary, so this is a true half and must go up to 13.
    EXPECT_EQ(DeskZoomRules::percent(0.125), "13%");
}

// An empty nextIn or nextOut means that no step is expected in that direction.
struct WindowCase {
    const char* name;
    double width, height;
    double chosen;
    double effective;
    bool limited;
    std::optional<double> nextIn, nextOut;
};

TEST(DeskZoomState, TheWindowSizeCapsTheChosenZoom)
{
    // At 1600 x 1000 the limit is min(1000 / 820, 1600 / 1280), about 1.22, so 1.5 is capped and
    // the next step out is 1.1. At 2000 x 1300 the limit is 1.5625, which lies below the 1.75 step
    // and so becomes the last step in itself.
    const std::vector<WindowCase> cases {
        {"window not known yet", 0, 0, 1.5, 1.5, false, 1.75, 1.25},
        {"window not known, at 2.5", 0, 0, 2.5, 2.5, false, 3.0, 2.0},
        {"1600 x 1000 at 1.5", 1600, 1000, 1.5, 1000.0 / 820, true, std::nullopt, 1.1},
        {"2000 x 1300 at 1.5", 2000, 1300, 1.5, 1.5, false, 1.5625, 1.25},
        {"2000 x 1300 at 1.0", 2000, 1300, 1.0, 1.0, false, 1.1, 0.85},
        {"1000 x 700 at 1.25", 1000, 700, 1.25, 1.0, true, std::nullopt, 0.85},
        {"1000 x 700 at 0.85", 1000, 700, 0.85, 0.85, false, 1.0, 0.75},
        {"large window at 3.0", 5000, 4000, 3.0, 3.0, false, std::nullopt, 2.5},
        {"at 0.75", 5000, 4000, 0.75, 0.75, false, 0.85, std::nullopt},
        {"at 0.76", 5000, 4000, 0.76, 0.76, false, 0.85, 0.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeskZoomState state;
        // With an automatic zoom of 1.0, the row choosing 1.0 stores no entry and still reports
        // level 1.0.
        state.update(DeskZoomState::Target {"1-2-3", 1.0});
        state.windowSize = {c.width, c.height};
        ASSERT_TRUE(state.set(c.chosen));
        EXPECT_DOUBLE_EQ(state.level(), c.chosen);
        EXPECT_NEAR(state.effective(), c.effective, 1e-9);
        EXPECT_EQ(state.isLimited(), c.limited);
        // Presence must match before the values are compared, since the optionals are dereferenced
        // below.
        ASSERT_EQ(state.nextIn().has_value(), c.nextIn.has_value());
        if (c.nextIn) {
            EXPECT_NEAR(*state.nextIn(), *c.nextIn, 1e-9);
        }
        ASSERT_EQ(state.nextOut().has_value(), c.nextOut.has_value());
        if (c.nextOut) {
            EXPECT_NEAR(*state.nextOut(), *c.nextOut, 1e-9);
        }
    }
}

TEST(DeskZoomState, ChoicesNeedADisplayAndTheAutomaticValueStoresNothing)
{
    DeskZoomState state;
    EXPECT_DOUBLE_EQ(state.level(), 1.0);
    EXPECT_FALSE(state.set(1.5));
    EXPECT_TRUE(state.overrides.empty());

    state.update(DeskZoomState::Target {"tv", 1.2});
    EXPECT_DOUBLE_EQ(state.level(), 1.2);
    EXPECT_TRUE(state.set(1.2));
    EXPECT_TRUE(state.overrides.empty());
    // Choices outside 0.75 to 3.0 are accepted and stored clamped, not refused.
    EXPECT_TRUE(state.set(5));
    EXPECT_DOUBLE_EQ(state.overrides.at("tv"), 3.0);
    EXPECT_TRUE(state.set(0.5));
    EXPECT_DOUBLE_EQ(state.overrides.at("tv"), 0.75);
    EXPECT_TRUE(state.set(std::nullopt));
    EXPECT_TRUE(state.overrides.empty());

    // The forced value wins over the display's automatic 1.2.
    state.forced = 2.0;
    EXPECT_DOUBLE_EQ(state.level(), 2.0);
}

} // namespace
} // namespace tarvik
