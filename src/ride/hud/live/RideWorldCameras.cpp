/*
 * Steps a camera choice through one of two fixed lists, chosen afresh on each call by whether the
 * course has world files in the given folder. Nothing is remembered between calls, so the caller
 * passes the current camera back in.
 */
#include "ride/hud/live/RideWorldCameras.h"

#include "foundation/Bundle.h"
#include "world_session/files/RideCourseFiles.h"

#include <algorithm>
#include <vector>

namespace tarvik {

VelmoraWorldCamera RideWorldCameras::next(VelmoraWorldCamera after, const std::optional<std::string>& routeID,
                                          const std::filesystem::path& courseFiles)
{
    static const std::vector<VelmoraWorldCamera> all {VelmoraWorldCamera::chase, VelmoraWorldCamera::side,
                                                      VelmoraWorldCamera::diorama, VelmoraWorldCamera::overview};
    static const std::vector<VelmoraWorldCamera> chaseOnly {VelmoraWorldCamera::chase};
    const auto& cycle = routeID && RideCourseFiles::hasFiles(*routeID, courseFiles) ? chaseOnly : all;
    const auto found = std::find(cycle.begin(), cycle.end(), after);
    // Side, kept from another course, is not in the chase-only list and falls back to chase.
    if (found == cycle.end())
        return cycle.front();
    return std::next(found) == cycle.end() ? cycle.front() : *std::next(found);
}

std::filesystem::path RideWorldCameras::courseFolder()
{
    const std::filesystem::path resources = Bundle::main().resourceDirectory();
    // Appending to an empty folder would give the relative path "Courses", resolved against the
    // working directory.
    return resources.empty() ? resources : resources / "Courses";
}

} // namespace tarvik
