#pragma once
// What the BC7 encoder and decoder share of the format: interpolation weights, endpoint
// expansion and the 128-bit block's bit order (least significant bit of byte 0 first).
#include <cstdint>

namespace vw::texcomp::bc7 {

inline constexpr uint8_t kWeights2[4] = {0, 21, 43, 64};
inline constexpr uint8_t kWeights3[8] = {0, 9, 18, 27, 37, 46, 55, 64};
inline constexpr uint8_t kWeights4[16] = {0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64};

inline const uint8_t *weights(int indexBits) {
    return indexBits == 2 ? kWeights2 : indexBits == 3 ? kWeights3 : kWeights4;
}

// An n-bit endpoint value (p-bit included) widened to 8 bits by repeating its top bits.
inline int expand(int v, int bits) { return bits >= 8 ? v : (v << (8 - bits)) | (v >> (2 * bits - 8)); }

inline int interpolate(int e0, int e1, int weight) { return ((64 - weight) * e0 + weight * e1 + 32) >> 6; }

class BitWriter {
public:
    explicit BitWriter(uint8_t *block) : block_(block) {
        for (int i = 0; i < 16; ++i) block_[i] = 0;
    }
    void put(uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i, ++pos_)
            if ((value >> i) & 1u) block_[pos_ >> 3] |= uint8_t(1u << (pos_ & 7));
    }
    int position() const { return pos_; }

private:
    uint8_t *block_;
    int pos_ = 0;
};

class BitReader {
public:
    explicit BitReader(const uint8_t *block) : block_(block) {}
    uint32_t get(int bits) {
        uint32_t v = 0;
        for (int i = 0; i < bits; ++i, ++pos_) v |= uint32_t((block_[pos_ >> 3] >> (pos_ & 7)) & 1u) << i;
        return v;
    }
    int position() const { return pos_; }

private:
    const uint8_t *block_;
    int pos_ = 0;
};

} // namespace vw::texcomp::bc7
