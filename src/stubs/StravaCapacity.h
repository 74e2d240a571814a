#pragma once

#include "foundation/Bundle.h"

#include <string>

namespace tarvik {

// Where a rider adds a ride to Strava by hand while Strava is full for new connections. Replaced
// by the integrations issue.
struct StravaCapacity {
    // A setting so a test or a mirror can move it; Strava's own page otherwise.
    static std::string uploadPage()
    {
        return Bundle::main().string("StravaUploadPageURL").value_or("https://www.strava.com/upload/select");
    }
};

} // namespace tarvik
