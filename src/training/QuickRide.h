#pragma once

#include "training/CatalogWorkout.h"

namespace tarvik {

// The quick-start rides of the library: a free ride and a power-target ride, six hours each.
namespace QuickRide {

CatalogWorkout freeRide();
// Watts limited to 50...1000; the target is watts / max(ftp, 1) so the trainer holds exactly
// those watts at the rider's FTP.
CatalogWorkout powerTarget(int watts, int ftp);

} // namespace QuickRide
} // namespace tarvik
