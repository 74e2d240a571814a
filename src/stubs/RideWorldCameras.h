#pragma once

#include "ride/hud/live/RideWorldDisplay.h"

#include <string>

namespace tarvik {

// The world camera cycle as the display's "c" key needs it. Stand-in until the shared world
// session arrives, whose camera cycle replaces this body (it reads the course files of the
// resource bundle; none ship yet, so every course cycles through all four cameras).
struct RideWorldCameras {
    static VelmoraWorldCamera next(VelmoraWorldCamera after, const std::string& routeID, bool hasCourseFiles = false)
    {
        (void)routeID;
        if (hasCourseFiles)
            return VelmoraWorldCamera::chase;
        switch (after) {
        case VelmoraWorldCamera::chase: return VelmoraWorldCamera::side;
        case VelmoraWorldCamera::side: return VelmoraWorldCamera::diorama;
        case VelmoraWorldCamera::diorama: return VelmoraWorldCamera::overview;
        case VelmoraWorldCamera::overview: break;
        }
        return VelmoraWorldCamera::chase;
    }
};

} // namespace tarvik
