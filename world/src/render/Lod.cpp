/*
 * Thins a triangle list for a coarser level of detail by judging triangles at their clusters'
 * positions, yet returns the survivors with their original vertex indices.
 */
#include "render/Lod.h"

#include <algorithm>
#include <set>

#include "core/base/Fault.h"

namespace vw::lod {

std::vector<std::array<uint32_t, 3>> cluster(const std::vector<std::array<uint32_t, 3>> &triangles,
                                             const std::vector<size_t> &clusterOf, const std::vector<Vec3> &positions) {
    std::vector<std::array<uint32_t, 3>> out;
    std::set<std::array<size_t, 3>> seen;
    for (const auto &t : triangles) {
        std::array<size_t, 3> c;
        for (int k = 0; k < 3; ++k) {
            if (t[k] >= clusterOf.size()) VW_FAULT("LOD vertex index outside the cluster map");
            c[k] = clusterOf[t[k]];
            if (c[k] >= positions.size()) VW_FAULT("LOD cluster index outside the positions");
        }
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
        Vec3 p0 = positions[c[0]], p1 = positions[c[1]], p2 = positions[c[2]];
        float longest = std::max({dot(p1 - p0, p1 - p0), dot(p2 - p1, p2 - p1), dot(p0 - p2, p0 - p2)});
        // The cross product's length is longest edge times height, so this drops slivers lower
        // than 0.08 of that edge: 0.05 high on an edge of 1 goes.
        if (length(cross(p1 - p0, p2 - p0)) < 0.08f * longest) continue;
        // Sorting ignores winding, so of two opposite faces only the first stays.
        std::array<size_t, 3> key = c;
        std::sort(key.begin(), key.end());
        if (!seen.insert(key).second) continue;
        out.push_back(t);
    }
    return out;
}

} // namespace vw::lod
