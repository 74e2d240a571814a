#pragma once
// The pieces a procedural tree's limbs are made from: a limb record (`Arm`), quadratic Bézier
// centre lines, a smooth random sideways bend, and the order in which crown masses get their
// branches (nearest to the foot of the trunk first). Tree frame: metres from the trunk's foot, y up.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Math.h"

namespace vw::terrain::tree_limbs {

struct Arm {
    std::optional<uint32_t> mass;   // the crown mass this limb was grown for; none for the trunk
    std::optional<uint32_t> parent; // the arm it grows from; none for the trunk
    uint32_t attach = 0;            // point of the parent's centre line where it starts
    std::vector<Vec3> points;
    std::vector<std::pair<uint32_t, float>> loads; // crown weight hanging at a point
    int32_t group = -1;                            // azimuth group; -1 trunk and leader
    uint8_t kind = 0;                              // 0 trunk, 1 limb, 2 branch, 3 tuft
};

// n + 1 points of the quadratic curve from start to end (1 <= n <= 16; other counts are clamped).
std::vector<Vec3> bezier(Vec3 start, Vec3 control, Vec3 end, uint32_t n);
// Bends the interior points sideways by up to `amount`; takes four draws from `state`. Lines of
// fewer than three points are left alone and the state is not touched.
void wobble(std::vector<Vec3> &points, uint32_t &state, float amount);
// Sorts mass indices (stably) by the squared distance of each mass centre from the trunk's foot.
// `centres[i]` is the centre of mass i.
void sortByLimbOrder(std::vector<uint32_t> &indices, const std::vector<Vec3> &centres);

} // namespace vw::terrain::tree_limbs
