#include "ride/screen/RideShareFormat.h"

namespace tarvik {

const char* toString(RideShareFormat format)
{
    switch (format) {
    case RideShareFormat::story: return "Story";
    case RideShareFormat::post: return "Post";
    case RideShareFormat::overlay: break;
    }
    return "Overlay";
}

std::optional<RideShareFormat> rideShareFormat(std::string_view rawValue)
{
    for (RideShareFormat f : allRideShareFormats) {
        if (rawValue == toString(f))
            return f;
    }
    return std::nullopt;
}

const char* title(RideShareFormat format)
{
    return toString(format);
}

} // namespace tarvik
