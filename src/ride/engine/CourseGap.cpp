/*
 * Measures how far one rider is ahead of another, taking the shorter way round on a loop.
 */
#include "ride/engine/CourseGap.h"

#include <cmath>

namespace tarvik {

double courseGap(double remote, double local, std::optional<double> loopLength)
{
    double difference = remote - local;
    if (loopLength && std::isfinite(*loopLength) && *loopLength > 0.0) {
        const double lap = *loopLength;
        // fmod keeps the sign: with a 1000 m lap, 10 - 990 stays -980 and then gains one lap to
        // become 20.
        difference = std::fmod(difference, lap);
        if (difference > lap / 2.0)
            difference -= lap;
        else if (difference < -lap / 2.0)
            difference += lap;
    }
    return difference;
}

} // namespace tarvik
