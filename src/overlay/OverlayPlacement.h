#pragma once

#include "overlay/OverlayRect.h"

namespace tarvik {

// Keeps the corner panel inside a display's usable area.
struct OverlayPlacement {
    // The frame moved inside `area`, keeping its size unless the area is smaller; an area under
    // one point counts as one point.
    static OverlayRect clamped(const OverlayRect& frame, const OverlayRect& area);
};

} // namespace tarvik
