/*
 * Declares the pose, the ground lookup and the smoothing state that pass between bikeFrame and
 * Contact::settle.
 */
#pragma once
// Bike pose along the route and its settling onto the built road triangles.
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/Cornering.h"
#include "core/base/Math.h"
#include "core/base/PageVector.h"
#include "terrain/base/Mesh.h"

namespace vw {

// Unit axes with side cross up equal to forward, which makes side point to the rider's left.
struct BikeFrame {
    Vec3 origin, side, up, forward;
};

BikeFrame bikeFrame(const route::Route &route, const Cornering &motion, float distance);

// Front and rear hold height corrections in metres, not ground heights. While valid is false, the
// next settle takes its fresh values unsmoothed.
struct ContactMemory {
    bool valid = false;
    Vec3 origin;
    float front = 0, rear = 0;
};

struct GuardedMemory {
    std::mutex lock;
    ContactMemory memory;
};

struct Settled {
    Vec3 origin, up, forward;
};

class Contact {
public:
    static Contact build(const route::Route &route, const PageVector<mesh::Vertex> &terrain,
                         const PageVector<mesh::Vertex> &road);
    Settled settle(GuardedMemory &memory, Vec3 origin, Vec3 side, Vec3 up, Vec3 forward, float dt) const;
    size_t faceCount() const { return faces_.size(); }

private:
    struct Face {
        Vec3 v[3];
    };
    struct CellHash {
        size_t operator()(uint64_t k) const { return size_t(k * 0x9E3779B97F4A7C15ull); }
    };
    // Casting through uint32_t stops a negative cz from sign-extending over the cx half: cz = -1
    // fills the low 32 bits only.
    static uint64_t key(int32_t cx, int32_t cz) { return (uint64_t(uint32_t(cx)) << 32) | uint32_t(cz); }
    std::vector<Face> faces_;
    std::unordered_map<uint64_t, std::vector<uint32_t>, CellHash> grid_;
};

// Rotates v about the unit axis by angle (right-hand rule).
Vec3 rotateAbout(Vec3 v, Vec3 axis, float angle);

} // namespace vw
