#pragma once
// The rider asset format "VRIG0001": a skinned rider mesh on the fixed 22-bone skeleton. Parsing
// validates the whole record and answers which built-in skeleton it was made for; that body index
// is all the world keeps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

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

// A reference rider of the format on a built-in skeleton (body 0 or 1): a capsule around each
// bone, rigid to it, kit ids by part (jersey on the torso and upper arms, bib shorts on the
// thighs, socks on the feet, skin elsewhere).
std::vector<uint8_t> referenceRider(int body);

} // namespace vw::skinning
