#pragma once

#include "ride/analysis/RideWidget.h"

#include <cstddef>

namespace tarvik {

// How the steps widget shows a workout: a list in the side column, else the table when asked
// for or from 9 intervals on, else one card per interval.
enum class RideStepsPresentation { cards, list, table };

RideStepsPresentation stepsPresentation(const RideWidget& widget, std::size_t intervals);

} // namespace tarvik
