#pragma once

#include "overlay/OverlayCornerStyle.h"

#include <string_view>

namespace tarvik {

// Where the overlay shows: a card in a corner of a display, or a bar at its top edge.
enum class OverlayMode { corner, top };

std::string_view toString(OverlayMode mode);
bool parse(std::string_view raw, OverlayMode* out);

struct OverlaySize {
    double width = 0;
    double height = 0;
    friend bool operator==(const OverlaySize&, const OverlaySize&) = default;
};
// The unscaled panel of a mode: the corner card with its 12-point margin (404 × 258, or 404 × 200
// compact), or a nominal top bar with a 185-point gap.
OverlaySize size(OverlayMode mode, OverlayCornerStyle style);

} // namespace tarvik
