#pragma once

#include "training/Workout.h"

#include <optional>

namespace tarvik {

// The time-weighted mean target power of a workout at the rider's FTP, in whole watts; none
// when no step has a target.
std::optional<int> averageTargetWatts(const Workout& workout, int ftp);

} // namespace tarvik
