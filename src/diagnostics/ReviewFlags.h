#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The flags of special runs (UI tests, screenshot and overlay captures, debug switches) given as
// launch arguments: "--ui-test-<name>" and the recognised "--<option>[=<value>]" arguments.
struct ReviewFlags {
    // Names given as "--ui-test-<name>".
    std::vector<std::string> uiTests;
    // Recognised options as given after the two hyphens, with "=value" when there was one.
    std::vector<std::string> options;

    // Lets a debug build start the crash reporter.
    static constexpr std::string_view crashReporterDebugOption = "crash-reporter-debug";
    // Lets usage analytics run in a review run.
    static constexpr std::string_view analyticsDebugOption = "analytics-debug";
    // Starts the app with the demo trainer and sensors switched on.
    static constexpr std::string_view demoDevicesOption = "demo-devices";

    // Every option name that enters `options`; any other "--" argument is ignored.
    static std::span<const std::string_view> recognisedOptions();

    ReviewFlags() = default;
    explicit ReviewFlags(const std::vector<std::string>& arguments);

    // Hands the program's arguments over before anything asks for current(); call it first in
    // main. Without it, current() reads the arguments the kernel has for this process.
    static void setProcessArguments(int argc, const char* const* argv);
    // The flags of this process, built once on first use.
    static const ReviewFlags& current();

    // A UI test, or an overlay demo or capture option (with or without a value).
    bool isReviewRun() const;
    // Whole-entry comparisons: "--analytics-debug=1" is not the option "analytics-debug".
    bool hasUITest(std::string_view name) const;
    bool hasOption(std::string_view entry) const;
    // Given either as a UI-test name or as an option without a value.
    bool hasSwitch(std::string_view name) const { return hasUITest(name) || hasOption(name); }
};

} // namespace tarvik
