#pragma once
// Complete windows set in a wall, and railings between two plan points.
#include <vector>

#include "buildings/HouseDetail.h"
#include "core/base/Look.h"
#include "core/base/Math.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::house_parts {

// One window whose pane's middle lies over the wall-plane point (centreX, centreZ), its lower edge
// at `bottom` and `height` tall: frame, pane (lit or not), reveal, surround, sill, bars, shutters
// as the style asks. `extra` is the template of the frames, sills and bars.
void window(std::vector<mesh::Vertex> &out, bool lit, const house_detail::WindowStyle &style, const look::Look &look,
            Vec4 extra, float centreX, float centreZ, float alongX, float alongZ, float normalX, float normalZ,
            float bottom, float height);

// The same window seen from afar, standing before a plain wall: its frame plate (in the reveal's
// colour when the style sets it into the wall) and pane, and flat shutter boards where the style has
// them and the window is under 2 m tall.
void farWindow(std::vector<mesh::Vertex> &out, bool lit, const house_detail::WindowStyle &style, const look::Look &look,
               Vec4 extra, float centreX, float centreZ, float alongX, float alongZ, float normalX, float normalZ,
               float bottom, float height);

// A railing standing on `floor` from plan point a to b (a ≠ b): top and bottom rails, and a crossed
// baluster every 0.4 m at most, both ends included.
void rail(std::vector<mesh::Vertex> &out, Vec3 color, Vec4 extra, float ax, float az, float bx, float bz, float floor);

} // namespace vw::terrain::house_parts
