/*
 * Gives each kind of zone failure one fixed sentence for the rider; a value outside the enum gives
 * empty text.
 */
#include "training/ZoneError.h"

namespace tarvik {

std::string ZoneError::description() const
{
    switch (kind) {
    case Kind::invalid: return "Zone limits must be positive, increasing whole numbers with a name for each zone.";
    case Kind::missing: return "Intervals.icu has no usable cycling zones. Check your Ride sport settings.";
    }
    return {};
}

} // namespace tarvik
