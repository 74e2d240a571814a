#pragma once
// The skyline texture's contents for one sighting: n columns (one per azimuth) and 100 rows of
// four floats. Rows 0 to 2 hold, per band (R nearest), the land's top and its distance and
// altitude averaged over nine azimuths; row 3 the eye altitude, the sighting position and each
// azimuth's ceiling (no land, detail included, reaches it); rows 4 to 99 the relief raster.
// Channels of bands the sighting does not have read −1 in row 0: no land.
#include <array>
#include <cstdint>
#include <vector>

namespace vw::renderer::skyline {

constexpr uint32_t kRows = 100;
constexpr uint32_t kReliefRows = 96;

struct SightingTexels {
    // Up to four bands of n samples (sine of the elevation angle, −1 none; distance km; altitude km).
    std::vector<std::vector<std::array<float, 3>>> bands;
    // kReliefRows × n entries (distance km, altitude km, nx, nz), or anything else for none.
    std::vector<std::array<float, 4>> relief;
    std::array<float, 3> position {}; // where the camera stood, world metres
};

// n × 100 texels, texel (column i, row r) at r × n + i; empty without bands or samples.
std::vector<std::array<float, 4>> texels(const SightingTexels &sighting, float eyeAltitudeMetres);

} // namespace vw::renderer::skyline
