#pragma once

#include "training/WorkoutSchedule.h"

namespace tarvik {

// The top of every power chart of a schedule, in FTP fractions: at least 1.2, else 12 % above
// the hardest target scaled by `bias`, so plan, FTP line and traces share one scale.
double chartCeiling(const WorkoutSchedule& schedule, double bias);

} // namespace tarvik
