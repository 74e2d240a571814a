#pragma once
// Reads PNG bytes through libpng with the image's size checked against limits before any pixel
// memory is taken. 8-bit grey, grey with alpha, RGB and RGBA come back as stored (16-bit samples
// are cut to 8, grey below 8 bits widened); palette images are refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vw::texcomp {

enum class PngColour : uint8_t { Grey = 1, GreyAlpha = 2, Rgb = 3, Rgba = 4 };

struct PngImage {
    uint32_t width = 0, height = 0;
    PngColour colour = PngColour::Rgba;
    std::vector<uint8_t> pixels; // rows top to bottom, channels as the colour says
    uint32_t channels() const { return uint32_t(colour); }
};

struct PngLimits {
    uint32_t maxSide = 16384;
    uint64_t maxBytes = 64ull << 20; // decoded pixel bytes
};

struct PngError {
    enum class Kind : uint8_t { NotPng, TooLarge, UnsupportedColour, Damaged };
    Kind kind;
    std::string text;
};

class PngDecoder {
public:
    static std::variant<PngImage, PngError> read(const uint8_t *data, size_t size, const PngLimits &limits = {});
};

} // namespace vw::texcomp
