/*
 * Formats power, then speed, then cadence if it is known, as ready strings, and keeps no state
 * between calls.
 */
#include "ride/hud/RideSampleReadout.h"

#include "ride/courses/DecimalSymbols.h"

#include <cmath>

namespace tarvik {

std::vector<std::string> RideSampleReadout::parts(const TrainerSample& sample)
{
    std::vector<std::string> out {std::to_string(sample.powerWatts.value_or(0)) + " W",
                                  DecimalSymbols::display().decimal(sample.speedKPH.value_or(0), 1) + " km/h"};
    // std::llround has no usable result for NaN or infinity, so such a cadence is left out like a
    // missing one.
    if (sample.cadenceRPM && std::isfinite(*sample.cadenceRPM))
        out.push_back(std::to_string(std::llround(*sample.cadenceRPM)) + " rpm");
    return out;
}

} // namespace tarvik
