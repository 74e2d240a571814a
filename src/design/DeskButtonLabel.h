#pragma once

#include "design/VelmoraFace.h"

namespace tarvik {

// The text label of a desktop button.
struct DeskButtonLabel {
    // The label face for a control height, inclusive on the step values: up to 32 the bold face
    // at 12, up to 40 at 13, up to 52 DeskFont.itemTitle, above that the bold face at 19.
    static FontSpec font(double height);
};

} // namespace tarvik
