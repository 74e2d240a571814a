#pragma once

#include "app/RiderAccent.h"

#include <QVariantMap>

namespace tarvik {

// The colour pair of a rider's accent as 24-bit sRGB values for the light and the dark
// appearance: {primaryLight, primaryDark, secondaryLight, secondaryDark}. QML resolves them with
// VelmoraPalette.dynamic(light, dark).
QVariantMap riderAccentColors(RiderAccent accent);

// The orange pair every signed-out rider's avatar shows, whatever its accent.
QVariantMap signedOutRiderColors();

} // namespace tarvik
