/*
 * Builds ReviewFlags from explicit argument lists, so that a case does not depend on how the test
 * program was started. Only the last test uses current(), whose result stays fixed once built.
 */
#include "diagnostics/ReviewFlags.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Strings = std::vector<std::string>;

TEST(ReviewFlagsTest, ParsesArguments)
{
    struct Case {
        Strings arguments;
        Strings uiTests;
        Strings options;
        bool review;
    };
    // Keeping an option and being a review run are separate results: "--review-size=1280x800" is
    // kept yet gives false, while "--ui-test-" gives true through its single empty name.
    const Case cases[] = {
        {{"/usr/bin/tarvik"}, {}, {}, false},
        {{"/usr/bin/tarvik", "--ui-test-login"}, {"login"}, {}, true},
        {{"--review-size=1280x800"}, {}, {"review-size=1280x800"}, false},
        {{"--analytics-debug"}, {}, {"analytics-debug"}, false},
        {{"--ui-test-analytics-debug"}, {"analytics-debug"}, {}, true},
        {{"--overlay-capture=/tmp/shots"}, {}, {"overlay-capture=/tmp/shots"}, true},
        {{"--overlay-capture-directory=/tmp/shots"}, {}, {"overlay-capture-directory=/tmp/shots"}, true},
        {{"--ride-overlay-demo"}, {}, {"ride-overlay-demo"}, true},
        {{"--overlay-capture"}, {}, {"overlay-capture"}, true},
        {{"--overlay"}, {}, {}, false},
        {{"--demo-devices"}, {}, {"demo-devices"}, false},
        {{"--crash-reporter-debug"}, {}, {"crash-reporter-debug"}, false},
        {{"--ui-test-"}, {""}, {}, true},
        // Not options: single hyphen, no hyphens, empty name, unknown names, a value on its own.
        {{"-analytics-debug", "analytics-debug", "--", "--=x", "--self-test", "--Review-size"}, {}, {}, false},
        {{"--world-fps", "--ui-test-a", "--world-ghosts=3", "--ui-test-b"}, {"a", "b"}, {"world-fps", "world-ghosts=3"}, true},
    };
    for (const auto& c : cases) {
        const ReviewFlags flags(c.arguments);
        // The label joins all arguments of the row, since some rows hold several and the first
        // alone would not identify them.
        std::string label;
        for (const auto& a : c.arguments)
            label += a + " ";
        EXPECT_EQ(flags.uiTests, c.uiTests) << label;
        EXPECT_EQ(flags.options, c.options) << label;
        EXPECT_EQ(flags.isReviewRun(), c.review) << label;
    }
}

TEST(ReviewFlagsTest, EveryRecognisedOptionIsKeptWithAndWithoutValue)
{
    // Written out again instead of being read from recognisedOptions(), so that adding, removing
    // or reordering an option there fails until this list follows.
    const std::vector<std::string_view> expected {"analytics-debug", "crash-reporter-debug", "ride-overlay-demo",
                                                  "overlay-capture", "overlay-capture-directory", "appearance", "review-launch-splash", "review-capture",
                                                  "review-shots", "review-light", "review-size", "events-capture", "pen-demo", "pen-demo-workout", "world-fps",
                                                  "world-ghosts", "demo-devices"};
    const auto recognised = ReviewFlags::recognisedOptions();
    EXPECT_EQ(std::vector<std::string_view>(recognised.begin(), recognised.end()), expected);
    for (auto name : expected) {
        const std::string plain(name);
        // Both forms go into one list: the expected pair also shows that entries keep their order
        // and that the form with a value does not replace the plain one.
        const ReviewFlags flags(Strings {"--" + plain, "--" + plain + "=v"});
        EXPECT_EQ(flags.options, (Strings {plain, plain + "=v"})) << name;
        EXPECT_TRUE(flags.uiTests.empty()) << name;
    }
}

TEST(ReviewFlagsTest, SwitchesCompareWholeEntries)
{
    struct Case {
        Strings arguments;
        bool analytics;
        bool crashReporter;
    };
    // A switch may come from either list, but "--analytics-debug=1" is stored as
    // "analytics-debug=1", which does not equal the name asked for.
    const Case cases[] = {
        {{"--analytics-debug"}, true, false},
        {{"--analytics-debug=1"}, false, false},
        {{"--ui-test-analytics-debug"}, true, false},
        {{"--crash-reporter-debug"}, false, true},
        {{"--crash-reporter-debug=yes"}, false, false},
        {{"--ui-test-crash-reporter-debug"}, false, true},
        {{"--analytics"}, false, false},
    };
    for (const auto& c : cases) {
        const ReviewFlags flags(c.arguments);
        EXPECT_EQ(flags.hasSwitch(ReviewFlags::analyticsDebugOption), c.analytics) << c.arguments[0];
        EXPECT_EQ(flags.hasSwitch(ReviewFlags::crashReporterDebugOption), c.crashReporter) << c.arguments[0];
    }
    // The two lists are searched apart, so "login" is not found among the options. An option that
    // was given a value is found only with that value.
    const ReviewFlags flags(Strings {"--ui-test-login", "--review-size=1280x800"});
    EXPECT_TRUE(flags.hasUITest("login"));
    EXPECT_FALSE(flags.hasOption("login"));
    EXPECT_TRUE(flags.hasOption("review-size=1280x800"));
    EXPECT_FALSE(flags.hasOption("review-size"));
}

TEST(ReviewFlagsTest, CurrentReadsTheProcessArguments)
{
    // This test program is started without review arguments.
    EXPECT_FALSE(ReviewFlags::current().isReviewRun());
    // Comparing addresses shows that both calls return the same object; comparing contents would
    // also pass for two equal copies.
    EXPECT_EQ(&ReviewFlags::current(), &ReviewFlags::current());
}

} // namespace
} // namespace tarvik
