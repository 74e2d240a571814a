/*
 * Computes the scrub rule's position, the readout's sizes and the pulse's opacities from the
 * arguments alone.
 */
#include "design/ChartScrub.h"

#include <algorithm>

namespace tarvik {

double ChartScrub::ruleX(double x, double width)
{
    // The right-hand limit is applied last and wins on tiny canvases: x 0.2 at width 0.6 becomes
    // 0.5, then 0.1.
    return std::min(std::max(x, 0.5), width - 0.5);
}

ChartScrub::Readout ChartScrub::readout(std::optional<double> fixedSize)
{
    if (!fixedSize)
        return {8, 6, {"Geist-Bold", 12}, {"Geist-SemiBold", 12}};
    const double size = *fixedSize;
    return {0.75 * size, 0.45 * size, {"GeistMono-Bold", size}, {"GeistMono-SemiBold", size}};
}

double AttentionPulse::outlineOpacity(bool beat, bool reduceMotion)
{
    return reduceMotion || beat ? brightOpacity : faintOpacity;
}

double AttentionPulse::glow(bool beat, bool reduceMotion)
{
    return reduceMotion || beat ? glowOpacity : 0.0;
}

} // namespace tarvik
