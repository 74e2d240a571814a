/*
 * Packs the tree models and their impostor cards into shared vertex and index lists once, then
 * picks what to draw from them for each frame. `build` derives per-tree data in the order of the
 * placed trees, so one tree index addresses position, turn, sphere, distance and light alike.
 * `stage` culls by sphere, weighs model against card by distance, takes models away from the
 * farthest trees when the triangle budget is exceeded, and writes instance records with the draws
 * that cover them. It changes only the caller's `Staged`, whose vectors are reused between frames.
 */
#include "render/TreeInstances.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/base/Fault.h"

namespace vw::tree_instances {

namespace {

constexpr Species kSpecies[] = {{"ash", 0, 1.1333f}, {"birch", 1, 1.1333f}, {"bush", 2, 2.399f}, {"fir", 3, 1.1333f}, {"fruit", 4, 1.427f}, {"linden", 5, 1.2491f}, {"oak", 6, 1.4081f}, {"pine", 7, 1.1333f}, {"poplar", 8, 1.1333f}, {"spruce", 9, 1.1333f}};

int modelIndex(const tree_asset::PlacedTree &t) { return int(std::floor(t.turn.w)); }

// A CPU device: models near the eye only, none far off, a bounded vertex stage.
constexpr float kSoftwareLod = 20, kSoftwareLodRoad = 40, kSoftwareReach = 150;
constexpr uint64_t kSoftwareModelTriangles = 20000;

} // namespace

// The match is exact and case-sensitive. A model whose name is not found gets no card, so it can
// only dissolve at the reach.
std::optional<Species> species(std::string_view word) {
    for (const auto &s : kSpecies)
        if (s.word == word) return s;
    return std::nullopt;
}

// Each four consecutive numbers fill one quadrant of the 8 × 8 grid, and the quadrant at (0, 0) is
// never returned. Tile 6 has g = 1, so its quadrant starts at (0, 4); 6 % 4 = 2 adds a row, giving
// (0, 6).
std::pair<int, int> tileOrigin(int n) {
    const int g = (n / 4) % 3;
    const int ox = g == 1 ? 0 : 4, oy = g == 0 ? 0 : 4;
    return {ox + 2 * (n % 2), oy + (n % 4 >= 2 ? 2 : 0)};
}

// The card is a square of side H = f · h, sunk by a twentieth of H below the ground: h = 10 and f
// = 1.5 give x from -7.5 to 7.5 and y from -0.75 to 14.25. The texture coordinates are pulled
// slightly inside the tile so that filtering stays clear of its neighbours, and v grows downward,
// so the bottom corners take the larger value.
std::array<mesh::Vertex, 4> impostorCard(float h, float f, int x0, int y0) {
    const float H = f * h;
    const float u0 = float(x0) / 8 + 1.0f / 4096, u1 = float(x0 + 2) / 8 - 1.0f / 4096;
    const float vt = float(y0) / 8 + 1.0f / 4096, vb = float(y0 + 2) / 8 - 1.0f / 4096;
    const Vec3 corners[4] = {{-H / 2, -0.05f * H, 0}, {H / 2, -0.05f * H, 0}, {H / 2, 0.95f * H, 0}, {-H / 2, 0.95f * H, 0}};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {vb, vb, vt, vt};
    std::array<mesh::Vertex, 4> out {};
    for (int i = 0; i < 4; ++i) {
        const Vec3 d = corners[i] - Vec3 {0, 0.55f * h, 0};
        // The normals fan out from a point at 0.55 h, like those of a round crown, with a fallback
        // for a corner on that point. The direction lies in the card's plane with length 1, so
        // after adding 0.6 its length is about 1.17 and the division cannot hit zero.
        Vec3 dir = length(d) > 0 ? d * (1 / length(d)) : Vec3 {0, 1, 0};
        dir.z += 0.6f;
        out[i].position = corners[i];
        out[i].normal = dir * (1 / length(dir));
        out[i].color = {1, 1, 1};
        out[i].extra = {18.3f, 0, us[i], vs[i]};
    }
    return out;
}

Distances Distances::chosen(float s, bool software, const WorldSwitches::Picture &picture) {
    Distances d;
    // The scale `s` applies to the defaults only; a distance chosen by the picture is used as
    // given.
    d.lod = picture.treeLod.value_or((software ? kSoftwareLod : 40) * s);
    d.lodRoad = picture.treeLodRoad.value_or((software ? kSoftwareLodRoad : 100) * s);
    d.roadside = picture.treeRoadside.value_or(20);
    d.fade = std::max(picture.treeFade.value_or(0.12f), 0.001f);
    const float reach = picture.treeReach.value_or(software ? kSoftwareReach * s : 0);
    d.reach = reach > 0 ? reach : kNoReach;
    const float budget = picture.treeModelTriangles.value_or(software ? float(kSoftwareModelTriangles) : 0);
    // Budgets below 1 become 0, which means no limit. The cap keeps the conversion within the
    // range of uint64_t, outside which it would be undefined.
    d.modelTriangles = budget >= 1 ? uint64_t(std::min(budget, 1e18f)) : 0;
    return d;
}

// A smoothstep between L(1 - F) and L(1 + F). With L = 40 and F = 0.12 the band is 35.2 to 44.8; d
// = 37.6 gives t = 0.25 and a weight of 0.15625. A band of no width becomes a hard step at L. The
// ends are exactly 0 and 1, which `stage` relies on when it compares weights with them.
float crossFade(float d, float L, float F) {
    const float lo = L * (1 - F), hi = L * (1 + F);
    const float t = hi > lo ? std::clamp((d - lo) / (hi - lo), 0.0f, 1.0f) : (d >= L ? 1.0f : 0.0f);
    return t * t * (3 - 2 * t);
}

std::optional<TreeInstances> TreeInstances::build(const std::vector<tree_asset::PlacedTree> &trees,
                                                  const std::vector<tree_asset::Model> &models, const Distances &dist,
                                                  Vec3 sun) {
    if (trees.empty() || models.empty()) return std::nullopt;
    if (!(length(sun) > 0.5f)) VW_FAULT("placed trees without the sun they are lit by");
    TreeInstances p;
    p.at.reserve(trees.size());
    p.turn.reserve(trees.size());
    for (const auto &t : trees) {
        p.at.push_back(t.at);
        p.turn.push_back(t.turn);
        p.lodDistances.push_back(dist.forTree(t.roadDistance));
    }
    for (size_t m = 0; m < models.size(); ++m) {
        const auto &model = models[m];
        ModelDraw d;
        size_t first = trees.size(), count = 0;
        // A draw keeps its trees as one range from the first match, so trees of the same model
        // must stand next to each other in the list. A model without trees gets an empty range at
        // the end.
        for (size_t i = 0; i < trees.size(); ++i)
            if (modelIndex(trees[i]) == int(m)) {
                if (first == trees.size()) first = i;
                ++count;
            }
        d.firstTree = first;
        d.endTree = std::min(first + count, trees.size());
        // Indices are copied unchanged and stay local to their model; the base vertex moves them
        // to the right place, which lets 16-bit indices serve a longer shared list.
        d.modelBaseVertex = uint32_t(p.vertices.size());
        d.modelFirstIndex = uint32_t(p.indices.size());
        p.vertices.insert(p.vertices.end(), model.vertices.begin(), model.vertices.end());
        p.indices.insert(p.indices.end(), model.indices.begin(), model.indices.end());
        d.modelEndIndex = uint32_t(p.indices.size());
        if (auto sp = species(model.name)) {
            auto [x0, y0] = tileOrigin(sp->tile);
            auto card = impostorCard(model.height, sp->heightFactor, x0, y0);
            d.impostor = 1;
            d.cardBaseVertex = uint32_t(p.vertices.size());
            d.cardFirstIndex = uint32_t(p.indices.size());
            p.vertices.insert(p.vertices.end(), card.begin(), card.end());
            for (uint16_t i : {0, 1, 2, 0, 2, 3}) p.indices.push_back(i);
            d.cardEndIndex = uint32_t(p.indices.size());
        }
        p.draws.push_back(d);
        for (const auto &mass : model.masses)
            p.masses.push_back({{mass[0], mass[1], mass[2], mass[6]}, {mass[3], mass[4], mass[5], 0}});
    }
    // Each model brings seven masses, so 36 models use 252 places and 37 would need 259.
    if (p.masses.size() > 256) return std::nullopt;
    p.masses.resize(256, TreeMass {});
    // An even count makes the 16-bit indices fill whole 4-byte words. The added index lies outside
    // every draw's range.
    if (p.indices.size() % 2) p.indices.push_back(0);
    p.spheres.reserve(trees.size());
    for (const auto &t : trees) {
        const int m = modelIndex(t);
        // This check must come before the model is looked up below and before the light is baked
        // from the same trees.
        if (m < 0 || size_t(m) >= models.size()) VW_FAULT("placed tree of model " + std::to_string(m) + " beyond the models");
        const float h = models[size_t(m)].height * t.at.w;
        // The turn's x and y carry the horizontal widening as their length. It can enlarge the
        // sphere but not shrink it, as the height still has to fit.
        const float widening = std::hypot(t.turn.x, t.turn.y);
        p.spheres.push_back({{t.at.x, t.at.y + 0.55f * h, t.at.z}, 0.75f * h * std::max(widening, 1.0f)});
    }
    std::vector<uint32_t> baseVertex;
    for (const auto &d : p.draws) baseVertex.push_back(d.modelBaseVertex);
    p.light = CrownLight::bake(trees, models, baseVertex, sun);
    p.fade = std::max(dist.fade, 0.001f);
    p.reach = dist.reach;
    p.modelTriangles = dist.modelTriangles;
    return p;
}

void TreeInstances::stage(const renderer::Planes &planes, Vec3 camera, Staged &out) const {
    // `clear` leaves the scratch vectors alone, so they are emptied separately. An empty `demoted`
    // later means that no tree lost its model.
    out.clear();
    out.seen.clear();
    out.nearest.clear();
    out.demoted.clear();
    // The visible trees in model order, and those of them that want their model.
    std::vector<size_t> groupStart;
    for (const auto &d : draws) {
        groupStart.push_back(out.seen.size());
        for (uint64_t i = d.firstTree; i < d.endTree; ++i) {
            const Sphere &s = spheres[i];
            if (!renderer::sphereVisible(planes, s.centre, s.radius)) continue;
            const float distance = length(s.centre - camera);
            // With a card the model gives way to it at L (or the reach); without, it dissolves at
            // the reach.
            const float weight = d.impostor         ? crossFade(distance, std::min(lodDistances[i], reach), fade)
                                 : reach < kNoReach ? crossFade(distance, reach, fade)
                                                    : 0.0f;
            if (weight >= 1 && !d.impostor) continue;
            // Records the position the tree is about to take in `seen`, so it must run before the
            // push below.
            if (weight < 1) out.nearest.push_back(uint32_t(out.seen.size()));
            out.seen.push_back({uint32_t(i), weight, distance});
        }
    }
    // The closing entry lets group g run from groupStart[g] to groupStart[g + 1] for the last draw
    // too.
    groupStart.push_back(out.seen.size());
    // The budget goes to the nearest trees; from the first that no longer fits on, the trees
    // show their cards or nothing.
    auto trianglesOf = [](const ModelDraw &d) { return uint64_t(d.modelEndIndex - d.modelFirstIndex) / 3; };
    if (modelTriangles) {
        uint64_t wanted = 0;
        for (size_t g = 0; g < draws.size(); ++g)
            for (size_t k = groupStart[g]; k < groupStart[g + 1]; ++k)
                if (out.seen[k].weight < 1) wanted += trianglesOf(draws[g]);
        if (wanted > modelTriangles) {
            std::vector<uint32_t> groupOf(out.seen.size());
            for (size_t g = 0; g < draws.size(); ++g)
                std::fill(groupOf.begin() + ptrdiff_t(groupStart[g]), groupOf.begin() + ptrdiff_t(groupStart[g + 1]), uint32_t(g));
            // Sorts positions, not the trees, so `seen` keeps its model order for the draws. Trees
            // at equal distance keep their list order.
            std::stable_sort(out.nearest.begin(), out.nearest.end(),
                             [&](uint32_t a, uint32_t b) { return out.seen[a].distance < out.seen[b].distance; });
            out.demoted.assign(out.seen.size(), 0);
            uint64_t used = 0;
            bool full = false;
            for (uint32_t k : out.nearest) {
                const uint64_t t = trianglesOf(draws[groupOf[k]]);
                // Once one tree does not fit, all farther ones lose their model, even a smaller
                // one that would still fit. With a budget of 7 and 2 triangles per model, the
                // three nearest use 6, the fourth would reach 8, and the rest are demoted.
                full = full || used + t > modelTriangles;
                if (full) out.demoted[k] = 1;
                else used += t;
            }
        }
    }
    std::vector<InstanceRecord> cards;
    for (size_t g = 0; g < draws.size(); ++g) {
        const ModelDraw &d = draws[g];
        // Cards wait in their own list so that the group's model records stay contiguous, as each
        // draw reads one unbroken run of instances.
        cards.clear();
        const uint32_t firstModel = uint32_t(out.records.size());
        for (size_t k = groupStart[g]; k < groupStart[g + 1]; ++k) {
            const SeenTree &t = out.seen[k];
            const Vec4 &a = at[t.tree], &u = turn[t.tree];
            const bool model = t.weight < 1 && (out.demoted.empty() || !out.demoted[k]);
            // Model and card get opposite signs of the same threshold, so together they cover each
            // pixel once: weight 0.3 gives the model 0.7 and the card -0.7. A demoted tree takes
            // the first card branch and shows its card whole, whatever its weight.
            if (model) out.records.push_back({a, u, t.weight > 0 ? 1 - t.weight : 0, light.first[t.tree], {0, 0}});
            if (d.impostor && !model) cards.push_back({a, u, 0, 0, {0, 0}});
            else if (d.impostor && t.weight > 0) cards.push_back({a, u, -(1 - t.weight), 0, {0, 0}});
        }
        const uint32_t models = uint32_t(out.records.size()) - firstModel;
        if (models) {
            out.draws.push_back({d.modelFirstIndex, d.modelEndIndex - d.modelFirstIndex, d.modelBaseVertex, firstModel, models});
            out.modelTriangles += trianglesOf(d) * models;
        }
        if (!cards.empty()) {
            // The first instance is the record count before the cards are appended, so the
            // insertion has to follow.
            out.draws.push_back({d.cardFirstIndex, d.cardEndIndex - d.cardFirstIndex, d.cardBaseVertex,
                                 uint32_t(out.records.size()), uint32_t(cards.size())});
            out.records.insert(out.records.end(), cards.begin(), cards.end());
        }
    }
}

} // namespace vw::tree_instances
