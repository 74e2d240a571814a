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
    // The azimuth, in turns, of a direction (as skyline_at reads it).
    static float azimuth(Vec3 direction);
};

} // namespace vw::renderer
