/*
 * Turns 16-byte BC7 blocks back into RGBA8 texels. decodeImage() walks the blocks and hands each
 * to decodeBlock(), which reads the fields in stored order through one BitReader, brings both
 * endpoints to 8 bits and blends them per texel. Modes 4, 5 and 6 end in the same final loop, so
 * each branch must leave endpoints, two index sets and their widths behind.
 */
#include "textures/Bc7Decoder.h"

#include <algorithm>
#include <utility>

#include "textures/Bc7Format.h"

namespace vw::texcomp {

using namespace bc7;

int Bc7Decoder::mode(const uint8_t block[16]) {
    // The lowest set bit of byte 0 names the mode: 0x60 has bits 5 and 6 set and is mode 5.
    for (int m = 0; m < 8; ++m)
        if ((block[0] >> m) & 1u) return m;
    return 8;
}

namespace {

// Reads the 16 indices of one index set; texel 0 (the anchor) stores one bit less.
void readIndices(BitReader &r, int bits, uint8_t *idx) {
    for (int i = 0; i < 16; ++i) idx[i] = uint8_t(r.get(i == 0 ? bits - 1 : bits));
}

} // namespace

bool Bc7Decoder::decodeBlock(const uint8_t block[16], uint8_t texels[64]) {
    const int m = mode(block);
    if (m == 8) {
        std::fill(texels, texels + 64, uint8_t(0));
        return true;
    }
    if (m != 4 && m != 5 && m != 6) return false;
    BitReader r(block);
    r.get(m + 1);
    int e[2][4];
    uint8_t colourIdx[16], alphaIdx[16];
    int colourBits, alphaBits;
    int rotation = 0;
    if (m == 6) {
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 2; ++k) e[k][c] = int(r.get(7));
        int p0 = int(r.get(1)), p1 = int(r.get(1));
        for (int c = 0; c < 4; ++c) {
            // The p-bit becomes the eighth and lowest bit, so no widening is needed: 100 with
            // p-bit 1 is 201.
            e[0][c] = (e[0][c] << 1) | p0;
            e[1][c] = (e[1][c] << 1) | p1;
        }
        readIndices(r, 4, colourIdx);
        std::copy(colourIdx, colourIdx + 16, alphaIdx);
        colourBits = alphaBits = 4;
    } else {
        rotation = int(r.get(2));
        int isb = m == 4 ? int(r.get(1)) : 0;
        const int cb = m == 4 ? 5 : 7, ab = m == 4 ? 6 : 8;
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 2; ++k) e[k][c] = expand(int(r.get(cb)), cb);
        for (int k = 0; k < 2; ++k) e[k][3] = expand(int(r.get(ab)), ab);
        if (m == 5) {
            readIndices(r, 2, colourIdx);
            readIndices(r, 2, alphaIdx);
            colourBits = alphaBits = 2;
        } else {
            uint8_t two[16], three[16];
            // The 2-bit set is stored first whatever isb says; isb only decides which set drives
            // colour and which alpha.
            readIndices(r, 2, two);
            readIndices(r, 3, three);
            std::copy(isb ? three : two, (isb ? three : two) + 16, colourIdx);
            std::copy(isb ? two : three, (isb ? two : three) + 16, alphaIdx);
            colourBits = isb ? 3 : 2;
            alphaBits = isb ? 2 : 3;
        }
    }
    const uint8_t *wc = weights(colourBits), *wa = weights(alphaBits);
    for (int i = 0; i < 16; ++i) {
        uint8_t *t = texels + 4 * i;
        for (int c = 0; c < 3; ++c) t[c] = uint8_t(interpolate(e[0][c], e[1][c], wc[colourIdx[i]]));
        t[3] = uint8_t(interpolate(e[0][3], e[1][3], wa[alphaIdx[i]]));
        // Undone last, since the swapped channel was interpolated with alpha's endpoints and
        // indices; rotation 1 exchanges red and alpha.
        if (rotation) std::swap(t[rotation - 1], t[3]);
    }
    return true;
}

bool Bc7Decoder::decodeImage(const uint8_t *blocks, uint32_t width, uint32_t height, std::vector<uint8_t> &rgba) {
    const uint32_t bx = (width + 3) / 4, by = (height + 3) / 4;
    rgba.assign(size_t(width) * height * 4, 0);
    uint8_t texels[64];
    for (uint32_t y = 0; y < by; ++y)
        for (uint32_t x = 0; x < bx; ++x) {
            // A refused block ends the decode, with the earlier blocks already in rgba and zeros
            // for the rest.
            if (!decodeBlock(blocks + (size_t(y) * bx + x) * 16, texels)) return false;
            for (uint32_t j = 0; j < 4; ++j)
                for (uint32_t i = 0; i < 4; ++i) {
                    uint32_t px = x * 4 + i, py = y * 4 + j;
                    // Drops texels past the image's edge: 5 × 5 texels come from 2 × 2 blocks,
                    // which hold 8 × 8.
                    if (px < width && py < height)
                        std::copy(texels + (j * 4 + i) * 4, texels + (j * 4 + i) * 4 + 4,
                                  rgba.data() + (size_t(py) * width + px) * 4);
                }
        }
    return true;
}

} // namespace vw::texcomp
