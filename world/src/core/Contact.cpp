/*
 * Collects the road triangles near the route into a 4 m ground grid, then rests the bike on them.
 * A pose starts in bikeFrame, which follows the route and knows nothing of the mesh; settle then
 * looks up the ground under both wheels and lifts and pitches that pose. The grid is read-only
 * after build, so what carries over between frames is the caller's memory of the last correction.
 */
#include "core/Contact.h"

#include <cmath>
#include <unordered_set>

namespace vw {

// Quaternion rotation written out, with w and u as its scalar and vector parts. The axis must have
// unit length, otherwise v is scaled as well as turned.
Vec3 rotateAbout(Vec3 v, Vec3 axis, float angle) {
    float w = std::cos(angle / 2), s = std::sin(angle / 2);
    Vec3 u = axis * s;
    return v * (w * w - dot(u, u)) + u * (2 * dot(u, v)) + cross(u, v) * (2 * w);
}

// Heading turns about the road's up vector first, then lean rolls about the forward vector that
// results, so leaning leaves the direction of travel unchanged. Positive heading and lean both go
// to the right, the side positive lateral lies on.
BikeFrame bikeFrame(const route::Route &route, const Cornering &motion, float distance) {
    auto s = route.sample(distance);
    float g = s.grade;
    Vec3 f0 = normalizeOr({s.dx, g, s.dz}, {s.dx, 0, s.dz});
    Vec3 u0 = normalizeOr({-s.dx * g, s.dx * s.dx + s.dz * s.dz, -s.dz * g}, {0, 1, 0});
    Vec3 side0 {s.dz, 0, -s.dx};
    Vec3 f1 = rotateAbout(f0, u0, -motion.heading);
    Vec3 side1 = rotateAbout(side0, u0, -motion.heading);
    Vec3 side2 = rotateAbout(side1, f1, motion.lean);
    Vec3 up2 = rotateAbout(u0, f1, motion.lean);
    auto p = cornering::path::point(route, distance, motion.lateral);
    return {{p.first, s.position.y + 0.25f, p.second}, side2, up2, f1};
}

namespace {

// Rounds down rather than toward zero, so -1 m falls in cell -1 and the cells beside zero keep the
// same 4 m size.
int32_t cellOf(float v) { return int32_t(std::floor(v * 0.25f)); }

} // namespace

Contact Contact::build(const route::Route &route, const PageVector<mesh::Vertex> &terrain,
                       const PageVector<mesh::Vertex> &road) {
    Contact c;
    std::unordered_set<uint64_t> nearCells, bendCells;
    auto addBlock = [](std::unordered_set<uint64_t> &set, float x, float z) {
        int32_t cx = cellOf(x), cz = cellOf(z);
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) set.insert(key(cx + i, cz + j));
    };
    for (size_t i = 0; i < route.points.size(); ++i) {
        const auto &p = route.points[i];
        addBlock(nearCells, p.x, p.z);
        auto a = route.sample(route.distances[i] - 3), b = route.sample(route.distances[i] + 3);
        float d = std::clamp(a.dx * b.dx + a.dz * b.dz, -1.0f, 1.0f);
        // Directions 3 m before and after the point are compared: more than 0.4 rad over those 6
        // m, a radius below about 15 m, marks a bend.
        if (std::acos(d) / 6 > 0.06666667f) addBlock(bendCells, p.x, p.z);
    }
    auto scan = [&](const PageVector<mesh::Vertex> &mesh, const std::unordered_set<uint64_t> &cells) {
        for (size_t t = 0; t + 2 < mesh.size(); t += 3) {
            const Vec3 &a = mesh[t].position, &b = mesh[t + 1].position, &d = mesh[t + 2].position;
            Vec3 n = cross(b - a, d - a);
            float l = length(n);
            // The negated test also rejects a NaN length. The absolute value lets either winding
            // through.
            if (!(l > 0) || !std::isfinite(l) || std::fabs(n.y / l) <= 0.7f) continue;
            if (mesh[t].extra.x != 2.0f || mesh[t + 1].extra.x != 2.0f || mesh[t + 2].extra.x != 2.0f) continue;
            bool inside = false;
            for (const Vec3 *v : {&a, &b, &d}) inside = inside || cells.count(key(cellOf(v->x), cellOf(v->z)));
            if (!inside) continue;
            uint32_t index = uint32_t(c.faces_.size());
            c.faces_.push_back({{a, b, d}});
            float x0 = std::min({a.x, b.x, d.x}), x1 = std::max({a.x, b.x, d.x});
            float z0 = std::min({a.z, b.z, d.z}), z1 = std::max({a.z, b.z, d.z});
            // Entering the face in every cell its bounding box touches lets settle find it by
            // looking in the wheel's cell alone.
            for (int32_t cx = cellOf(x0); cx <= cellOf(x1); ++cx)
                for (int32_t cz = cellOf(z0); cz <= cellOf(z1); ++cz) c.grid_[key(cx, cz)].push_back(index);
        }
    };
    scan(terrain, nearCells);
    scan(road, bendCells);
    return c;
}

// Without faces the pose returns unchanged and the memory is not touched.
Settled Contact::settle(GuardedMemory &mem, Vec3 origin, Vec3 side, Vec3 up, Vec3 forward, float dt) const {
    if (faces_.empty()) return {origin, up, forward};
    auto fresh = [&](Vec3 p) {
        auto it = grid_.find(key(cellOf(p.x), cellOf(p.z)));
        float best = -3.4e38f;
        bool found = false;
        if (it != grid_.end())
            for (uint32_t fi : it->second) {
                const Face &f = faces_[fi];
                Vec3 a = f.v[0];
                float e1x = f.v[1].x - a.x, e1z = f.v[1].z - a.z, e2x = f.v[2].x - a.x, e2z = f.v[2].z - a.z;
                float det = e1x * e2z - e1z * e2x;
                if (std::fabs(det) < 1e-6f) continue;
                float u = ((p.x - a.x) * e2z - (p.z - a.z) * e2x) / det;
                float v = ((p.z - a.z) * e1x - (p.x - a.x) * e1z) / det;
                // The small tolerance keeps a wheel on a shared edge from slipping between two
                // triangles.
                if (u < -1e-4f || v < -1e-4f || u + v > 1.0001f) continue;
                float h = a.y + u * (f.v[1].y - a.y) + v * (f.v[2].y - a.y);
                if (std::fabs(h - p.y) < 0.3f && h > best) {
                    best = h;
                    found = true;
                }
            }
        return found ? best - p.y : 0.0f;
    };
    Vec3 front = origin + forward * 0.574f, rear = origin - forward * 0.402f;
    float ff = fresh(front), fr = fresh(rear);
    float cf, cr;
    {
        // Held over both the read and the write, so calls sharing a memory each see a complete
        // record.
        std::lock_guard g(mem.lock);
        ContactMemory &m = mem.memory;
        if (m.valid && length(origin - m.origin) < 1) {
            float k = 1 - std::exp(-25 * std::max(dt, 0.0f));
            // After a drop from 0.1 to 0, a 1/60 s frame eases to about 0.066, which the window
            // cuts to 0.018.
            cf = std::clamp(m.front + k * (ff - m.front), ff - 0.004f, ff + 0.018f);
            cr = std::clamp(m.rear + k * (fr - m.rear), fr - 0.004f, fr + 0.018f);
        } else {
            cf = ff;
            cr = fr;
        }
        m = {true, origin, cf, cr};
    }
    // The origin lies 0.402 m ahead of the rear wheel on a 0.976 m base, so it gets that share of
    // the height difference.
    float lift = cr + (cf - cr) * 0.402f / 0.976f;
    // A negative angle about side raises the nose. Dividing by up.y makes up for the tilted axis
    // of a leaning bike.
    float pitch = -std::atan((cf - cr) / 0.976f) / std::max(up.y, 0.5f);
    if (lift == 0 && pitch == 0) return {origin, up, forward};
    return {origin + Vec3 {0, lift, 0}, rotateAbout(up, side, pitch), rotateAbout(forward, side, pitch)};
}

} // namespace vw
