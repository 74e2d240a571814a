#pragma once
// A BC7 block compressor written from the format's definition. It encodes the single-subset modes
// 4, 5 and 6, which is all its fastest alpha preset enables: principal-axis endpoints, refined by
// least squares, every candidate judged by its decoded squared error over the four channels.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vw::texcomp {

struct Bc7Settings {
    // Least-squares refinement rounds after the first fit, per mode 0 to 7.
    std::array<uint8_t, 8> refineIterations {2, 1, 2, 1, 1, 1, 2, 2};
    bool mode4 = true, mode5 = true, mode6 = true;
    // Modes 4 and 5 try every channel from this one to 3 as the separately indexed one; 3 alone
    // (alpha) means no rotation is tried.
    uint8_t rotationFirstChannel = 3;
    uint8_t rotationRefineIterations = 1;
    // The fastest preset for textures with alpha.
    static Bc7Settings fastestAlpha() { return {}; }
};

class Bc7Encoder {
public:
    explicit Bc7Encoder(const Bc7Settings &settings = Bc7Settings::fastestAlpha()) : settings_(settings) {}

    // One block from 16 RGBA8 texels, row by row.
    void encodeBlock(const uint8_t texels[64], uint8_t block[16]) const;
    // Block rows [firstRow, firstRow + rows) of an RGBA8 image whose sides are multiples of 4,
    // written to `out` at their place in the whole image's block array.
    void encodeRows(const uint8_t *rgba, uint32_t width, uint32_t firstRow, uint32_t rows, uint8_t *out) const;

private:
    Bc7Settings settings_;
};

} // namespace vw::texcomp
