#pragma once
// The skyline seen from one eye, computed from a skyline field: rays marched over the height grids
// for each azimuth, the field's precomputed views merged in, small dips closed; with the relief
// raster (where the line of sight first meets the land in each of 96 elevation rows, and how that
// land leans).
#include <array>
#include <optional>
#include <vector>

#include "course/Skyline.h"

namespace vw::skyline {

// The land left out: inside the box, or nearer than the minimum distance.
struct Cut {
    bool hasBox = false;
    double minLat = 0, minLon = 0, maxLat = 0, maxLon = 0;
    float minimum = 0; // metres
    bool contains(double lat, double lon) const {
        return hasBox && lat >= minLat && lat <= maxLat && lon >= minLon && lon <= maxLon;
    }
};

constexpr int kReliefRows = 96;

struct Sighting {
    std::vector<Band> bands;
    std::vector<std::array<float, 4>> relief; // kReliefRows × samples, row after row
};

namespace field {

void march(const Field &f, uint32_t samples, const Eye &eye, const Cut &cut, uint32_t first, uint32_t last,
           std::vector<Band> &bands, std::vector<std::array<float, 4>> &relief);
void finish(const Field &f, uint32_t samples, const Eye &eye, const Cut &cut, std::vector<Band> &bands);
Sighting sight(const Field &f, uint32_t samples, const Eye &eye, const Cut &cut);

} // namespace field
} // namespace vw::skyline

namespace vw::skyline {

// The bands to show and the eye altitude (metres) that goes with them: for a field, the sighting
// from the eye (or empty bands without one); for fixed bands, the stored ones with the land the
// cut covers taken out.
std::pair<Sighting, float> bandsAt(const SkylineData &data, const std::optional<field::Eye> &eye, const Cut &cut);

} // namespace vw::skyline
