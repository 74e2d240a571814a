#include "diagnostics/RunEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tarvik {
namespace {

// Every test of this program runs as a test run with a data home of its own, so nothing reaches
// the rider's ~/.local/share. Set before main, ahead of the first (cached) read of either, and
// here rather than in the build so the program behaves the same when started by hand.
const std::filesystem::path testDataHome = std::filesystem::path(::testing::TempDir()) / "tarvik-diagnostics-tests";
const bool testRunMarked = [] {
    ::setenv("TARVIK_TEST_RUN", "1", 1);
    ::setenv("XDG_DATA_HOME", testDataHome.c_str(), 1);
    return true;
}();

TEST(RunEnvironmentTest, TestRunMarkers)
{
    using Environment = std::map<std::string, std::string>;
    const std::pair<Environment, bool> cases[] = {
        {{}, false},
        {{{"HOME", "/home/rider"}, {"PATH", "/usr/bin"}}, false},
        {{{"XCTestConfigurationFilePath", "/tmp/x.xctestconfiguration"}}, true},
        {{{"XCTestConfigurationFilePath", ""}}, true},
        {{{"XCTestBundlePath", "/tmp/Tests.xctest"}}, true},
        {{{"XCODE_RUNNING_FOR_PREVIEWS", "1"}}, true},
        {{{"XCODE_RUNNING_FOR_PREVIEWS", "0"}}, false},
        {{{"XCODE_RUNNING_FOR_PREVIEWS", ""}}, false},
        {{{"VELMORA_WINDOWS_TESTS", "0"}}, true},
        {{{"TARVIK_TEST_RUN", ""}}, true},
        {{{"TARVIK_TEST_RUN", "1"}}, true},
        {{{"tarvik_test_run", "1"}}, false},
    };
    for (const auto& [environment, test] : cases) {
        std::string label;
        for (const auto& [k, v] : environment)
            label += k + "=" + v + " ";
        EXPECT_EQ(RunEnvironment::isTest(environment), test) << label;
    }
}

TEST(RunEnvironmentTest, ProcessEnvironmentAndCachedAnswer)
{
    ASSERT_EQ(::setenv("TARVIK_RUN_ENVIRONMENT_PROBE", "a=b", 1), 0);
    const auto environment = RunEnvironment::processEnvironment();
    ::unsetenv("TARVIK_RUN_ENVIRONMENT_PROBE");
    ASSERT_TRUE(environment.contains("TARVIK_RUN_ENVIRONMENT_PROBE"));
    EXPECT_EQ(environment.at("TARVIK_RUN_ENVIRONMENT_PROBE"), "a=b");
    ASSERT_TRUE(testRunMarked);
    EXPECT_TRUE(RunEnvironment::isTest());
}

} // namespace
} // namespace tarvik
