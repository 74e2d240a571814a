#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// The picture shown while a course loads.
struct RideLoadingArt {
    RideLoadingArt() = delete;

    // "ride-loading-<course id>-dark" or "...-day"; the id goes in unchanged.
    static std::string file(std::string_view courseID, bool dark);
};

} // namespace tarvik
