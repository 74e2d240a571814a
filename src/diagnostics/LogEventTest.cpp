/*
 * Runs one table of word lists through both isRideStart overloads, so that they cannot drift
 * apart, and pins the two words of trainerDropped.
 */
#include "diagnostics/LogEvent.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(LogEventTest, RideStartWords)
{
    using Words = std::vector<std::string>;
    const std::pair<Words, bool> cases[] = {
        {{}, false},
        {{"start"}, false},
        {{"start", "ride"}, true},
        {{"start", "simulation"}, true},
        {{"start", "ride", "erg", "200"}, true},
        {{"start", "workout"}, false},
        {{"start", ""}, false},
        {{"Start", "ride"}, false},
        {{"ride", "start"}, false},
        {{"stop", "ride"}, false},
    };
    for (const auto& [words, start] : cases) {
        // The label has to test for the empty row first, as words[0] does not exist there.
        EXPECT_EQ(LogEvent::isRideStart(words), start) << (words.empty() ? "(none)" : words[0]);
        EXPECT_EQ(LogEvent::isRideStart(std::vector<std::string_view>(words.begin(), words.end())), start);
    }
}

TEST(LogEventTest, TrainerDroppedWords)
{
    EXPECT_EQ(LogEvent::trainerDropped[0], "trainer");
    EXPECT_EQ(LogEvent::trainerDropped[1], "dropped");
}

} // namespace
} // namespace tarvik
