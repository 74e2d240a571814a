/*
 * Supplies the display text and the equality of the ANT+ stick status. Both treat `failure` as
 * meaningful for the failed case alone.
 */
#include "devices/ANTPlusStatus.h"

namespace tarvik {

std::string ANTPlusStatus::message() const
{
    switch (kind) {
    case Kind::failed: return failure;
    case Kind::noStick: return "No ANT+ stick. Plug one in to use ANT+ devices too.";
    case Kind::needsKey: return "ANT+ is not available in this build.";
    case Kind::starting: return "Starting the ANT+ stick…";
    case Kind::ready: return "ANT+ stick ready. ANT+ devices show up next to Bluetooth ones.";
    }
    return {};
}

bool ANTPlusStatus::operator==(const ANTPlusStatus& other) const
{
    // A failure with an empty text still differs from the other cases, because the kind is
    // compared first.
    return kind == other.kind && (kind != Kind::failed || failure == other.failure);
}

} // namespace tarvik
