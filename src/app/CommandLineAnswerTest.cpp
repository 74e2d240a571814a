/*
 * Calls the static text function with whole argument lists, program name first, and checks the
 * start of the answer, the options listed in the help, or that there is no answer.
 */
#include "app/CommandLineAnswer.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(CommandLineAnswer, HelpAndVersionAreAnsweredWhereverTheyStand)
{
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view starts;
    };
    // The fourth row names both options and gets the version, as it stands first; the fifth shows
    // that another option in front does not stop the scan.
    const Case cases[] = {
        {{"tarvik", "--help"}, "Usage: tarvik [options]"},
        {{"tarvik", "-h"}, "Usage: tarvik [options]"},
        {{"tarvik", "ride.zwo", "--version"}, "tarvik 1.2 (34)\n"},
        {{"tarvik", "--version", "--help"}, "tarvik 1.2 (34)\n"},
        {{"tarvik", "--demo-devices", "--help"}, "Usage: tarvik [options]"},
    };
    for (const auto& c : cases) {
        const auto answer = CommandLineAnswer::text(c.arguments, "1.2 (34)");
        ASSERT_TRUE(answer.has_value()) << c.arguments.back();
        EXPECT_TRUE(answer->starts_with(c.starts)) << *answer;
    }
}

TEST(CommandLineAnswer, TheHelpNamesEveryOptionTheAppKnows)
{
    const auto help = CommandLineAnswer::text({"tarvik", "--help"}, "1.2 (34)").value();
    // The last three are not in the fixed help text, so finding them proves the recognised options
    // are appended.
    for (const char* option : {"--version", "--self-test", "--demo-devices", "--crash-reporter-debug", "--analytics-debug"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLineAnswer, EverythingElseIsForTheAppItself)
{
    EXPECT_FALSE(CommandLineAnswer::text({"tarvik"}, "1"));
    EXPECT_FALSE(CommandLineAnswer::text({"tarvik", "tarvik://auth?code=1", "--demo-devices"}, "1"));
    // After "--" a file may be called "--help".
    EXPECT_FALSE(CommandLineAnswer::text({"tarvik", "--", "--help"}, "1"));
}

} // namespace
} // namespace tarvik
