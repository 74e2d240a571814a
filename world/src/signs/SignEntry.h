#pragma once
// One plate of a village sign post: what it says and whether it greets or sees off.
#include <cstdint>
#include <string>

namespace vw::terrain::village_signs {

// The plate of the place being entered, of the place being left (struck through), or a
// give-way sign (made by the roadside furnishing only, never by the village sign plan).
enum class SignKind : uint8_t { placeName = 0, endOfPlace = 1, giveWay = 2 };

struct SignEntry {
    SignKind kind = SignKind::placeName;
    std::string text;
    bool operator==(const SignEntry &) const = default;
};

} // namespace vw::terrain::village_signs
