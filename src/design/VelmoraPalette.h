#pragma once

#include "design/DesignTokens.h"
#include "design/DynamicColor.h"
#include "design/SystemColors.h"

#include <array>
#include <span>
#include <string_view>

namespace tarvik {

// The shared palette: base colours of every screen, each a fixed light/dark pair.
struct VelmoraPalette {
    static constexpr DynamicColor brand = DynamicColor::dynamic(0x6a3fc0, 0xb58cff);
    static constexpr DynamicColor buttonFill = DynamicColor::dynamic(0x7346c9, 0x7f4fd1);
    static constexpr DynamicColor canvas = DynamicColor::dynamic(0xf5f5f7, 0x1c1c1f);
    static constexpr DynamicColor surface = DynamicColor::dynamic(0xffffff, 0x252528);
    static constexpr DynamicColor rideCanvas = SystemColors::textBackground;
    static constexpr DynamicColor ink = DynamicColor::dynamic(0x171a21, 0xffffff);
    static constexpr DynamicColor muted = DynamicColor::dynamic(0x414957, 0xbbc4d2);
    static constexpr DynamicColor separator = DynamicColor::dynamic(0xd5dae4, 0x343b48);
    static constexpr DynamicColor success = DynamicColor::dynamic(0x37b73e, 0x37b73e);
    static constexpr DynamicColor danger = SystemColors::red;
    static constexpr DynamicColor warning = SystemColors::orange;
    static constexpr DynamicColor heartRate = DynamicColor::dynamic(0xfa4f73, 0xfa4f73);

    // The seven zone colours of the shared screens, the same in both appearances.
    static const std::array<DynamicColor, 7>& zones();

    // A new opaque pair; pages use it for pairs of their own.
    static constexpr DynamicColor dynamic(std::uint32_t light, std::uint32_t dark)
    {
        return DynamicColor::dynamic(light, dark);
    }

    struct Named {
        std::string_view name;
        DynamicColor color;
    };
    // Every named colour in declaration order (zones left out).
    static std::span<const Named> named();
};

// The dashed strokes of charts: the dash itself (Desk::dash) and the colours of the scrub marker
// and the FTP line.
struct VelmoraChartDash {
    static constexpr DynamicColor marker = VelmoraPalette::ink.opacity(0.85);
    static constexpr DynamicColor ftp = VelmoraPalette::brand.opacity(0.7);
};

} // namespace tarvik
