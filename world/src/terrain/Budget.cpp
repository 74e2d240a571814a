/*
 * Decides how much detail each tree and building of a scenery gets when too many stand close to
 * the road. `create` first collects the candidates that stand on usable ground, then counts those
 * near the road. A sparse scenery returns at once with uniform levels. A dense one ranks its
 * candidates and hands out a limited number of places, spreading the trees' places over the
 * kilometres of the route.
 */
#include "terrain/Budget.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "terrain/base/Ranked.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::budget {
namespace {

constexpr float kNear = 45;
constexpr uint32_t kFullBuildings = 16;
// Pairs of level and number of places, filled in this order. At most 16 + 130 + 400 = 546 trees
// get a level below 4.
constexpr std::array<std::pair<uint8_t, uint32_t>, 3> kTiers {{{1, 16}, {2, 130}, {3, 400}}};

// Makes the cast to int32_t defined for any input: NaN gives cell 0, and the upper bound is the
// largest float below 2^31. Rounding down puts -0.5 in cell -1, not 0.
int32_t cell100(float v) {
    const float f = std::floor(v / 100.0f);
    if (std::isnan(f)) return 0;
    return int32_t(std::clamp(f, -2147483648.0f, 2147483520.0f));
}
// Going through uint32_t stops a negative row from spreading its sign bits over the column's half.
uint64_t key(int32_t c, int32_t r) { return (uint64_t(uint32_t(c)) << 32) | uint32_t(r); }

} // namespace

std::optional<Budget> Budget::create(const scenery::SceneryData *data, scenery::Point off, const grid::Grid &grid,
                                     const std::vector<Vec3> &routePoints, const std::vector<float> &routeDistances,
                                     float routeLength, uint32_t seed) {
    // No scenery gives no budget at all, unlike an empty scenery, which gives an empty one.
    if (!data) return std::nullopt;
    Budget b;
    // Tree candidates: on gentle ground well inside the near ground, clear of the road.
    std::vector<std::pair<uint32_t, float>> trees;
    // Runs parallel to `trees`, so the two must be filled together.
    std::vector<Vec3> treeAt;
    for (uint32_t i = 0; i < data->trees.size(); ++i) {
        const scenery::Tree &t = data->trees[i];
        const float x = t.position[0] + off[0], z = t.position[1] + off[1];
        const surface::Sample s = surface::surfaceAt(grid, x, z);
        if (!s.found) continue;
        const auto hit = grid.roadLines.nearestOf(x, z, true);
        // With no road line found, the distance is taken as at least 24 m, which passes either
        // limit below.
        const float d = hit ? hit->distance : std::max(s.routeDistance, 24.0f);
        if (s.slope <= 1.1f && s.margin >= 3.0f && d >= (t.kind == 2 ? 5.0f : 5.6f)) {
            trees.push_back({i, d});
            treeAt.push_back({x, 0, z});
        }
    }
    // Building candidates: every footprint point on modelled ground off the road.
    std::vector<std::pair<uint32_t, float>> buildings;
    for (uint32_t j = 0; j < data->buildings.size(); ++j) {
        const scenery::Building &h = data->buildings[j];
        float nearest = 3.4028235e38f;
        bool ok = true;
        // One bad point rejects the whole building. The negated tests also reject NaN, and an
        // empty footprint passes with the largest float as its distance.
        for (const scenery::Point &p : h.footprint) {
            const surface::Sample s = surface::surfaceAt(grid, p[0] + off[0], p[1] + off[1]);
            if (!s.found || !(s.margin > 1.0f) || !(s.routeDistance > 4.6f)) {
                ok = false;
                break;
            }
            nearest = std::min(nearest, s.routeDistance);
        }
        if (ok) buildings.push_back({j, nearest});
    }
    uint64_t near = 0;
    for (const auto &t : trees) near += t.second < kNear;
    for (const auto &h : buildings) near += h.second < kNear;
    b.dense = near > kDenseThreshold;
    b.trees.assign(data->trees.size(), 0);
    b.buildings.assign(data->buildings.size(), {1, 1});
    if (!b.dense) return b;

    // Level 4 is the default for a dense scenery, so trees that were no candidates keep it.
    std::fill(b.trees.begin(), b.trees.end(), uint8_t(4));
    // Positions of the candidates by scenery index, for the kilometre search after ranking.
    std::unordered_map<uint32_t, size_t> candidateOf;
    for (size_t k = 0; k < trees.size(); ++k) candidateOf[trees[k].first] = k;
    const std::vector<uint32_t> order = ranked(trees, seed ^ 0xB0D6u, 6.0f);

    std::unordered_map<uint64_t, std::vector<uint32_t>> routeCells;
    for (uint32_t i = 0; i < routePoints.size(); ++i)
        routeCells[key(cell100(routePoints[i].x), cell100(routePoints[i].z))].push_back(i);
    // At least one kilometre, because the quota below divides by it. A route of 2300 m gives 3.
    const uint32_t kms = std::max<uint32_t>(1, uint32_t(std::ceil(std::max(routeLength, 0.0f) / 1000.0f)));
    std::vector<uint32_t> bucket(order.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) {
        const Vec3 p = treeAt[candidateOf[order[k]]];
        const int32_t cx = cell100(p.x), cz = cell100(p.z);
        float best = 3.4028235e38f;
        int64_t bestPoint = -1;
        // Searches 7 × 7 cells, so a route point within 300 m is sure to be found. A tree with
        // none in these cells falls into kilometre 0.
        for (int64_t dz = -3; dz <= 3; ++dz)
            for (int64_t dx = -3; dx <= 3; ++dx) {
                auto it = routeCells.find(key(int32_t(cx + dx), int32_t(cz + dz)));
                if (it == routeCells.end()) continue;
                for (uint32_t i : it->second) {
                    const float ex = routePoints[i].x - p.x, ez = routePoints[i].z - p.z;
                    const float d2 = ex * ex + ez * ez;
                    if (d2 < best) best = d2, bestPoint = i;
                }
            }
        uint32_t km = 0;
        if (bestPoint >= 0 && size_t(bestPoint) < routeDistances.size()) {
            const float d = routeDistances[size_t(bestPoint)] / 1000.0f;
            // A distance of 2700 m gives kilometre 2. The limit allows `kms` itself, which is why
            // the counters have one element more.
            km = d > 0 ? uint32_t(std::min(d, float(kms))) : 0;
        }
        bucket[k] = std::min(km, kms);
    }
    std::vector<bool> free(order.size(), true);
    for (const auto &[level, count] : kTiers) {
        std::vector<uint32_t> counters(kms + 1, 0);
        // Reserves about 60% of the places for an even spread: 130 places over 5 km give 15 each.
        // For 16 places over 12 km it rounds down to 0, and the second pass fills them all.
        const uint32_t quota = uint32_t(0.6 * double(count) / double(kms));
        uint32_t assigned = 0;
        // A copy: clang 14 cannot capture a structured binding.
        const bool firstTier = level == 1;
        // Trees of kind 2 can't take a place in the first level but stay free for the later ones.
        auto passOver = [&](size_t k) { return firstTier && data->trees[order[k]].kind == 2; };
        for (size_t k = 0; k < order.size() && assigned < count; ++k) {
            if (!free[k] || passOver(k) || counters[bucket[k]] >= quota) continue;
            b.trees[order[k]] = level;
            free[k] = false;
            ++counters[bucket[k]], ++assigned;
        }
        // Fills the remaining places purely by rank, whatever the kilometre.
        for (size_t k = 0; k < order.size() && assigned < count; ++k) {
            if (!free[k] || passOver(k)) continue;
            b.trees[order[k]] = level;
            free[k] = false;
            ++counters[bucket[k]], ++assigned;
        }
    }
    std::fill(b.buildings.begin(), b.buildings.end(), std::array<uint8_t, 2> {0, 0});
    const std::vector<uint32_t> houses = ranked(buildings, seed ^ 0xB0D7u, 4.0f);
    // The best 16 candidates get {1, 1}, the other candidates {0, 1}, and buildings that were no
    // candidates keep {0, 0}.
    for (size_t r = 0; r < houses.size(); ++r) b.buildings[houses[r]] = {uint8_t(r < kFullBuildings ? 1 : 0), 1};
    return b;
}

} // namespace vw::terrain::budget
