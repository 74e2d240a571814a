#pragma once
// The least ground of a world: a surface that follows the route's elevation, dipping under the
// road. It stands where the terrain build goes, which replaces this file whole.
#include <cstdint>
#include <vector>

#include "core/base/Look.h"
#include "core/base/PageVector.h"
#include "route/Route.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain {

class Heightfield {
public:
    Heightfield(const route::Route &route, unsigned threads);
    // Ground height at a point; -3.4028235e38 outside the ground.
    float sample(float x, float z) const;
    float highest() const { return highest_; }
    Vec3 sunDir;
    bool shadowSwitch = false;

private:
    friend struct RouteGround;
    float routeFloor(float x, float z, float *distance) const;
    float gridAt(float x, float z) const;
    const route::Route &route_;
    float originX_ = 0, originZ_ = 0, cell_ = 24;
    int cols_ = 0, rows_ = 0;
    std::vector<float> grid_;
    std::vector<std::vector<uint32_t>> buckets_;
    std::vector<uint16_t> ringDistance_; // chessboard distance in cells to the nearest cell with route points
    float highest_ = 0;
};

struct RouteGround {
    PageVector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks;
    // The same ground, coarse away from the road, for the chunks the renderer draws beyond its switch
    // distance: each far chunk has the box of its near partner in `chunks` (marked `kNearDetail`), and
    // shares that partner's border vertices, so the two levels meet without cracks.
    PageVector<mesh::Vertex> farVertices;
    std::vector<mesh::Chunk> farChunks;
    float midHeight = 0;

    // With `farLevel` false the far lists stay empty.
    static RouteGround build(const route::Route &route, const Heightfield &field, const look::Look &look, bool dark,
                             uint32_t seed, unsigned threads, bool farLevel = true);
};

} // namespace vw::terrain
