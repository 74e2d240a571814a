// The rule sets of the editor's number fields and the power control's zone scale and entries.
#include "editor/DeskEditorNumber.h"
#include "editor/DeskPowerSlider.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Runs apply() against a plain variable, as a field bound to a stored value would. The result is
// the text the field shows afterwards, while `value` holds what was stored.
template<class Value>
std::string commit(const DeskEditorNumber<Value>& number, Value& value, const std::string& typed)
{
    return number.apply(
        typed, [&] { return value; }, [&](Value v) { value = v; });
}

// There is one more name than bounds, because the top zone has no upper bound.
TrainingZoneSet zones(std::vector<int> bounds)
{
    TrainingZoneSet set;
    set.upperBounds = std::move(bounds);
    for (std::size_t i = 0; i <= set.upperBounds.size(); ++i)
        set.names.push_back("Zone " + std::to_string(i + 1));
    return set;
}

TEST(DeskEditorNumberTest, DurationsStepByTheirSizeAndStayBetweenFiveSecondsAndSixHours)
{
    const auto number = DeskEditorNumbers::duration();
    struct Step {
        double from;
        bool up;
        const char* text;
    };
    // The cases sit on both sides of the step thresholds 60 and 600 and at the two limits. Steps
    // add to the value without aligning it: 595 plus 15 reads 10:10.
    for (const Step s : {Step {55, true, "1:00"}, Step {60, true, "1:15"}, Step {60, false, "0:55"}, Step {61, false, "0:46"},
                         Step {600, false, "9:45"}, Step {601, false, "9:01"}, Step {595, true, "10:10"},
                         Step {21600, true, "6:00:00"}, Step {5, false, "0:05"}})
        EXPECT_EQ(number.read(s.up ? number.up(s.from) : number.down(s.from)), s.text) << s.from;
    struct Typed {
        double value;
        const char* typed;
        double stored;
        const char* shown;
    };
    // A bare number counts as minutes, so "300" stores 18000 s, while "90.4s" is seconds and
    // rounds to 90. "5:00" equals the current text and "soon" can't be read, so both leave 300 in
    // place.
    for (const Typed t : {Typed {300, "0:01", 5, "0:05"}, Typed {300, "7:00:00", 21600, "6:00:00"}, Typed {300, "2", 120, "2:00"},
                          Typed {300, "5:00", 300, "5:00"}, Typed {300, "300", 18000, "5:00:00"}, Typed {300, "soon", 300, "5:00"},
                          Typed {300, "90.4s", 90, "1:30"}}) {
        double value = t.value;
        EXPECT_EQ(commit(number, value, t.typed), t.shown) << t.typed;
        EXPECT_EQ(value, t.stored) << t.typed;
    }
}

TEST(DeskEditorNumberTest, MessageTimesFollowTheBlocksSpan)
{
    // The lambda refers to this local, so each assignment below changes the limit and the step of
    // the rule set already made.
    double span = 90;
    const auto number = DeskEditorNumbers::messageTime([&] { return span; });
    double value = 10;
    EXPECT_EQ(number.up(value), 15);
    // 300 s is cut to span − 1 = 89, and that stored 89 is the value the shrunk block is tried
    // with below.
    EXPECT_EQ(commit(number, value, "5:00"), "1:29");
    span = 600;
    EXPECT_EQ(number.up(30), 45);
    span = 1800;
    // Spans of 90, 600 and 1800 s pick steps of 5, 15 and 60 s.
    EXPECT_EQ(number.down(300), 240);
    EXPECT_EQ(number.down(30), 0);
    span = 20;
    EXPECT_EQ(number.up(value), 19) << "a shrunk block brings the time back inside it";
    span = 0.5;
    EXPECT_EQ(number.up(0), 0);
}

TEST(DeskEditorNumberTest, CountsKeepTheirDigitsAndRange)
{
    const auto repeats = DeskEditorNumbers::count(1, 99, 1, "×");
    struct Typed {
        const char* typed;
        int stored;
    };
    // Starting from 7 makes a rejected entry visible. Text without digits and a number beyond int
    // leave the 7, whereas 0 and 150 are readable and move to the nearest limit.
    for (const Typed t : {Typed {"12 reps", 12}, Typed {"-3", 3}, Typed {"0", 1}, Typed {"150", 99}, Typed {"none", 7},
                          Typed {"", 7}, Typed {"99999999999999", 7}}) {
        int value = 7;
        commit(repeats, value, t.typed);
        EXPECT_EQ(value, t.stored) << t.typed;
    }
    EXPECT_EQ(repeats.read(4), "4×");
    EXPECT_EQ(repeats.up(99), 99);
    const auto cadence = DeskEditorNumbers::count(30, 150, 5, " rpm");
    // 32 − 5 is 27, which stops at 30. The next line shows that steps don't align to multiples of
    // 5: 92 becomes 97.
    EXPECT_EQ(cadence.down(32), 30);
    EXPECT_EQ(cadence.read(cadence.up(92)), "97 rpm");
}

TEST(DeskEditorNumberTest, ZoneTargetsAndTrackCuts)
{
    const auto three = zones({110, 150, 180});
    EXPECT_DOUBLE_EQ(DeskPowerSlider::target(0, 220, three), 0.45);
    // Bounds of 110 and 150 W have their middle at 130 W, and 130 / 220 is 0.59 in whole percent.
    // The next target is 165 / 220 = 0.75.
    EXPECT_DOUBLE_EQ(DeskPowerSlider::target(1, 220, three), 0.59);
    EXPECT_DOUBLE_EQ(DeskPowerSlider::target(2, 220, three), 0.75);
    // A cut lies half a watt above its bound: 110.5 / 200 is 0.5525. The bound of 400 W would fall
    // past 2, so the track's end takes its place.
    EXPECT_EQ(DeskPowerSlider::cuts(200, zones({110, 150, 180, 210, 240, 300, 400})),
              (std::vector<double> {0, 0.5525, 0.7525, 0.9025, 1.0525, 1.2025, 1.5025, 2}));
    EXPECT_EQ(DeskPowerSlider::cuts(0, three), (std::vector<double> {0, 2})) << "an FTP of 0 divides by 1";
    EXPECT_DOUBLE_EQ(DeskPowerSlider::valueAt(150, 300), 1.0);
    EXPECT_DOUBLE_EQ(DeskPowerSlider::valueAt(-20, 300), 0);
    EXPECT_DOUBLE_EQ(DeskPowerSlider::valueAt(900, 300), 2.0);
    EXPECT_DOUBLE_EQ(DeskPowerSlider::knobX(2.5, 300), 300);
    // Half of FTP is a quarter of a track that runs to 2, so 50 of 200 pt, less 1 pt.
    EXPECT_DOUBLE_EQ(DeskPowerSlider::segmentWidth({0, 0.5, 2}, 0, 200), 49);
    // 0.9 × 200 is exactly 180 W, which still belongs to the zone that ends at 180.
    EXPECT_EQ(DeskPowerSlider::zone(0.9, 200, three), 2);
    EXPECT_EQ(DeskPowerSlider::zone(1.5, 200, three), 3);
}

TEST(DeskEditorNumberTest, PercentAndWattsEntries)
{
    EXPECT_EQ(DeskPowerSlider::percentText(0.875), "88");
    EXPECT_EQ(DeskPowerSlider::wattsText(0.875, 200), "175");
    struct Typed {
        const char* typed;
        std::optional<double> value;
    };
    // The entry is compared with the current text "75" first. A minus sign and a comma are
    // dropped, so "87,5" is read as 875 and capped at 2.0, while a point is kept as the decimal
    // mark and two of them make the text unreadable.
    for (const Typed t : {Typed {"87.4", 0.87}, Typed {"250", 2.0}, Typed {"-20", 0.2}, Typed {"1.2.3", std::nullopt},
                          Typed {"87,5", 2.0}, Typed {"75", std::nullopt}, Typed {"%", std::nullopt}}) {
        const auto value = DeskPowerSlider::commitPercent(t.typed, 0.75);
        ASSERT_EQ(value.has_value(), t.value.has_value()) << t.typed;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *t.value) << t.typed;
        }
    }
    EXPECT_DOUBLE_EQ(*DeskPowerSlider::commitWatts("300", 0.75, 250), 1.2);
    EXPECT_DOUBLE_EQ(*DeskPowerSlider::commitWatts("600 W", 0.75, 250), 2.0);
    EXPECT_EQ(DeskPowerSlider::wattsText(2.0, 250), "500");
    EXPECT_FALSE(DeskPowerSlider::commitWatts("300", 0.75, 0));
    // 0.75 × 250 is 187.5, shown as "188". Taking that text as a new entry would shift the power
    // to 0.752.
    EXPECT_FALSE(DeskPowerSlider::commitWatts("188", 0.75, 250)) << "the current text changes nothing";
}

} // namespace
} // namespace tarvik
