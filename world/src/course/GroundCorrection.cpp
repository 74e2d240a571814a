#include "course/GroundCorrection.h"

#include <algorithm>
#include <cmath>

namespace vw::skyline {
namespace {

// A fractional node index held inside [0, count − 1.001]; a position that is not a number stands
// on the first node rather than indexing anywhere.
float held(float at, size_t count) {
    if (std::isnan(at)) return 0;
    return std::clamp(at, 0.0f, float(count) - 1.001f);
}

} // namespace

float GroundCorrection::at(float x, float z) const {
    if (cols < 2 || rows < 2 || values.size() / cols < rows) return 0;
    const float u = held((x - origin[0]) / kCell, cols), v = held((z - origin[1]) / kCell, rows);
    const size_t i = size_t(u), j = size_t(v);
    const float a = u - float(i), b = v - float(j);
    const float *row0 = &values[j * cols], *row1 = &values[(j + 1) * cols];
    return (1 - b) * ((1 - a) * row0[i] + a * row0[i + 1]) + b * ((1 - a) * row1[i] + a * row1[i + 1]);
}

} // namespace vw::skyline
