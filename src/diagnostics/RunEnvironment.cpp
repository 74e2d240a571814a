#include "diagnostics/RunEnvironment.h"

#include <unistd.h>

extern char** environ;

namespace tarvik {

bool RunEnvironment::isTest(const std::map<std::string, std::string>& environment)
{
    auto has = [&](const char* name) { return environment.find(name) != environment.end(); };
    if (has("XCTestConfigurationFilePath") || has("XCTestBundlePath"))
        return true;
    if (auto previews = environment.find("XCODE_RUNNING_FOR_PREVIEWS"); previews != environment.end() && previews->second == "1")
        return true;
    return has("VELMORA_WINDOWS_TESTS") || environment.find(std::string(testMarkerVariable)) != environment.end();
}

bool RunEnvironment::isTest()
{
    static const bool test = isTest(processEnvironment());
    return test;
}

std::map<std::string, std::string> RunEnvironment::processEnvironment()
{
    std::map<std::string, std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        auto equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        // The first definition wins, as getenv() reads it.
        environment.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    return environment;
}

} // namespace tarvik
