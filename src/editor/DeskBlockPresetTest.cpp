// The starters and block presets: their drafts, texts and the drag payload.
#include "editor/DeskBlockPreset.h"
#include "editor/DeskSegment.h"
#include "editor/DeskStarter.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeskBlockPresetTest, PresetsMakeTheirBlocks)
{
    const std::vector<std::pair<DeskBlockPreset, WorkoutBlock>> cases {
        {DeskBlockPreset::warmup, WorkoutBlock::ramp(600, 0.45, 0.75, RampKind::warmup)},
        {DeskBlockPreset::steady, WorkoutBlock::steady(300, 0.75)},
        {DeskBlockPreset::intervals, WorkoutBlock::repeated(4, {WorkoutBlock::steady(60, 1.1), WorkoutBlock::steady(60, 0.5)})},
        {DeskBlockPreset::ramp, WorkoutBlock::ramp(300, 0.5, 0.9, RampKind::ramp)},
        {DeskBlockPreset::cooldown, WorkoutBlock::ramp(480, 0.65, 0.4, RampKind::cooldown)},
        {DeskBlockPreset::freeRide, WorkoutBlock::freeRide(600)},
    };
    for (const auto& [preset, block] : cases) {
        EXPECT_EQ(DeskBlockPresets::draft(preset).workoutBlock(), block) << DeskBlockPresets::title(preset);
        // Two drafts of one preset must differ in id although their blocks are equal, otherwise
        // adding a preset twice would give two list entries that can't be told apart.
        EXPECT_NE(DeskBlockPresets::draft(preset).id, DeskBlockPresets::draft(preset).id);
    }
    EXPECT_EQ(DeskBlockPresets::title(DeskBlockPreset::warmup), "Warm-up");
    EXPECT_EQ(DeskBlockPresets::detail(DeskBlockPreset::warmup), "10′ · 45 → 75%");
    EXPECT_EQ(DeskBlockPresets::detail(DeskBlockPreset::intervals), "4 × 1′ on / 1′ off");
    EXPECT_EQ(DeskBlockPresets::detail(DeskBlockPreset::freeRide), "10′ · no target");
}

// The payload is a fixed prefix plus the preset's index. The round trip alone would still pass if
// the numbering changed, so the literal payloads pin it: ramp is 3 and cool-down is 4.
TEST(DeskBlockPresetTest, OnlyAPayloadWithAnIndexFromZeroToFiveDecodes)
{
    for (const DeskBlockPreset preset : allDeskBlockPresets)
        EXPECT_EQ(DeskBlockPresets::decodeDragPayload(DeskBlockPresets::dragPayload(preset)), preset);
    EXPECT_EQ(DeskBlockPresets::dragPayload(DeskBlockPreset::cooldown), "velmora-block:4");
    EXPECT_EQ(DeskBlockPresets::decodeDragPayload("velmora-block:3"), DeskBlockPreset::ramp);
    // The first text is one past the last index. The others show that decoding is strict: a wrong
    // or missing prefix, a sign, a space on either side or a trailing letter gives no preset.
    for (const char* text : {"velmora-block:6", "velmora-block:x", "velmora-block:", "block:3", "", "velmora-block:-1",
                             "velmora-block:+3", "velmora-block:3 ", "velmora-block:03x", " velmora-block:3"})
        EXPECT_FALSE(DeskBlockPresets::decodeDragPayload(text)) << text;
}

TEST(DeskBlockPresetTest, StartersAreSmallCompleteWorkouts)
{
    struct Case {
        DeskStarter starter;
        const char* title;
        const char* detail;
        std::size_t blocks;
        double end;
    };
    // The end is the total length in seconds. For sweet spot that is 600 of warm-up, 3 × (600 +
    // 300) of work and recovery and 600 of cool-down, 3900 in total.
    for (const Case& c : {Case {DeskStarter::endurance, "Endurance", "45′ · steady Z2", 3, 2700},
                          Case {DeskStarter::sweetSpot, "Sweet spot", "3 × 10′ at 90%", 3, 3900},
                          Case {DeskStarter::vo2, "VO₂ max", "5 × 3′ at 115%", 3, 3000},
                          Case {DeskStarter::rampTest, "Ramp test", "+6% FTP every minute", 44, 3120}}) {
        const auto list = DeskStarters::drafts(c.starter);
        EXPECT_EQ(DeskStarters::title(c.starter), c.title);
        EXPECT_EQ(DeskStarters::detail(c.starter), c.detail);
        EXPECT_EQ(list.size(), c.blocks) << c.title;
        // The sequence lays the drafts end to end, so the end of its last segment is the workout's
        // length. back() needs at least one segment.
        EXPECT_EQ(DeskSegment::sequence(list).back().end, c.end) << c.title;
    }
    const auto sweet = DeskStarters::drafts(DeskStarter::sweetSpot);
    EXPECT_EQ(sweet[0].workoutBlock(), DeskBlockPresets::draft(DeskBlockPreset::warmup).workoutBlock());
    EXPECT_EQ(sweet[1].workoutBlock(),
              WorkoutBlock::repeated(3, {WorkoutBlock::steady(600, 0.9), WorkoutBlock::steady(300, 0.55)}));
    EXPECT_EQ(sweet[2].workoutBlock(), WorkoutBlock::ramp(600, 0.6, 0.4, RampKind::cooldown));
    EXPECT_EQ(DeskStarters::drafts(DeskStarter::endurance)[1].workoutBlock(), WorkoutBlock::steady(2100, 0.68));
}

} // namespace
} // namespace tarvik
