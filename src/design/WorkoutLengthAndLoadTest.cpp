/*
 * Checks the composed line for number edge cases without a string provider, then again with one
 * that reorders the words.
 */
#include "design/WorkoutLengthAndLoad.h"
#include "foundation/StringTable.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(WorkoutLengthAndLoad, MinutesHoursAndRoundedLoad)
{
    struct Case {
        double duration, tss;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The infinite load tells the finite check from the clamp, which alone would print a huge
    // number instead of 0.
    const Case cases[] = {
        {2700, 52.4, "45m  \u00b7  52 TSS"},
        {3599, 60.5, "59m  \u00b7  61 TSS"}, // 59.98 minutes drop their fraction
        {3600, 70, "1h 00m  \u00b7  70 TSS"},
        {3929.6, 70.5, "1h 05m  \u00b7  71 TSS"}, // 3930 s rounded
        {36000, -2.5, "10h 00m  \u00b7  -3 TSS"},
        {0, nan, "0m  \u00b7  0 TSS"},
        {59.4, std::numeric_limits<double>::infinity(), "0m  \u00b7  0 TSS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workoutLengthAndLoad(c.duration, c.tss), c.text);

    // The catalogue overload has to read both values from the item's metrics.
    CatalogWorkout item;
    item.metrics.duration = 5400;
    item.metrics.tss = 88;
    EXPECT_EQ(workoutLengthAndLoad(item), "1h 30m  \u00b7  88 TSS");
}

TEST(WorkoutLengthAndLoad, ReadsInTheRidersLanguage)
{
    // The replacement formats keep the placeholders but move them, so the values must be filled in
    // after the lookup.
    StringTable::setProvider([](std::string_view key, std::string_view) -> std::string {
        if (key == "%@  \u00b7  %lld TSS")
            return "%@  \u00b7  TSS %lld";
        if (key == "%lldm")
            return "%lld min";
        return std::string(key);
    });
    EXPECT_EQ(workoutLengthAndLoad(2700, 52.4), "45 min  \u00b7  TSS 52");
    // The provider is shared static state; left set, it would change the texts other tests expect.
    StringTable::setProvider({});
}

} // namespace
} // namespace tarvik
