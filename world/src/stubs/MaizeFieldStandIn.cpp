#include "stubs/MaizeFieldStandIn.h"

#include <cmath>
#include <cstdint>

#include "core/base/UnitHash.h"

namespace vw::stubs {

namespace {

constexpr float kFoot = -0.05f, kTop = 3.35f;

struct Builder {
    MaizeCardMesh mesh;
    // A vertical card from foot a to foot b, its texture codes ca at a and cb at b.
    void card(Vec3 a, Vec3 b, float codeA, float codeB, Vec3 normal, float shade, float tone) {
        const uint32_t base = uint32_t(mesh.vertices.size());
        const Vec3 colour{tone, tone, tone};
        for (auto [p, code] : {std::pair{a, codeA}, std::pair{b, codeB}})
            for (float h : {kFoot, kTop})
                mesh.vertices.push_back({{p.x, p.y + h, p.z}, normal, colour, {16, shade, code, h}});
        for (uint32_t k : {0u, 2u, 3u, 0u, 3u, 1u}) mesh.indices.push_back(base + k);
    }
};

} // namespace

MaizeCardMesh MaizeFieldStandIn::cards(const route::Route &route, const Ground &ground) {
    Builder out;
    if (route.length < 100) return out.mesh;
    constexpr float kStart = 40, kEnd = 80, kStep = 2;
    auto at = [&](float d, float lateral) {
        const route::Sample s = route.sample(d);
        const float x = s.position.x + s.dz * lateral, z = s.position.z - s.dx * lateral;
        const float y = ground(x, z);
        return Vec3{x, y > -1e30f ? y : s.position.y, z};
    };
    auto towardRoad = [&](float d) {
        const route::Sample s = route.sample(d);
        return normalizeOr(Vec3{-s.dz, 0, s.dx}, {0, 0, 1});
    };
    // Rows start at their own place in the painted row, so the plants of neighbours never line up.
    float offset[3];
    for (int r = 0; r < 3; ++r) offset[r] = 5 * unitHash(uint32_t(91 + r));
    // Segment by segment, so that each run of triangles stays in one place for culling.
    uint32_t plant = 0;
    float nextPlant = kStart + 0.3f;
    for (float d = kStart; d < kEnd; d += kStep) {
        const Vec3 n = towardRoad(d + kStep / 2);
        for (int r = 0; r < 3; ++r) {
            const float along = d - kStart;
            out.card(at(d, kRows[r]), at(d + kStep, kRows[r]), 1000 + offset[r] + along, 1000 + offset[r] + along + kStep, n,
                     0.1f + 0.18f * float(r), 0.95f + 0.08f * unitHash(uint32_t(r * 131 + int(d))));
        }
        // Single plants along the front, about a metre apart.
        for (; nextPlant < d + kStep && nextPlant + kPlantWidth < kEnd; ++plant) {
            const float tile = std::floor(4 * unitHash(plant * 3 + 1));
            const float c = nextPlant + kPlantWidth / 2;
            const float lateral = kFront + 0.2f * (unitHash(plant * 3 + 2) - 0.5f);
            out.card(at(c - kPlantWidth / 2, lateral), at(c + kPlantWidth / 2, lateral), 2000 + tile, 2001 + tile, towardRoad(c),
                     0.05f, 0.95f + 0.1f * unitHash(plant * 3 + 3));
            nextPlant += 0.8f + 0.5f * unitHash(plant * 3 + 4);
        }
    }
    // Across both ends, facing along the road.
    for (float d : {kStart, kEnd}) {
        const route::Sample s = route.sample(d);
        const Vec3 n = normalizeOr(Vec3{s.dx, 0, s.dz} * (d == kStart ? -1.0f : 1.0f), {1, 0, 0});
        for (int r = 0; r < 3; ++r, ++plant) {
            const float tile = std::floor(4 * unitHash(plant * 3 + 1));
            out.card(at(d, kRows[r] - kPlantWidth / 2), at(d, kRows[r] + kPlantWidth / 2), 2000 + tile, 2001 + tile, n, 0.15f,
                     0.97f);
        }
    }
    return out.mesh;
}

} // namespace vw::stubs
