#pragma once

#include "desktop/DeskComingSoonSections.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace tarvik::testing {

// The social sections the build ships closed, as a test names them for its length: "" opens
// them all, "clubs" is the shipped set. The build's value comes back after.
class ClosedSections {
public:
    explicit ClosedSections(const char* named)
    {
        if (const char* old = std::getenv(DeskComingSoonSections::infoKey))
            before = old;
        setenv(DeskComingSoonSections::infoKey, named, 1);
    }
    ~ClosedSections()
    {
        if (before)
            setenv(DeskComingSoonSections::infoKey, before->c_str(), 1);
        else
            unsetenv(DeskComingSoonSections::infoKey);
    }
    ClosedSections(const ClosedSections&) = delete;
    ClosedSections& operator=(const ClosedSections&) = delete;

private:
    std::optional<std::string> before;
};

} // namespace tarvik::testing
