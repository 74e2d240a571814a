#pragma once

#include "RiderAccentPair.h"

#include "app/RiderAccent.h"

namespace tarvik {

// The colour pair of a rider's accent, both tones for both appearances.
RiderAccentPair riderAccentColors(RiderAccent accent);

// The orange pair every signed-out rider's avatar shows, whatever its accent.
RiderAccentPair signedOutRiderColors();

} // namespace tarvik
