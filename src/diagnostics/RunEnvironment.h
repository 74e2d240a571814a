#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tarvik {

// Whether this process is a test run, from its environment. Test runs keep the support log,
// analytics and crash reporting off.
class RunEnvironment {
public:
    // Our own marker of a test run, set by the test targets and the self-test (any value).
    static constexpr std::string_view testMarkerVariable = "TARVIK_TEST_RUN";

    static bool isTest(const std::map<std::string, std::string>& environment);
    // isTest of the process environment, worked out once.
    static bool isTest();

    // The process environment as it is now.
    static std::map<std::string, std::string> processEnvironment();
};

} // namespace tarvik
