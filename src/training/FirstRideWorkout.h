#pragma once

#include "training/CatalogWorkout.h"

namespace tarvik {

// The easy first ride of onboarding, 1800 s.
namespace FirstRideWorkout {

// Built once, on first use.
const CatalogWorkout& catalog();

} // namespace FirstRideWorkout
} // namespace tarvik
