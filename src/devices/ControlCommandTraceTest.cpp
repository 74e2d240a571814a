/*
 * Checks the trace at two levels. The `Describe` tests feed raw command bytes to the static
 * functions and compare the texts. The fixture tests drive `sent`, `answered` and `timedOut`
 * against a manual clock and compare the collected lines, so round trips are exact and no test
 * waits for real time.
 */
#include "devices/ControlCommandTrace.h"

#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

using Link = ControlCommandTrace::Link;

// Set Indoor Bike Simulation Parameters with a grade in 0.01 %.
Data ftmsGrade(int hundredths)
{
    // The conversion wraps negative grades into two's complement, and the bytes go out low first,
    // as `describe` reads them.
    const auto value = static_cast<std::uint16_t>(hundredths);
    return {0x11, 0x00, 0x00, static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8), 0x00, 0x00};
}

struct TraceFixture : testing::Test {
    ManualScheduler clock;
    std::vector<std::string> lines;
    ControlCommandTrace make(Link link)
    {
        // The writer and the trace refer to members of the fixture, which outlives a trace held in
        // a test body.
        return ControlCommandTrace(link, clock, [this](const std::string& line) { lines.push_back(line); });
    }
};

// Besides whole commands, the rows cover cut-off ones. `{0x05}` has no detail, while `{0x05,
// 0xC8}` shows `0W`: two bytes are enough for a detail but not for the power field. In the full
// grade row, 0D 02 reads as 525 hundredths, or 5.25%.
TEST(ControlCommandTraceDescribe, FtmsCommands)
{
    struct Case {
        Data command;
        std::string text;
        std::string detail;
    };
    const Case cases[] = {
        {{0x00}, "request_control", ""},
        {{0x01}, "reset", ""},
        {{0x05, 0xC8, 0x00}, "target_power 200W", "200W"},
        {{0x05}, "target_power", ""},
        {{0x05, 0xC8}, "target_power 0W", "0W"},
        {{0x07}, "start_resume", ""},
        {{0x08, 0x02}, "pause", ""},
        {{0x08, 0x01}, "stop", ""},
        {{0x11, 0x00, 0x00, 0x0D, 0x02, 0x00, 0x00}, "sim_grade 5.25%", "5.25%"},
        {{0x11, 0x00, 0x00, 0x38, 0xFF, 0x00, 0x00}, "sim_grade -2.00%", "-2.00%"},
        {{0x11, 0x00, 0x00}, "sim_grade 0.00%", "0.00%"},
        {{0x2A, 0x01}, "op_0x2a", ""},
        {{}, "request_control", ""},
    };
    for (const Case& c : cases) {
        const auto description = ControlCommandTrace::describe(c.command, Link::ftms);
        EXPECT_EQ(description.text, c.text) << testing::PrintToString(c.command);
        EXPECT_EQ(description.detail, c.detail) << testing::PrintToString(c.command);
    }
}

// Resistance 51 must keep its half percent, and 50 must still show a decimal. A requested page
// prints in decimal, so 0x36 becomes 54, while an unknown page prints in hex. `{51}` and `{51,
// 0xFF}` differ because only the second is long enough to carry a detail.
TEST(ControlCommandTraceDescribe, FecPages)
{
    struct Case {
        Data command;
        std::string text;
    };
    const Case cases[] = {
        {{48, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 50}, "basic_resistance 25.0%"},
        {{48, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 51}, "basic_resistance 25.5%"},
        {{49, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0x03}, "target_power 200W"},
        {{49, 0xFF}, "target_power 0W"},
        {{50, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x7F, 0x64}, "wind_resistance"},
        {{51, 0xFF, 0xFF, 0xFF, 0xFF, 0x14, 0x50, 0x00}, "track_resistance 5.00%"},
        {{51, 0xFF}, "track_resistance -200.00%"},
        {{55, 0x4C, 0x1D, 0xFF, 0x8F, 0x0C, 70, 0x00}, "user_configuration"},
        {{70, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x36, 0x01}, "request_page 54"},
        {{70, 0xFF}, "request_page"},
        {{51}, "track_resistance"},
        {{0x10, 0x00}, "op_0x10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlCommandTrace::describe(c.command, Link::fec).text, c.text) << testing::PrintToString(c.command);
}

// Codes outside 1 to 5 keep their value in lower-case hex without padding, so 0x0A ends in `0xa`.
TEST(ControlCommandTraceDescribe, FtmsResults)
{
    EXPECT_EQ(ControlCommandTrace::ftmsResult(1), "ok");
    EXPECT_EQ(ControlCommandTrace::ftmsResult(2), "refused result=not_supported");
    EXPECT_EQ(ControlCommandTrace::ftmsResult(3), "refused result=invalid_parameter");
    EXPECT_EQ(ControlCommandTrace::ftmsResult(4), "failed result=operation_failed");
    EXPECT_EQ(ControlCommandTrace::ftmsResult(5), "refused result=control_not_permitted");
    EXPECT_EQ(ControlCommandTrace::ftmsResult(0x0A), "failed result=0xa");
    EXPECT_EQ(ControlCommandTrace::ftmsResult(0xF0), "failed result=0xf0");
}

TEST_F(TraceFixture, AnsweredCommandWritesOneLineWithItsRoundTrip)
{
    auto trace = make(Link::ftms);
    trace.sent(Data {0x05, 0xC8, 0x00});
    clock.advance(0.0625); // 62.5 ms: halves round away from zero
    trace.answered(true, "ok");
    EXPECT_EQ(lines, std::vector<std::string> {"ftms target_power 200W ok 63ms"});
    EXPECT_FALSE(trace.command);
    EXPECT_FALSE(trace.sentAt);

    trace.answered(true, "ok"); // nothing recorded any more
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(TraceFixture, GradeCommandsAreSummarisedAboutOnceAMinute)
{
    auto trace = make(Link::ftms);
    // Round trips alternate between 31.25 ms and 62.5 ms (exact in binary): 31 and 63 ms.
    for (int second = 0; second < 61; ++second) {
        // Even seconds give 31 round trips of 31 ms, odd ones 30 of 63 ms. That is 961 + 1890 =
        // 2851 ms, and 2851 / 61 is cut to the 46 expected below.
        const double roundTrip = second % 2 == 0 ? 0.03125 : 0.0625;
        trace.sent(ftmsGrade(second));
        clock.advance(roundTrip);
        trace.answered(true, "ok");
        clock.advance(1.0 - roundTrip);
        // The last answer comes at second 60 with the same round trip as the first, so exactly 60
        // s lie between them. The answer before it is still under a minute and must write nothing.
        if (second < 60) {
            EXPECT_TRUE(lines.empty()) << second;
        }
    }
    // The summary started at the first acknowledgement and is written by the first one 60 s later.
    ASSERT_EQ(lines.size(), 1u);
    // The last grade sent is 60 hundredths, and the count of 61 includes the command that triggers
    // the summary.
    EXPECT_EQ(lines[0], "ftms sim_grade x61 ok avg=46ms max=63ms last=0.60%");
    EXPECT_FALSE(trace.rollup);
}

TEST_F(TraceFixture, OtherLinesFlushTheSummaryFirstAndRefusedGradesAreWrittenOnTheirOwn)
{
    auto trace = make(Link::fec);
    const Data grade {51, 0xFF, 0xFF, 0xFF, 0xFF, 0x14, 0x50, 0x00};
    trace.sent(grade);
    clock.advance(0.010);
    trace.answered(true, "ack");
    // The accepted grade is held in the summary, so nothing is written yet.
    EXPECT_TRUE(lines.empty());

    trace.sent(grade);
    clock.advance(0.020);
    trace.answered(false, "failed attempt=1");
    // The refusal writes two lines: first the summary of the accepted grade, with its 10 ms alone,
    // then the refused one. The 20 ms must not enter the average.
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "fec track_resistance x1 ok avg=10ms max=10ms last=5.00%",
                         "fec track_resistance 5.00% failed attempt=1 20ms",
                     }));
}

TEST_F(TraceFixture, TimeOutKeepsTheCommandSoALateAnswerIsNotLogged)
{
    auto trace = make(Link::ftms);
    trace.sent(Data {0x07});
    clock.advance(5.0);
    trace.timedOut();
    EXPECT_EQ(lines, std::vector<std::string> {"ftms start_resume timeout 5000ms"});
    // The command stays but its send time is gone, so both calls below return early and the count
    // remains one.
    EXPECT_TRUE(trace.command);
    trace.answered(true, "ok");
    trace.timedOut();
    EXPECT_EQ(lines.size(), 1u);
}

// The manual clock is set back between sending and the outcome. An answer one second "before" its
// command shows 0 ms, whereas the time-out keeps its sign: 998.5 - 999 gives -500 ms.
TEST_F(TraceFixture, ClockSteppingBackShowsZeroForAnswersAndNegativeForTimeOuts)
{
    auto trace = make(Link::ftms);
    clock.setNow(Date(1000));
    trace.sent(Data {0x00});
    clock.setNow(Date(999));
    trace.answered(true, "ok");
    trace.sent(Data {0x01});
    clock.setNow(Date(998.5));
    trace.timedOut();
    EXPECT_EQ(lines, (std::vector<std::string> {"ftms request_control ok 0ms", "ftms reset timeout -500ms"}));
}

} // namespace
} // namespace tarvik
