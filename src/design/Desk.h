#pragma once

#include "design/DesignTone.h"
#include "design/DynamicColor.h"
#include "design/StrokeStyle.h"
#include "design/VelmoraPalette.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tarvik {

// The desktop palette: the named colours of every desktop page, several of them the shared
// palette's colours under desktop names so both stay in step.
struct Desk {
    static constexpr DynamicColor bg = VelmoraPalette::canvas;
    static constexpr DynamicColor rail = DynamicColor::dynamic(0xebebef, 0x161618);
    static constexpr DynamicColor panel = VelmoraPalette::surface;
    static constexpr DynamicColor panel2 = DynamicColor::dynamic(0xececf0, 0x2e2e32);
    static constexpr DynamicColor line = DynamicColor::dynamic(0x000000, 0xffffff, 0.08);
    static constexpr DynamicColor line2 = DynamicColor::dynamic(0x000000, 0xffffff, 0.14);
    static constexpr DynamicColor wash = DynamicColor::dynamic(0x000000, 0xffffff, 0.06);
    static constexpr DynamicColor ink = VelmoraPalette::ink;
    static constexpr DynamicColor ink2 = VelmoraPalette::muted;
    static constexpr DynamicColor ink3 = VelmoraPalette::muted.opacity(0.5);
    static constexpr DynamicColor sun = VelmoraPalette::brand;
    static constexpr DynamicColor go = VelmoraPalette::buttonFill;
    static constexpr DynamicColor ok = VelmoraPalette::success;
    static constexpr DynamicColor dayTop = DynamicColor::dynamic(0xcfddf7, 0x2b1b5e);
    static constexpr DynamicColor dayMid = DynamicColor::dynamic(0xeef1f8, 0x1a1238);
    static constexpr DynamicColor dayEnd = DynamicColor::dynamic(0xf6f6fa, 0x150f2e);
    static constexpr DynamicColor dayCard = DynamicColor::dynamic(0xffffff, 0x261a50);
    static constexpr DynamicColor dayShade = DynamicColor::dynamic(0x28205a, 0x050019, 0.2);
    static constexpr DynamicColor dayBar = DynamicColor::dynamic(0xd8e3f7, 0x26185a);
    static constexpr DynamicColor dayPip = DynamicColor::dynamic(0xe4e2ee, 0xffffff, 1, 0.16);
    static constexpr DynamicColor key = DynamicColor::dynamic(0xffffff, 0xffffff, 1, 0.1);
    static constexpr DynamicColor dayBolt = DynamicColor::dynamic(0xa87400, 0xffd84a);
    static constexpr DynamicColor special = DynamicColor::dynamic(0xffd84a, 0xffd84a);
    static constexpr DynamicColor onSpecial = DynamicColor::dynamic(0x3a2a00, 0x3a2a00);

    // The seven zone colours of the day theme, the same in both appearances.
    static const std::array<DynamicColor, 7>& dayZones();
    // The dashed stroke of charts and outlines: 1 pt, butt cap, miter join, dashes [4, 3].
    static const StrokeStyle& dash();

    static constexpr DynamicColor dynamic(std::uint32_t light, std::uint32_t dark, double alpha = 1.0,
                                          std::optional<double> darkAlpha = std::nullopt)
    {
        return DynamicColor::dynamic(light, dark, alpha, darkAlpha);
    }
    // The status tone's colour; `muted` is at half alpha in both appearances.
    static DynamicColor tone(DesignTone tone);

    struct Named {
        std::string_view name;
        DynamicColor color;
    };
    // Every named colour in declaration order (dayZones and dash left out).
    static std::span<const Named> named();
};

} // namespace tarvik
