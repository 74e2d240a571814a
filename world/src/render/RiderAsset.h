#pragma once
// The rider asset format "VRIG0001": a skinned rider mesh on the fixed 22-bone skeleton. Parsing
// validates the whole record and answers which built-in skeleton it was made for; that body index
// is all the world keeps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace vw::skinning {

struct RiderAssetError {
    const char *text;
    std::string display() const { return text; }
};

struct RiderAsset {
    uint8_t body = 0;
    static std::variant<RiderAsset, RiderAssetError> parse(const uint8_t *bytes, size_t length);
};

// The 22 × 6 floats of a built-in skeleton's rig block (body 0 or 1).
const float *rigBlock(int body);

} // namespace vw::skinning
