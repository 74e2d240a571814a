/*
 * Compares pairing sheets and sessions by value, looking through shared pointers at the sheets
 * they hold. Comparing two connecting sheets recurses through `over`, one level for each nested
 * connecting state.
 */
#include "desktop/devices/PairingSheet.h"

namespace tarvik {

namespace {

bool sameSheet(const std::shared_ptr<const PairingSheet>& a, const std::shared_ptr<const PairingSheet>& b)
{
    // Two empty pointers count as equal; one empty and one set do not. Past this check both can be
    // dereferenced.
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

} // namespace

bool PairingSheet::Session::operator==(const Session& other) const
{
    return dismissed == other.dismissed && sameSheet(connecting, other.connecting) && failed == other.failed && lookingSince == other.lookingSince;
}

bool PairingSheet::operator==(const PairingSheet& other) const
{
    if (state != other.state)
        return false;
    // Only the payload of the current case counts, so leftover `sources` on a looking sheet are
    // ignored.
    switch (state) {
    case Case::bluetooth: return reason == other.reason;
    case Case::found:
    case Case::several:
    case Case::connected: return sources == other.sources;
    case Case::connecting: return sources == other.sources && sameSheet(over, other.over);
    case Case::looking:
    case Case::stillLooking: return true;
    }
    return true;
}

} // namespace tarvik
