#pragma once

#include "training/CatalogWorkout.h"

#include <string>

namespace tarvik {

// The one-line length and training load of a catalogue workout, "45m  ·  52 TSS" or
// "1h 05m  ·  70 TSS": whole minutes of the rounded duration, the load rounded (halves away
// from zero; a load that is not a finite number shows as 0).
std::string workoutLengthAndLoad(const CatalogWorkout& item);
std::string workoutLengthAndLoad(double durationSeconds, double tss);

} // namespace tarvik
