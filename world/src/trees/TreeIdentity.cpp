/*
 * Gives a tree its random state and its species, from its place, shape, land cover and the seed.
 * identity looks up the cover cell, hashes the position into a nonzero state, steps it once and
 * draws j in [0, 1) from it. speciesOf then uses j to pick from fixed thresholds or, inside one
 * region, from weighted tables. Nothing is stored between calls, so equal input gives equal trees.
 */
#include "trees/TreeIdentity.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "trees/Xorshift.h"

namespace vw::terrain::vegetation_trees {
namespace {

using tree_plan::Species;
using Entry = std::pair<Species, float>;

// Read without normalising, so the shares need to add up to 1; any remainder would fall to Pine.
// For j = 0.7, 0.7 - 0.6 = 0.1 is below 0.15 and gives Fir.
constexpr Entry kConifers[] = {{Species::Spruce, 0.6f}, {Species::Fir, 0.15f}, {Species::Pine, 0.25f}};
constexpr Entry kForest[] = {{Species::Beech, 0.55f}, {Species::Maple, 0.12f}, {Species::Ash, 0.1f}, {Species::Hornbeam, 0.1f}, {Species::Oak, 0.07f}, {Species::Linden, 0.05f}, {Species::Birch, 0.01f}};
constexpr Entry kOpen[] = {{Species::Fruit, 0.35f}, {Species::Linden, 0.215f}, {Species::Oak, 0.12f}, {Species::Maple, 0.12f}, {Species::Ash, 0.08f}, {Species::Hornbeam, 0.05f}, {Species::Beech, 0.05f}, {Species::Birch, 0.015f}};
constexpr Entry kOther[] = {{Species::Oak, 0.24f}, {Species::Ash, 0.2f}, {Species::Hornbeam, 0.15f}, {Species::Maple, 0.12f}, {Species::Linden, 0.12f}, {Species::Beech, 0.1f}, {Species::Fruit, 0.06f}, {Species::Birch, 0.01f}};

template <size_t N> Species weighted(const Entry (&table)[N], float height, float j) {
    const auto eligible = [&](const Entry &e) {
        return !(e.first == Species::Birch && height >= 20) && !(e.first == Species::Fruit && height >= 11);
    };
    float sum = 0;
    for (const Entry &e : table)
        if (eligible(e)) sum += e.second;
    // Scaling by the eligible sum shares out the weight of excluded species. In kForest at 25 m
    // Birch drops out, the sum is 0.99, and j = 0.6 gives 0.594 - 0.55 = 0.044, which is Maple.
    float r = j * sum;
    const Entry *last = nullptr;
    for (const Entry &e : table) {
        if (!eligible(e)) continue;
        last = &e;
        if (r < e.second) return e.first;
        r -= e.second;
    }
    // Reached when rounding leaves r just past the final weight; the last eligible species then
    // takes it.
    return last ? last->first : Species::Beech;
}

bool poplarShape(const scenery::Tree &t) { return t.height > 12 && t.height / (2 * std::max(t.crownRadius, 0.5f)) > 2.2f; }

} // namespace

Species speciesOf(const scenery::Tree &tree, uint8_t cover, float j, bool regional) {
    const float h = tree.height;
    if (tree.kind == 2) return Species::Bush;
    if (!regional) {
        if (tree.kind == 1) return h > 16 && j < 0.35f ? Species::Pine : Species::Spruce;
        if (cover == 6 && h < 11) return Species::Fruit;
        if (poplarShape(tree)) return Species::Poplar;
        // The thresholds are cumulative, so a tree of 20 m or more with j below 0.1 falls through
        // to Linden.
        if (j < 0.1f && h < 20) return Species::Birch;
        if (j < 0.42f) return Species::Linden;
        if (j < 0.72f) return Species::Oak;
        return Species::Ash;
    }
    if (tree.kind == 1) {
        float r = j;
        for (const Entry &e : kConifers) {
            if (r < e.second) return e.first;
            r -= e.second;
        }
        return Species::Pine;
    }
    // Tested before the poplar shape, so a tall slim tree on cover 8 still draws from the forest
    // table.
    if (cover == 8) return weighted(kForest, h, j);
    if (poplarShape(tree)) return Species::Poplar;
    if (cover == 6 && h < 11) return Species::Fruit;
    if (cover == 0 || (cover >= 9 && cover <= 11)) return weighted(kOpen, h, j);
    return weighted(kOther, h, j);
}

Identity identity(const scenery::Tree &tree, const scenery::SceneryData &scenery, scenery::Point offset, uint32_t seed,
                  bool dense) {
    const float wx = tree.position[0] + offset[0], wz = tree.position[1] + offset[1];
    uint8_t cover = 0;
    if (scenery.cell > 0) {
        // Floor, not truncation, so a place just before the origin falls in cell -1 instead of 0.
        const double col = std::floor(double(wx - offset[0] - scenery.origin[0]) / double(scenery.cell));
        const double row = std::floor(double(wz - offset[1] - scenery.origin[1]) / double(scenery.cell));
        // Converting a NaN or an out-of-range double to int64_t is undefined, so such places keep
        // cover 0.
        if (std::isfinite(col) && std::isfinite(row) && std::fabs(col) < 9e15 && std::fabs(row) < 9e15)
            if (const auto slot = scenery.slot(int64_t(col), int64_t(row)); slot && *slot < scenery.cover.size())
                cover = scenery.cover[*slot];
    }
    uint32_t h = (uint32_t(truncCell(4 * wx)) * 0x9E3779B9u) ^ (uint32_t(truncCell(4 * wz)) * 0x85EBCA6Bu) ^
                 ((seed ^ 0x7EE5u) * 0xC2B2AE35u);
    // A zero state would stay zero under xorshift steps.
    h |= 1;
    xorshiftStep(h);
    // 24 bits fit a float exactly, so j stays below 1 with no rounding up.
    const float j = float(h >> 8) / 16777216.0f;
    const double lat = scenery.anchor[0], lon = scenery.anchor[1];
    const bool regional = dense && lat >= 45.85 && lat < 46.65 && lon >= 13.55 && lon < 15.2;
    return {h, speciesOf(tree, cover, j, regional), cover == 8};
}

} // namespace vw::terrain::vegetation_trees
