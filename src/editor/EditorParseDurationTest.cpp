/*
 * Pins accepted duration texts to exact seconds and checks that near misses give no value.
 */
#include "editor/EditorParseDuration.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(EditorParseDurationTest, ReadsSecondsMinutesAndClockTexts)
{
    const std::vector<std::pair<const char*, double>> readable {
        {"90s", 90},
        {"90 S", 90},
        {"  90s\t", 90},
        {"1.5", 90},
        {"2:30", 150},
        {"1:02:03", 3723},
        {"1:75", 135},
        {"0:00", 0},
        {"0.5s", 0.5},
        {"10", 600},
        {"1.5:30", 120},
    };
    for (const auto& [text, seconds] : readable)
        EXPECT_EQ(editorParseDuration(text), seconds) << text;
    // "infs" and "nan" hold texts that from_chars reads as numbers, so they exercise the finite
    // check; "abc" and "s" fail in parsing itself.
    for (const char* text : {"-5s", "1:-5", "1:2:3:4", ":30", "5:", "10m", "1:30s", "", "1: 30", "abc", "1 :30", "s",
                             "infs", "nan"})
        EXPECT_FALSE(editorParseDuration(text)) << text;
}

} // namespace
} // namespace tarvik
