#pragma once

#include "ride/hud/live/VelmoraWorldCamera.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tarvik {

// The world cameras the rider steps through with "c": chase only on a course whose 3D world
// ships with the app, else chase, side, diorama and overview.
struct RideWorldCameras {
    static VelmoraWorldCamera next(VelmoraWorldCamera after, const std::optional<std::string>& routeID,
                                   const std::filesystem::path& courseFiles);
    // Where the app's course world files lie: "Courses" in the resource folder.
    static std::filesystem::path courseFolder();
};

} // namespace tarvik
