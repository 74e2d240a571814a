#pragma once
// The skyline's tops worked out once per column of azimuth rather than once per pixel: on a CPU
// device every sky pixel runs the whole skyline shader whichever way its branches go, so the
// bands' sightings from the moving eye and their ridge detail, which depend on the azimuth
// alone, are drawn into a row of columns over the azimuths the frame can see, and each sky pixel
// reads the two columns about its own.
#include <cstdint>

#include "core/base/Math.h"

namespace vw::renderer {

struct SkylineColumns {
    // The most columns a row holds; a view wider than that in pixels takes coarser columns.
    static constexpr uint32_t kMostColumns = 4096;
    // Rows: the newer sighting's tops, and the older one's while it fades out.
    static constexpr uint32_t kRows = 2;
    // A row's columns lie in a block kAcross texels wide and kBlockRows high, one above the other:
    // a CPU device shades blocks of 4 × 4 pixels and splits a pass into tiles 64 wide, so a
    // block keeps all of its threads busy where one texel high row would shade four times its
    // texels in one thread per tile.
    static constexpr uint32_t kAcross = 256, kBlockRows = kMostColumns / kAcross;
    // The block rows `columns` of them take.
    static uint32_t blockRows(uint32_t columns) { return (columns + kAcross - 1) / kAcross; }

    // What the column pass and the sky's pixels agree on for a frame (the shader's skyline_view).
    struct View {
        float first = 0;   // the first column's azimuth, in turns clockwise from north
        float span = 1;    // the turns the columns cover
        float columns = 0; // how many are drawn
        float pixel = 0;   // a pixel's size in radians at the frame's middle, as the sky's detail takes it
        bool operator==(const View &) const = default;
    };

    // The azimuths a frame of `width` × `height` pixels can see through `invViewProj` from `eye`,
    // a column for every pixel across them with one spare at each end; the whole circle where the
    // frame looks straight up or down.
    static View view(const Mat4 &invViewProj, Vec3 eye, uint32_t width, uint32_t height);
    // The azimuths (first and span) the pixels [x0, x1) × [y0, y1) of a frame look along, with a
    // pixel's worth to spare at each end; the whole circle where they may look straight up or down.
    static View azimuthsOf(const Mat4 &invViewProj, Vec3 eye, uint32_t width, uint32_t height, uint32_t x0, uint32_t x1,
                           uint32_t y0, uint32_t y1);
    // The azimuth, in turns, of a direction (as skyline_at reads it).
    static float azimuth(Vec3 direction);
    // Of the pixel rows [y0, y1) (from the top of a `width` × `height` frame) across the columns
    // [x0, x1), the first from the top whose pixels may look lower than the sine `ceiling`: the
    // rows above it see only what lies higher. y1 when none does.
    static uint32_t firstRowUnder(const Mat4 &invViewProj, Vec3 eye, uint32_t width, uint32_t height, uint32_t x0,
                                  uint32_t x1, uint32_t y0, uint32_t y1, float ceiling);
};

} // namespace vw::renderer
