/*
 * Maps each ANT+ error kind to its user text; a value outside the enum gives an empty string.
 */
#include "devices/ANTPlusError.h"

namespace tarvik {

std::string ANTPlusError::description() const
{
    switch (kind) {
    case Kind::noStick: return "Plug in your ANT+ USB stick, then try again.";
    case Kind::needsKey: return "ANT+ is not available in this build.";
    }
    return {};
}

} // namespace tarvik
