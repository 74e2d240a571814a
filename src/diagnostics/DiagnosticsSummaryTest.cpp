/*
 * Checks the summary through its public make() alone, feeding it log lines and comparing the text
 * that comes out. Most checks go through field(), which builds a summary and picks one line of it
 * by its key. A shared time stamp stands in front of nearly every line, because the reader skips
 * the first word.
 */
#include "diagnostics/DiagnosticsSummary.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// Exactly 24 characters, so the window line shows it whole.
const std::string t = "2026-01-01T10:00:00.000Z";

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The summary line that starts with `key`.
std::string field(const std::vector<std::string>& lines, const std::string& key)
{
    for (const auto& line : linesOf(DiagnosticsSummary::make(lines, 0)))
        if (line.rfind(key, 0) == 0)
            return line;
    // Naming the key makes a failed comparison show which line was absent.
    return "(missing " + key + ")";
}

TEST(DiagnosticsSummaryTest, NoLinesReadNoneAndUnknown)
{
    // Compares the entire text, so the order of the lines and the absence of a final line break
    // are fixed here too.
    EXPECT_EQ(DiagnosticsSummary::make({}, 0), "[summary]\n"
                                               "app=unknown platform=unknown os=unknown\n"
                                               "window=none to none lines=0 left_out=0\n"
                                               "launches=0 rides=0 ended=0 trainer_drops=0\n"
                                               "devices=none\n"
                                               "dropouts=none\n"
                                               "pedalling_without_power=none\n"
                                               "control_failures=none\n"
                                               "control_round_trip_max=none");
}

TEST(DiagnosticsSummaryTest, LaunchLinesNameTheNewestBuildAndSystem)
{
    EXPECT_EQ(field({t + " app launch 1.4 (212) macOS Version 14.5 (Build 23F79)"}, "app="),
              "app=1.4 (212) platform=macOS os=Version 14.5 (Build 23F79)");
    // "Haiku" is not a listed platform: it becomes part of the system text, while macOS stays from
    // the first launch.
    EXPECT_EQ(field({t + " app launch 1.4 (212) macOS x", t + " app launch 1.5 (300) Haiku R1"}, "app="),
              "app=1.5 (300) platform=macOS os=Haiku R1");
    // The second line has a later date than the last one. The window below still ends on January
    // 1, as it follows position and not time.
    const std::vector<std::string> lines = {t + " app launch 1.4 (212) Linux Debian 12", "2026-01-02T11:00:00.000Z ride start ride erg",
                                            t + " ride start simulation devices=[trainer wahoo KICKR connected, heartRate polar]",
                                            t + " ride end finished", t + " ride trainer dropped after 3s", t + " ride start workout"};
    const std::string text = DiagnosticsSummary::make(lines, 7);
    EXPECT_NE(text.find("window=2026-01-01T10:00:00.000Z to 2026-01-01T10:00:00.000Z lines=6 left_out=7"), std::string::npos);
    EXPECT_NE(text.find("launches=1 rides=2 ended=1 trainer_drops=1"), std::string::npos);
    // Sorted by key, so heartRate comes before trainer although the line names the trainer first.
    // " connected" is gone from the label.
    EXPECT_NE(text.find("devices=heartRate polar, trainer wahoo KICKR"), std::string::npos);
}

TEST(DiagnosticsSummaryTest, CountsDropoutsAndPedallingWithoutPower)
{
    // One dropout in two lines: the count comes from "silent", and 12.5 replaces 3 as the longest.
    EXPECT_EQ(field({t + " sensor power silent 3s while connected", t + " sensor power resumed after 12.5s"}, "dropouts="),
              "dropouts=power x1 longest 12.5s");
    EXPECT_EQ(field({t + " sensor cadence silent 3.0s while connected", t + " sensor power silent 4.2s while connected"}, "dropouts="),
              "dropouts=cadence x1 longest 3.0s; power x1 longest 4.2s");
    // The first line counts one stretch, the second only sets 7.5, and the third has no readable
    // time and so counts as another: x2.
    EXPECT_EQ(field({t + " sensor pedalling without power cadence=86 power=0W", t + " sensor pedalling without power ended after 7.5s",
                     t + " sensor pedalling without power ended after soon"},
                    "pedalling_without_power="),
              "pedalling_without_power=x2 longest 7.5s");
}

TEST(DiagnosticsSummaryTest, CountsControlFailuresAndTheSlowestAnswer)
{
    // The three refusals differ only in time or attempt number, which must not split them into
    // separate failures.
    const std::vector<std::string> lines = {
        t + " trainer ftms target_power refused result=not_supported 45ms",
        t + " trainer ftms target_power refused result=not_supported 52ms",
        t + " trainer ftms target_power refused result=not_supported attempt=2",
        t + " trainer control command timed out",
        t + " trainer ftms target_power ok 45ms",
        t + " trainer fec grade ack took=120ms",
        t + " trainer connect failed stage=discover code=14: gone",
    };
    // The total is 1 + 3 + 1 = 5. The last entry has lost the colon after its code and the text
    // behind it.
    EXPECT_EQ(field(lines, "control_failures="),
              "control_failures=x5: control command timed out x1; ftms target_power refused result=not_supported x3; "
              "trainer failed stage=discover code=14 x1");
    // 120 is the larger of the two acknowledged times, 45 and 120; the 52 of a refusal is not
    // considered.
    EXPECT_EQ(field(lines, "control_round_trip_max="), "control_round_trip_max=120ms");
    EXPECT_EQ(field({t + " trainer ftms target_power ok"}, "control_round_trip_max="), "control_round_trip_max=none");
}

TEST(DiagnosticsSummaryTest, KeepsTheLongestLabelOfEachDevice)
{
    // Both lines name the device "trainer wahoo", and the ride's label is longer.
    EXPECT_EQ(field({t + " trainer trainer wahoo connected", t + " ride start ride devices=[trainer wahoo KICKR connected]"}, "devices="),
              "devices=trainer wahoo KICKR");
    // One connection with two roles gives two devices, sorted by role.
    EXPECT_EQ(field({t + " bluetooth trainer+power tacx connected"}, "devices="), "devices=power tacx, trainer tacx");
    // Without a closing bracket no device is taken; a one-word label is ignored.
    EXPECT_EQ(field({t + " ride start ride devices=[trainer wahoo", t + " sensor heartRate connected x"}, "devices="), "devices=none");
}

} // namespace
} // namespace tarvik
