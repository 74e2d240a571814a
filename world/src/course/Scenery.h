#pragma once
// The scenery file: a course's real surroundings, a tiled ground-height raster (tiles may be
// stored at a coarser stride and as predicted residuals), a ground-cover raster over the same
// cells, and buildings, trees, streets, field parcels, enclosures and wall colours; from version 5
// also how its ground is coloured (street mode, baked shadows) and an optional ground image. Every count
// and size read is checked against its limit and against the bytes present before anything is
// sized from it, so a damaged file fails as "malformed scenery file: <what>" and never asks for
// memory its bytes cannot fill. Every position must lie within 100 km of the raster's box and every
// street be at least 0 m wide, so no record can stretch a search over cells the file does not
// describe. The record is read-only once read; its lookups are pure.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vw::scenery {

using Point = std::array<float, 2>; // x east, z south, metres
using Points = std::vector<Point>;
using Cover = uint8_t; // ground-cover class 0..17
constexpr int16_t kNoHeight = -32768;

struct Wing {
    uint8_t kind = 0;
    bool flag = false;
    std::array<float, 7> shape {};
};

struct Building {
    uint8_t style = 0, kind = 0;
    bool flag = false;
    uint8_t variant = 0;
    std::array<uint8_t, 3> colour {};
    Point centre {};
    float heading = 0, halfLength = 0, halfWidth = 0;
    std::array<float, 3> shape {};
    Points footprint;
    std::vector<Wing> wings;
    std::optional<std::array<uint8_t, 3>> wallColour;
};

struct Tree {
    Point position {};
    float height = 0, crownRadius = 0;
    uint8_t kind = 0;
};

struct Street {
    Points points;
    float width = 0;
    bool ring = false;
    uint8_t kind = 0; // 0 village street, 1 gravel track, 2 footpath
};

struct Field {
    Points points;
    std::array<float, 4> bounds {}; // min x, min z, max x, max z
    float rowAngle = 0;
    Cover coverClass = 0;
    // Whether a scenery-local point lies inside the parcel (edges of the box included).
    bool contains(float x, float z) const;
};

struct Enclosure {
    Points points;
    float height = 0;
    uint8_t kind = 0;
};

// A named settlement from the places file, its outline in the scenery's frame.
struct Place {
    std::string name;
    Points outline;
    std::array<float, 4> bounds {}; // min x, min z, max x, max z
};

struct SceneryError {
    enum class Kind { notScenery,
                      malformed } kind = Kind::malformed;
    std::string label;
    std::string display() const {
        return kind == Kind::notScenery ? "not a scenery file" : "malformed scenery file: " + label;
    }
};

struct SceneryData {
    std::string metadata;
    double anchor[2] = {0, 0}; // latitude, longitude
    Point origin {};
    float cell = 1;
    uint32_t columns = 0, rows = 0, tile = 1;
    float base = 0, step = 1;
    std::vector<int16_t> heights;
    std::vector<Cover> cover;
    std::map<std::pair<uint32_t, uint32_t>, uint64_t> tiles; // (tile column, row) -> first slot
    std::vector<Building> buildings;
    std::vector<Tree> trees;
    std::vector<Street> streets;
    std::vector<Points> lines;
    std::vector<Field> fields;
    std::vector<Enclosure> enclosures;
    std::vector<Place> places;
    // How the ground is coloured, from version 5 on; an older file reads as streets built as
    // meshes, no baked shadows and no ground image of its own.
    uint8_t streetMode = 1; // 1: streets built as meshes; 2: painted into the ground cover; 0: neither
    uint8_t shadows = 0;    // bit 0: sun shadows and smoothed normals baked into the ground
    struct GroundImage {
        std::vector<uint8_t> rgba; // 4 bytes a texel, rows of `width` texels
        uint32_t width = 0, height = 0;
        Point origin {}; // scenery coordinates of texel (0, 0)'s corner
        float texel = 1; // metres
    };
    std::optional<GroundImage> groundImage;

    static std::variant<SceneryData, SceneryError> fromBytes(const uint8_t *bytes, size_t length);
    // Reads a places file into `places`, projected from its own anchor into this frame; on a
    // failure the places stay as they were.
    std::optional<SceneryError> readPlaces(const uint8_t *bytes, size_t length);
    // The slot of cell (column, row) in `heights` and `cover`; none outside the stored tiles.
    std::optional<uint64_t> slot(int64_t column, int64_t row) const;
};

namespace file {

// The plain-bytes parser behind fromBytes.
std::variant<SceneryData, SceneryError> parse(const uint8_t *bytes, size_t length);
// Decodes one tile's predicted samples (m × m, rows of m) in place, in wrapping 16-bit sums.
void unpredict(int16_t *samples, uint32_t m);
// Fills the cells between stored samples of the tiles whose stride is above 1.
void fillBetween(std::vector<int16_t> &heights, const std::map<std::pair<uint32_t, uint32_t>, uint64_t> &tiles,
                 const std::vector<std::pair<uint32_t, uint32_t>> &tileList, const std::vector<uint8_t> &strides,
                 uint32_t tile);

} // namespace file

// A scenery placed in the route's world frame: positions are scenery-local plus `offset`.
struct Ring {
    Point centre {};
    float radius = 0;
};

class Scenery {
public:
    // Placed by the first route point (latitude, longitude in degrees).
    Scenery(const SceneryData &data, double lat0, double lon0);
    const SceneryData &data() const { return *data_; }
    Point offset() const { return offset_; }
    // Ground height at a world position; none where any of the four cells around it has none.
    std::optional<float> ground(float x, float z) const;
    // The roundabouts of the scenery, in world coordinates.
    std::vector<Ring> rings() const;

private:
    const SceneryData *data_;
    Point offset_ {};
};

} // namespace vw::scenery
