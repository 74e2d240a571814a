#pragma once
// The far-field file: the land beyond the detailed scenery, a coarse height grid, a run-length
// ground-cover raster, simple building blocks and roads. Every count is held to its limit and
// to the bytes present before anything is sized from it; the cover is sized only once its runs
// are known to be able to fill it (255 cells at most per run pair), so a few header bytes can
// never ask for gigabytes. Read-only once read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "course/Scenery.h"

namespace vw::farfield {

struct Block {
    scenery::Point centre {};
    float heading = 0, halfLength = 0, halfWidth = 0, height = 0, top = 0;
    bool flag = false;
};

struct FarRoad {
    scenery::Points points;
    float width = 0;
};

struct FarFieldError {
    enum class Kind { notFarField, malformed } kind = Kind::malformed;
    std::string label;
    std::string display() const {
        return kind == Kind::notFarField ? "not a far-field file" : "malformed far-field file: " + label;
    }
};

struct FarFieldData {
    std::string metadata;
    double anchor[2] = {0, 0};
    scenery::Point origin {};
    float cell = 1;
    uint32_t columns = 0, rows = 0;
    std::vector<float> heights;
    uint32_t coverSplit = 1;
    std::vector<scenery::Cover> cover;
    std::vector<Block> blocks;
    std::vector<FarRoad> roads;

    static std::variant<FarFieldData, FarFieldError> fromBytes(const uint8_t *bytes, size_t length);
};

namespace file {
std::variant<FarFieldData, FarFieldError> parse(const uint8_t *bytes, size_t length);
}

// The far field placed in the route's world frame.
class FarField {
public:
    FarField() = default;
    FarField(const FarFieldData &data, double lat0, double lon0);
    const FarFieldData &data() const { return *data_; }
    scenery::Point offset() const { return offset_; }
    // Height at a world position; outside the grid, the nearest edge's.
    float ground(float x, float z) const;

private:
    const FarFieldData *data_ = nullptr;
    scenery::Point offset_ {};
};

} // namespace vw::farfield
