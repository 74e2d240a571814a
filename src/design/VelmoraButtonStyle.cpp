/*
 * Computes button opacity, returning early when disabled so that pressed is ignored.
 */
#include "design/VelmoraButtonStyle.h"

namespace tarvik {

double VelmoraButtonStyle::opacity(bool enabled, bool pressed)
{
    if (!enabled)
        return 0.4;
    return pressed ? 0.75 : 1.0;
}

} // namespace tarvik
