#include "render/TreeInstances.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/base/Env.h"
#include "core/base/Fault.h"

namespace vw::tree_instances {

namespace {

constexpr Species kSpecies[] = {{"ash", 0, 1.1333f},    {"birch", 1, 1.1333f},  {"bush", 2, 2.399f},
                                {"fir", 3, 1.1333f},    {"fruit", 4, 1.427f},   {"linden", 5, 1.2491f},
                                {"oak", 6, 1.4081f},    {"pine", 7, 1.1333f},   {"poplar", 8, 1.1333f},
                                {"spruce", 9, 1.1333f}};

int modelIndex(const tree_asset::PlacedTree &t) { return int(std::floor(t.turn.w)); }

} // namespace

std::optional<Species> species(std::string_view word) {
    for (const auto &s : kSpecies)
        if (s.word == word) return s;
    return std::nullopt;
}

std::pair<int, int> tileOrigin(int n) {
    const int g = (n / 4) % 3;
    const int ox = g == 1 ? 0 : 4, oy = g == 0 ? 0 : 4;
    return {ox + 2 * (n % 2), oy + (n % 4 >= 2 ? 2 : 0)};
}

std::array<mesh::Vertex, 4> impostorCard(float h, float f, int x0, int y0) {
    const float H = f * h;
    const float u0 = float(x0) / 8 + 1.0f / 4096, u1 = float(x0 + 2) / 8 - 1.0f / 4096;
    const float vt = float(y0) / 8 + 1.0f / 4096, vb = float(y0 + 2) / 8 - 1.0f / 4096;
    const Vec3 corners[4] = {{-H / 2, -0.05f * H, 0}, {H / 2, -0.05f * H, 0}, {H / 2, 0.95f * H, 0}, {-H / 2, 0.95f * H, 0}};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {vb, vb, vt, vt};
    std::array<mesh::Vertex, 4> out{};
    for (int i = 0; i < 4; ++i) {
        const Vec3 d = corners[i] - Vec3{0, 0.55f * h, 0};
        Vec3 dir = length(d) > 0 ? d * (1 / length(d)) : Vec3{0, 1, 0};
        dir.z += 0.6f;
        out[i].position = corners[i];
        out[i].normal = dir * (1 / length(dir));
        out[i].color = {1, 1, 1};
        out[i].extra = {18.3f, 0, us[i], vs[i]};
    }
    return out;
}

float numberOr(const std::optional<std::string> &value, float fallback) {
    if (!value || value->empty()) return fallback;
    float v = 0;
    const char *first = value->data(), *last = first + value->size();
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) return fallback;
    return v;
}

float envOr(const char *name, float fallback) { return numberOr(env::value(name), fallback); }

Distances Distances::fromEnvironment(float s) {
    Distances d;
    d.lod = envOr("VW_TREE_LOD", 40 * s);
    d.lodRoad = envOr("VW_TREE_LOD_ROAD", 100 * s);
    d.roadside = envOr("VW_TREE_ROADSIDE", 20);
    d.fade = std::max(envOr("VW_TREE_FADE", 0.12f), 0.001f);
    return d;
}

float crossFade(float d, float L, float F) {
    const float lo = L * (1 - F), hi = L * (1 + F);
    const float t = hi > lo ? std::clamp((d - lo) / (hi - lo), 0.0f, 1.0f) : (d >= L ? 1.0f : 0.0f);
    return t * t * (3 - 2 * t);
}

std::optional<TreeInstances> TreeInstances::build(const std::vector<tree_asset::PlacedTree> &trees,
                                                  const std::vector<tree_asset::Model> &models, const Distances &dist) {
    if (trees.empty() || models.empty()) return std::nullopt;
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
        for (size_t i = 0; i < trees.size(); ++i)
            if (modelIndex(trees[i]) == int(m)) {
                if (first == trees.size()) first = i;
                ++count;
            }
        d.firstTree = first;
        d.endTree = std::min(first + count, trees.size());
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
    if (p.masses.size() > 256) return std::nullopt;
    p.masses.resize(256, TreeMass{});
    if (p.indices.size() % 2) p.indices.push_back(0);
    p.spheres.reserve(trees.size());
    for (const auto &t : trees) {
        const int m = modelIndex(t);
        if (m < 0 || size_t(m) >= models.size()) VW_FAULT("placed tree of model " + std::to_string(m) + " beyond the models");
        const float h = models[size_t(m)].height * t.at.w;
        const float widening = std::hypot(t.turn.x, t.turn.y);
        p.spheres.push_back({{t.at.x, t.at.y + 0.55f * h, t.at.z}, 0.75f * h * std::max(widening, 1.0f)});
    }
    p.fade = std::max(dist.fade, 0.001f);
    return p;
}

void TreeInstances::stage(const renderer::Planes &planes, Vec3 camera, Staged &out) const {
    out.clear();
    std::vector<InstanceRecord> cards;
    for (const auto &d : draws) {
        cards.clear();
        const uint32_t firstModel = uint32_t(out.records.size());
        for (uint64_t i = d.firstTree; i < d.endTree; ++i) {
            const Sphere &s = spheres[i];
            if (!renderer::sphereVisible(planes, s.centre, s.radius)) continue;
            if (!d.impostor) {
                out.records.push_back({at[i], turn[i], {0, 0, 0, 0}});
                continue;
            }
            const float e = crossFade(length(s.centre - camera), lodDistances[i], fade);
            if (e >= 1) {
                cards.push_back({at[i], turn[i], {0, 0, 0, 0}});
            } else if (e <= 0) {
                out.records.push_back({at[i], turn[i], {0, 0, 0, 0}});
            } else {
                out.records.push_back({at[i], turn[i], {1 - e, 0, 0, 0}});
                cards.push_back({at[i], turn[i], {-(1 - e), 0, 0, 0}});
            }
        }
        const uint32_t models = uint32_t(out.records.size()) - firstModel;
        if (models)
            out.draws.push_back({d.modelFirstIndex, d.modelEndIndex - d.modelFirstIndex, d.modelBaseVertex, firstModel, models});
        if (!cards.empty()) {
            out.draws.push_back({d.cardFirstIndex, d.cardEndIndex - d.cardFirstIndex, d.cardBaseVertex,
                                 uint32_t(out.records.size()), uint32_t(cards.size())});
            out.records.insert(out.records.end(), cards.begin(), cards.end());
        }
    }
}

} // namespace vw::tree_instances
