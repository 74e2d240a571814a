/*
 * Holds the colours and design numbers of a rider's outfit, converted from packed sRGB as they are
 * set. fromSrgb gives a complete plain outfit; the with functions return a changed copy, so calls
 * can be chained and the source stays as it was.
 */
#pragma once
// The local rider's paint: jersey design and colours, bib design and colours, frame; linear RGB.
#include <array>
#include <cstdint>

#include "core/base/Math.h"

namespace vw::rider {

struct RiderColors {
    Vec3 jerseyPrimary, jerseySecondary, jerseyTertiary, bibMain, bibAccent, frame;
    uint8_t jerseyDesign = 0, bibDesign = 0;

    // Both designs stay 0, the accent serves as second and third jersey colour, and the bib starts
    // in one dark colour throughout.
    static RiderColors fromSrgb(uint32_t jersey, uint32_t accent, uint32_t frame) {
        RiderColors c;
        c.jerseyPrimary = srgbToLinear(jersey);
        c.jerseySecondary = c.jerseyTertiary = srgbToLinear(accent);
        c.frame = srgbToLinear(frame);
        c.bibMain = c.bibAccent = srgbToLinear(0x181b23);
        return c;
    }
    RiderColors withJersey(uint8_t design, std::array<uint32_t, 3> colors) const {
        RiderColors c = *this;
        c.jerseyDesign = design;
        c.jerseyPrimary = srgbToLinear(colors[0]);
        c.jerseySecondary = srgbToLinear(colors[1]);
        c.jerseyTertiary = srgbToLinear(colors[2]);
        return c;
    }
    RiderColors withBib(uint8_t design, std::array<uint32_t, 2> colors) const {
        RiderColors c = *this;
        c.bibDesign = design;
        c.bibMain = srgbToLinear(colors[0]);
        c.bibAccent = srgbToLinear(colors[1]);
        return c;
    }
    bool operator==(const RiderColors &) const = default;
};

} // namespace vw::rider
