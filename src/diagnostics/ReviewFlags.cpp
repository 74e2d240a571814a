/*
 * Sorts launch arguments into UI-test names and recognised options, then answers questions about
 * them by comparing strings. current() builds the process's one instance on its first call, from
 * the arguments setProcessArguments stored or else from /proc/self/cmdline. Arguments stored after
 * that first call no longer change it.
 */
#include "diagnostics/ReviewFlags.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>

namespace tarvik {

namespace {

// The size must follow the number of entries: a larger one would leave empty names at the end, and
// "--" and "--=x" would then pass as options.
constexpr std::array<std::string_view, 17> recognised {
    "analytics-debug",
    ReviewFlags::crashReporterDebugOption,
    "ride-overlay-demo",
    "overlay-capture",
    "overlay-capture-directory",
    "appearance",
    "review-launch-splash",
    "review-capture",
    "review-shots",
    "review-light",
    "review-size",
    "events-capture",
    "pen-demo",
    "pen-demo-workout",
    "world-fps",
    "world-ghosts",
    ReviewFlags::demoDevicesOption,
};

constexpr std::string_view uiTestPrefix = "--ui-test-";

// Unset means that setProcessArguments was not called. That differs from a call with no arguments,
// which stores an empty list and keeps current() from reading the kernel's.
std::optional<std::vector<std::string>>& givenArguments()
{
    static std::optional<std::vector<std::string>> arguments;
    return arguments;
}

std::vector<std::string> kernelArguments()
{
    // The kernel ends each argument with a NUL byte, so "a\0--b=1\0" gives "a" and "--b=1". If the
    // file cannot be opened, `all` stays empty and so does the result.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < all.size()) {
        auto end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        arguments.emplace_back(all, start, end - start);
        start = end + 1;
    }
    return arguments;
}

std::string_view nameOf(std::string_view entry)
{
    // Without a '=' find returns npos, and substr then takes the whole entry.
    return entry.substr(0, entry.find('='));
}

} // namespace

std::span<const std::string_view> ReviewFlags::recognisedOptions()
{
    return recognised;
}

ReviewFlags::ReviewFlags(const std::vector<std::string>& arguments)
{
    const auto names = recognisedOptions();
    for (const auto& argument : arguments) {
        std::string_view text(argument);
        if (text.starts_with(uiTestPrefix))
            uiTests.emplace_back(text.substr(uiTestPrefix.size()));
        // UI-test arguments come through here too, but no recognised name begins with "ui-test-",
        // so they are not stored twice.
        if (text.starts_with("--")) {
            auto rest = text.substr(2);
            if (std::find(names.begin(), names.end(), nameOf(rest)) != names.end())
                options.emplace_back(rest);
        }
    }
}

void ReviewFlags::setProcessArguments(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    givenArguments() = std::move(arguments);
}

const ReviewFlags& ReviewFlags::current()
{
    static const ReviewFlags flags(givenArguments() ? *givenArguments() : kernelArguments());
    return flags;
}

bool ReviewFlags::isReviewRun() const
{
    if (!uiTests.empty())
        return true;
    return std::any_of(options.begin(), options.end(), [](const std::string& entry) {
        auto name = nameOf(entry);
        return name == "ride-overlay-demo" || name == "overlay-capture" || name == "overlay-capture-directory";
    });
}

bool ReviewFlags::hasUITest(std::string_view name) const
{
    return std::find(uiTests.begin(), uiTests.end(), name) != uiTests.end();
}

bool ReviewFlags::hasOption(std::string_view entry) const
{
    return std::find(options.begin(), options.end(), entry) != options.end();
}

} // namespace tarvik
