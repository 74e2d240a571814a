#include "diagnostics/RideDiagnosticsConfiguration.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Environment = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;

constexpr const char* goodDsn = "https://0a1b2c3d@o12345.ingest.example.io/4567";

std::optional<RideDiagnosticsConfiguration> releaseConfiguration(const std::optional<std::string>& dsn)
{
    return RideDiagnosticsConfiguration::make(dsn, false, ReviewFlags(), Environment {}, false);
}

TEST(RideDiagnosticsConfigurationTest, AcceptedAddresses)
{
    const std::pair<std::string, std::string> cases[] = {
        {goodDsn, goodDsn},
        {"  https://key@host.example/42  ", "https://key@host.example/42"},
        {"https://key@host.example/42\n", "https://key@host.example/42"},
        {"\t\r\nhttps://key@host.example/42\r\n", "https://key@host.example/42"},
        {"\u00a0https://key@host.example/42\u2028", "https://key@host.example/42"},
        {"https://key@host.example/42/", "https://key@host.example/42/"},
        {"https://key@host.example/api//42//", "https://key@host.example/api//42//"},
        {"http://key@localhost:9000/7", "http://key@localhost:9000/7"},
        {"https://key:secret@host.example/7", "https://key:secret@host.example/7"},
        {"https://key@[::1]:8443/7", "https://key@[::1]:8443/7"},
        {"https://key@host.example/7?timeout=5#x", "https://key@host.example/7?timeout=5#x"},
        {"https://key@host.example/%37", "https://key@host.example/%37"},
    };
    for (const auto& [given, stored] : cases) {
        const auto configuration = releaseConfiguration(given);
        ASSERT_TRUE(configuration.has_value()) << given;
        EXPECT_EQ(configuration->dsn, stored);
        EXPECT_EQ(configuration->environment, "production");
    }
}

TEST(RideDiagnosticsConfigurationTest, RefusedAddresses)
{
    const std::optional<std::string> cases[] = {
        std::nullopt,
        "",
        "   \n",
        "ftp://key@host.example/42",
        "HTTPS://key@host.example/42",
        "https://host.example/42",
        "https://@host.example/42",
        "https://:secret@host.example/42",
        "https://key@/42",
        "https://key@:443/42",
        "https:key@host.example/42",
        "https:/key@host.example/42",
        "https://key@host.example/abc",
        "https://key@host.example/42abc",
        "https://key@host.example/4 2",
        "https://key@host.example",
        "https://key@host.example/",
        "https://key@host.example:port/42",
        "https://key@host.example/99999999999999999999",
        "https://key@host.example/%zz/42",
        "key@host.example/42",
        "https://ke y@host.example/42",
    };
    for (const auto& dsn : cases)
        EXPECT_EQ(releaseConfiguration(dsn), std::nullopt) << dsn.value_or("(none)");
}

TEST(RideDiagnosticsConfigurationTest, RunsThatNeverReport)
{
    struct Case {
        Strings arguments;
        Environment environment;
    };
    const Case cases[] = {
        {{"--ui-test-login"}, {}},
        {{"--ui-test-crash-reporter-debug"}, {}},
        {{"--overlay-capture"}, {}},
        {{"--overlay-capture=/tmp/shots"}, {}},
        {{"--ride-overlay-demo"}, {}},
        {{}, {{"XCTestBundlePath", "/tmp/Tests.xctest"}}},
        {{}, {{"XCTestConfigurationFilePath", "/tmp/x"}}},
        {{}, {{"XCODE_RUNNING_FOR_PREVIEWS", "1"}}},
        {{}, {{"VELMORA_WINDOWS_TESTS", "1"}}},
        {{}, {{"TARVIK_TEST_RUN", "1"}}},
    };
    for (const auto& c : cases) {
        const ReviewFlags flags(c.arguments);
        for (bool debug : {false, true}) {
            for (bool feedback : {false, true}) {
                EXPECT_EQ(RideDiagnosticsConfiguration::make(goodDsn, debug, flags, c.environment, feedback), std::nullopt)
                    << (c.arguments.empty() ? c.environment.begin()->first : c.arguments[0]) << " debug=" << debug
                    << " feedback=" << feedback;
            }
        }
    }
    const auto preview = RideDiagnosticsConfiguration::make(
        goodDsn, false, ReviewFlags(), Environment {{"XCODE_RUNNING_FOR_PREVIEWS", "0"}}, false);
    EXPECT_TRUE(preview.has_value());
}

TEST(RideDiagnosticsConfigurationTest, DebugBuilds)
{
    struct Case {
        Strings arguments;
        bool feedback;
        bool reports;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--crash-reporter-debug"}, false, true},
        {{"--crash-reporter-debug=1"}, false, false},
        {{"--analytics-debug"}, false, false},
        {{}, true, true},
        {{"--crash-reporter-debug=1"}, true, true},
    };
    for (const auto& c : cases) {
        const auto configuration = RideDiagnosticsConfiguration::make(goodDsn, true, ReviewFlags(c.arguments), Environment {}, c.feedback);
        ASSERT_EQ(configuration.has_value(), c.reports)
            << (c.arguments.empty() ? "(no arguments)" : c.arguments[0]) << " feedback=" << c.feedback;
        if (configuration) {
            EXPECT_EQ(configuration->environment, "development");
        }
    }
    // A debug build with the switch still needs a good address.
    EXPECT_EQ(RideDiagnosticsConfiguration::make("ftp://key@host/1", true, ReviewFlags(Strings {"--crash-reporter-debug"}),
                                                 Environment {}, false),
              std::nullopt);
}

TEST(RideDiagnosticsConfigurationTest, CurrentIsOffInTestRuns)
{
    // The test target runs with TARVIK_TEST_RUN set, whatever the bundle holds.
    EXPECT_EQ(RideDiagnosticsConfiguration::current(false), std::nullopt);
    EXPECT_EQ(RideDiagnosticsConfiguration::current(true), std::nullopt);
}

} // namespace
} // namespace tarvik
