#pragma once
// The skyline file: the far land around a course, as one ready sighting (version 1) or as a
// terrain field of height grids and precomputed views that sightings are computed from (version
// 2). Every count is checked against its range and against the bytes present before anything is
// allocated, so a damaged file fails as "malformed skyline file" and never takes memory it lacks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vw::skyline {

struct Sample {
    float sine = -1;    // of the land's elevation angle; -1 no land
    float distance = 0; // km
    float altitude = 0; // km
};
using Band = std::vector<Sample>;

namespace field {

struct Grid {
    std::vector<float> heights; // metres, row after row
    double lat0 = 0, lon0 = 0, dlat = 0, dlon = 0;
    uint32_t columns = 0, rows = 0;
    // Bilinear height; none outside the grid and on its last row or column.
    std::optional<double> at(double lat, double lon) const;
};

struct ViewBand {
    std::vector<std::pair<float, float>> samples; // (distance km or NaN, altitude km)
};

struct View {
    double lat = 0, lon = 0;
    std::vector<std::pair<float, float>> limits; // (near, far) km
    std::vector<ViewBand> bands;
};

struct Field {
    std::vector<std::pair<float, float>> limits;
    std::vector<Grid> grids;
    std::vector<View> views;
};

struct Eye {
    double lat = 0, lon = 0, alt = 0;
};

} // namespace field

struct SkylineError {
    enum class Kind { notSkyline,
                      malformed } kind;
    std::string display() const { return kind == Kind::notSkyline ? "not a skyline file" : "malformed skyline file"; }
};

struct SkylineData {
    std::vector<Band> bands; // version 1
    uint32_t samples = 0;
    double lat = 0, lon = 0;                   // version-1 eye
    std::shared_ptr<const field::Field> field; // version 2
    float altitude = 0;                        // version-1 eye, metres

    static std::variant<SkylineData, SkylineError> fromBytes(const uint8_t *bytes, size_t length);
};

} // namespace vw::skyline
