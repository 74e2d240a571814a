#pragma once

#include "design/DynamicColor.h"

namespace tarvik {

// The platform's named standard colours that the kit refers to ("standard orange", ...), with
// the light and dark values those names have on the original platform.
struct SystemColors {
    static constexpr DynamicColor red = DynamicColor::dynamic(0xff3b30, 0xff453a);
    static constexpr DynamicColor orange = DynamicColor::dynamic(0xff9500, 0xff9f0a);
    static constexpr DynamicColor pink = DynamicColor::dynamic(0xff2d55, 0xff375f);
    static constexpr DynamicColor blue = DynamicColor::dynamic(0x007aff, 0x0a84ff);
    static constexpr DynamicColor cyan = DynamicColor::dynamic(0x32ade6, 0x64d2ff);
    static constexpr DynamicColor green = DynamicColor::dynamic(0x28cd41, 0x32d74b);
    static constexpr DynamicColor gray = DynamicColor::dynamic(0x8e8e93, 0x8e8e93);
    // The text background: white in light windows, near black in dark ones.
    static constexpr DynamicColor textBackground = DynamicColor::dynamic(0xffffff, 0x1e1e1e);
};

} // namespace tarvik
