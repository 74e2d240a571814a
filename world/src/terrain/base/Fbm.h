#pragma once
// The value noise of `mesh::fbm` for many points that lie close together: each octave keeps the
// lattice values of the last cell it met, since the next point mostly lies in the same one. The
// very value `fbm` gives; one per thread, as sampling fills its cache.
#include <cstdint>

namespace vw::mesh {

class Fbm {
public:
    // Noise of 2, 3 or 4 octaves (any other count takes all four) under `seed`.
    Fbm(uint32_t octaves, uint32_t seed);
    float operator()(float x, float z);

    // The lattice values of one octave's last cell.
    struct Cell {
        int32_t ix = 0, iz = 0;
        bool known = false;
        float a = 0, b = 0, c = 0, d = 0;
    };
    // One octave at (u, v) under `seed`, through `cell`.
    static float octave(Cell &cell, uint32_t seed, float u, float v);

private:
    uint32_t count_, seed_;
    Cell cells_[4];
};

} // namespace vw::mesh
