#pragma once
// Which cells of the day sky's grid (a CPU device's sky by vertex, see Renderer::skyByVertex) can
// show any sky. The sky is drawn after the land, at the far plane with the depth test, so only its
// visible pixels are shaded; yet a CPU device still sets up each of its triangles and walks and
// depth-tests every pixel they cover, which from a road is most of the frame under the land. A
// cell every line of sight of which climbs less steeply than the ground seen in its direction
// (Horizon::steepest) meets the ground before the sky, so it is left out of the draw.
#include <cstdint>
#include <vector>

#include "core/base/Math.h"

namespace vw::renderer {

class Horizon;

class SkyCells {
public:
    // The grid of the sky's draw: cell row · kColumns + column, row 0 at the foot of the frame,
    // six vertices a cell.
    static constexpr uint32_t kColumns = 16, kRows = 18;
    static constexpr uint32_t kVertices = kColumns * kRows * 6;

    struct Run {
        uint32_t firstVertex, vertexCount;
        bool operator==(const Run &) const = default;
    };

    // How the ground lies: open land about the eye, or land that floats with sky all round and
    // under it (the map views), whose edges a line of sight can pass under.
    enum class Land { Open, Floating };

    // The runs of the grid's vertices whose cells can show sky, seen through `invViewProj` (the
    // inverse of the frame's reversed-depth view-projection) over the ground the horizon last looked
    // from. Every cell without a horizon.
    static std::vector<Run> shown(const Mat4 &invViewProj, const Horizon *horizon, Land land = Land::Open);
    // The stretches of the horizon (from sample ray `first`, `count` of them) that the frame's lines
    // of sight cross: all a cell's test reads.
    struct Stretches {
        uint32_t first, count;
    };
    static Stretches stretches(const Mat4 &invViewProj);
    // The runs as rectangles of whole cells, [column0, column1) × [row0, row1): each row's spans,
    // one above the other joined where they match. For a sky drawn whole at once (the skyline's),
    // kept to each in turn.
    struct Rect {
        uint32_t column0, row0, column1, row1;
        bool operator==(const Rect &) const = default;
    };
    static std::vector<Rect> rects(const std::vector<Run> &runs);
    // Whether the ground hides every line of sight through the frame's rectangle from (x0, y0) to
    // (x1, y1), in normalised device coordinates.
    static bool hidden(const Mat4 &invViewProj, const Horizon &horizon, Land land, float x0, float y0, float x1, float y1);
};

} // namespace vw::renderer
