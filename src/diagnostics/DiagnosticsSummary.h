#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarvik {

// The block in front of a support-log attachment: the app build and system of the newest launch,
// launches, rides, devices, sensor dropouts, pedalling without power, trainer control failures
// and the slowest control answer, counted from the lines' areas and words. Lines it does not
// recognise count nothing.
class DiagnosticsSummary {
public:
    DiagnosticsSummary() = delete;

    // Nine "[summary]" lines over `lines`; `omitted` is how many lines the size cap left out.
    static std::string make(const std::vector<std::string>& lines, std::size_t omitted);
};

} // namespace tarvik
