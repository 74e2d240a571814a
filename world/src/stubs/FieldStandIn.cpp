#include "stubs/FieldStandIn.h"

#include <cmath>
#include <cstdint>

namespace vw::stubs {

FieldStandIn::Mesh FieldStandIn::maizeTop(const route::Route &route, const Ground &ground) {
    Mesh out;
    if (route.length < 100) return out;
    constexpr float kStep = 2, kHeight = 2.4f, kNear = 7, kFar = 27;
    const float shade = 17 + 0.1f / 2.5f;
    auto at = [&](float d, float lateral) {
        const route::Sample s = route.sample(d);
        const float x = s.position.x + s.dz * lateral, z = s.position.z - s.dx * lateral;
        const float y = ground(x, z);
        return Vec3{x, y > -1e30f ? y : s.position.y, z};
    };
    auto push = [&](Vec3 p, Vec3 n, Vec4 extra) { out.vertices.push_back({p, n, {0.2f, 0.3f, 0.08f}, extra}); };
    const route::Sample s0 = route.sample(60);
    const float angle = std::atan2(s0.dz, s0.dx);
    for (float d = 40; d < 80; d += kStep) {
        // The side facing the road, then the top over the strip behind it.
        Vec3 a = at(d, kNear), b = at(d + kStep, kNear);
        const Vec3 up{0, kHeight, 0};
        const Vec3 n = normalizeOr(cross(b - a, up), {0, 0, 1});
        const Vec3 facing = dot(n, at(d, 0) - a) > 0 ? n : -n;
        const float u0 = d - 40, u1 = u0 + kStep;
        push(a, facing, {shade, 100, u0, 0}), push(b, facing, {shade, 100, u1, 0}), push(b + up, facing, {shade, 100, u1, kHeight});
        push(a, facing, {shade, 100, u0, 0}), push(b + up, facing, {shade, 100, u1, kHeight}), push(a + up, facing, {shade, 100, u0, kHeight});
        for (float l = kNear; l < kFar; l += kStep) {
            Vec3 p00 = at(d, l) + up, p10 = at(d + kStep, l) + up, p01 = at(d, l + kStep) + up, p11 = at(d + kStep, l + kStep) + up;
            const float w0 = l - kNear, w1 = w0 + kStep;
            push(p00, {0, 1, 0}, {shade, angle, u0, w0}), push(p10, {0, 1, 0}, {shade, angle, u1, w0}), push(p11, {0, 1, 0}, {shade, angle, u1, w1});
            push(p00, {0, 1, 0}, {shade, angle, u0, w0}), push(p11, {0, 1, 0}, {shade, angle, u1, w1}), push(p01, {0, 1, 0}, {shade, angle, u0, w1});
        }
    }
    out.chunks.push_back(mesh::chunkOf(out.vertices, 0, out.vertices.size()));
    return out;
}

} // namespace vw::stubs
