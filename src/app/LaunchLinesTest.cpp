/*
 * Checks the line list and the random pick, using stores that work, hold foreign text or fail, and
 * repeating the draw often enough to make the random outcome dependable.
 */
#include "app/LaunchLines.h"

#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tarvik {
namespace {

TEST(LaunchLines, HasTheTwelveLinesWithTheirTypographicCharacters)
{
    const auto& lines = LaunchLines::all();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front(), "Your bike missed you.");
    EXPECT_EQ(lines[7], "Today\u2019s route: right here.");
    EXPECT_EQ(lines[9], "Legs loading\u2026");
    EXPECT_EQ(lines.back(), "At least you can\u2019t get lost.");
}

TEST(LaunchLines, NeverPicksTheLineShownLastAndRemembersThePick)
{
    InMemoryKeyValueStore defaults;
    std::set<std::string> seen;
    std::optional<std::string> previous;
    // With 11 candidates per draw, a given line is missed by all 400 with a chance of about
    // (10/11)^400, far below one in a billion.
    for (int i = 0; i < 400; ++i) {
        const auto line = LaunchLines::pick(defaults);
        EXPECT_NE(line, previous);
        EXPECT_EQ(defaults.read(LaunchLines::lastTaglineKey), line);
        seen.insert(line);
        previous = line;
    }
    // Every line comes up: none is left out of the choice.
    EXPECT_EQ(seen.size(), 12u);
}

TEST(LaunchLines, AStoredTextThatIsNoLineLeavesAllCandidates)
{
    InMemoryKeyValueStore defaults;
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        // Written anew each round because pick has just replaced it with a real line; otherwise
        // later rounds would have 11 candidates.
        defaults.write(LaunchLines::lastTaglineKey, "Dein Rad hat dich vermisst.");
        seen.insert(LaunchLines::pick(defaults));
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST(LaunchLines, ABrokenStoreStillGivesALine)
{
    ScriptedKeyValueStore defaults;
    // The failed read leaves twelve candidates and the failed write is swallowed, so a line still
    // comes back.
    defaults.failsReads = defaults.failsWrites = true;
    const auto line = LaunchLines::pick(defaults);
    const auto& lines = LaunchLines::all();
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end());
}

} // namespace
} // namespace tarvik
