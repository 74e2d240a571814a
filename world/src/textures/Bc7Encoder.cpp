/*
 * Tries several encodings of each 4 × 4 block and keeps the one with the smallest squared error.
 * encodeRows() cuts the image into blocks; encodeBlock() passes one Candidate through tryMode6()
 * and trySeparateAlpha(), which overwrite it only with a strictly better result. Both get
 * endpoints and indices from fitSet(), which scores with the same integer interpolation the
 * decoder uses, then write the fields in the order Bc7Decoder reads them. The lookup tables are
 * built once, on first use, and only read afterwards.
 */
#include "textures/Bc7Encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "textures/Bc7Format.h"

namespace vw::texcomp {

using namespace bc7;

namespace {

// Nearest stored value for every 8-bit target, for one endpoint precision (p-bit apart).
struct QuantTable {
    uint8_t code[256];
    uint8_t value[256];
};

// Tries every code for every target; a pbit of −1 means none. On a tie the lower code stays: at 7
// bits with p-bit 1, target 100 lies between 99 and 101 and gets code 49, value 99.
QuantTable makeTable(int bits, int pbit) {
    QuantTable t {};
    const bool withP = pbit >= 0;
    for (int target = 0; target < 256; ++target) {
        int bestErr = 1 << 30;
        for (int q = 0; q < (1 << bits); ++q) {
            int v = withP ? expand((q << 1) | pbit, bits + 1) : expand(q, bits);
            int err = std::abs(v - target);
            if (err < bestErr) {
                bestErr = err;
                t.code[target] = uint8_t(q);
                t.value[target] = uint8_t(v);
            }
        }
    }
    return t;
}

struct Tables {
    QuantTable plain5 = makeTable(5, -1), plain6 = makeTable(6, -1), plain7 = makeTable(7, -1),
               plain8 = makeTable(8, -1), p7[2] = {makeTable(7, 0), makeTable(7, 1)};
};

const Tables &tables() {
    static const Tables t;
    return t;
}

// How one set of channels stores its endpoints.
struct Precision {
    int bits;
    bool pbit;
};

const QuantTable &plain(int bits) {
    const Tables &t = tables();
    return bits == 5 ? t.plain5 : bits == 6 ? t.plain6
                              : bits == 7   ? t.plain7
                                            : t.plain8;
}

// The endpoints and indices of one channel set (colour, alpha or all four together).
struct SetFit {
    int code[2][4] = {};  // stored endpoint codes, p-bit apart
    int value[2][4] = {}; // the endpoints as the decoder widens them
    int pbit[2] = {0, 0};
    uint8_t idx[16] = {};
    int64_t error = INT64_MAX;
};

int toByte(float v) { return int(std::clamp(v, 0.0f, 255.0f) + 0.5f); }
// The cast truncates towards zero, so the half is added away from it: −1.5 becomes −2.
int roundToInt(float v) { return int(v + (v >= 0 ? 0.5f : -0.5f)); }

// Without a p-bit each channel is looked up on its own and `pbit` is left alone, which keeps
// SetFit's 0. Entries from `channels` on are not written.
void quantise(const float e[4], int channels, Precision p, int code[4], int value[4], int &pbit) {
    if (!p.pbit) {
        const QuantTable &t = plain(p.bits);
        for (int c = 0; c < channels; ++c) {
            int b = toByte(e[c]);
            code[c] = t.code[b];
            value[c] = t.value[b];
        }
        return;
    }
    // One p-bit shared by the endpoint's channels: keep the one that lands closer.
    int64_t best = INT64_MAX;
    for (int pb = 0; pb < 2; ++pb) {
        const QuantTable &t = tables().p7[pb];
        int64_t err = 0;
        int cd[4], vl[4];
        for (int c = 0; c < channels; ++c) {
            int b = toByte(e[c]);
            cd[c] = t.code[b];
            vl[c] = t.value[b];
            float d = float(vl[c]) - e[c];
            // The factor 16 keeps fractions that the integer cast would drop: a miss of 0.5 counts
            // as 4 instead of 0.
            err += int64_t(d * d * 16);
        }
        if (err < best) {
            best = err;
            pbit = pb;
            std::copy(cd, cd + channels, code);
            std::copy(vl, vl + channels, value);
        }
    }
}

// Fits N channels of the block (the first N of `x`) with `indexBits`-bit indices: endpoints on the
// principal axis, then `iterations` rounds of least squares on the chosen indices; the best decoded
// result wins.
template <int N>
SetFit fitSet(const int (&x)[16][N], int indexBits, Precision precision, int iterations) {
    constexpr int n = N;
    float mean[4] = {0, 0, 0, 0};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < n; ++c) mean[c] += float(x[i][c]);
    for (int c = 0; c < n; ++c) mean[c] /= 16;
    float axis[4] = {0, 0, 0, 0};
    if (n == 1) {
        axis[0] = 1;
    } else {
        float cov[4][4] = {};
        for (int i = 0; i < 16; ++i)
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) cov[a][b] += (float(x[i][a]) - mean[a]) * (float(x[i][b]) - mean[b]);
        float v[4] = {1, 1, 1, 1};
        // Power iteration: repeated multiplication by the covariance turns v towards the direction
        // of greatest spread, and dividing by the largest component keeps it in range. A flat
        // block has zero covariance and leaves at once; its projections are all 0, so both
        // endpoints start at the mean.
        for (int it = 0; it < 8; ++it) {
            float w[4] = {0, 0, 0, 0};
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) w[a] += cov[a][b] * v[b];
            float len = 0;
            for (int a = 0; a < n; ++a) len = std::max(len, std::fabs(w[a]));
            if (len < 1e-6f) break;
            for (int a = 0; a < n; ++a) v[a] = w[a] / len;
        }
        float len = 0;
        for (int a = 0; a < n; ++a) len += v[a] * v[a];
        len = std::sqrt(len);
        for (int a = 0; a < n; ++a) axis[a] = len > 0 ? v[a] / len : 0;
    }
    float tmin = 0, tmax = 0;
    for (int i = 0; i < 16; ++i) {
        float t = 0;
        for (int c = 0; c < n; ++c) t += (float(x[i][c]) - mean[c]) * axis[c];
        tmin = std::min(tmin, t);
        tmax = std::max(tmax, t);
    }
    float e0[4], e1[4];
    for (int c = 0; c < n; ++c) {
        e0[c] = mean[c] + tmin * axis[c];
        e1[c] = mean[c] + tmax * axis[c];
    }

    const uint8_t *w = weights(indexBits);
    const int levels = 1 << indexBits;
    SetFit best;
    // Round 0 scores the axis fit, so `iterations` = 1 gives at most two fits.
    for (int round = 0;; ++round) {
        SetFit f;
        quantise(e0, n, precision, f.code[0], f.value[0], f.pbit[0]);
        quantise(e1, n, precision, f.code[1], f.value[1], f.pbit[1]);
        int palette[16][4];
        for (int k = 0; k < levels; ++k)
            for (int c = 0; c < n; ++c) palette[k][c] = interpolate(f.value[0][c], f.value[1][c], w[k]);
        // The nearest palette entry lies next to the texel's projection onto the endpoints' line
        // (the entries sit on it but for rounding), so only its two neighbours are checked too.
        int dir[4] = {0, 0, 0, 0}, len2 = 0;
        for (int c = 0; c < n; ++c) {
            dir[c] = f.value[1][c] - f.value[0][c];
            len2 += dir[c] * dir[c];
        }
        f.error = 0;
        for (int i = 0; i < 16; ++i) {
            int centre = 0;
            if (len2 > 0) {
                int dot = 0;
                for (int c = 0; c < n; ++c) dot += (x[i][c] - f.value[0][c]) * dir[c];
                // The projection scaled to index steps. With one channel, endpoints 0 and 100 and
                // 2-bit indices, texel 60 gives 6000 · 3 / 10000 = 1.8, so centre 2; of the
                // entries 33, 67 and 100 the nearest is 67, index 2.
                centre = std::clamp(roundToInt(float(dot) * float(levels - 1) / float(len2)), 0, levels - 1);
            }
            int bestK = 0, bestErr = 1 << 30;
            for (int k = std::max(0, centre - 1); k <= std::min(levels - 1, centre + 1); ++k) {
                int err = 0;
                for (int c = 0; c < n; ++c) {
                    int d = x[i][c] - palette[k][c];
                    err += d * d;
                }
                if (err < bestErr) {
                    bestErr = err;
                    bestK = k;
                }
            }
            f.idx[i] = uint8_t(bestK);
            f.error += bestErr;
        }
        // Rounding the refined endpoints can make a round worse than the one before, so the best
        // is kept apart from the current fit.
        if (f.error < best.error) best = f;
        if (round >= iterations || best.error == 0) break;
        // Least squares for both endpoints given the indices.
        float a = 0, b = 0, cc = 0, r0[4] = {0, 0, 0, 0}, r1[4] = {0, 0, 0, 0};
        // Each texel is modelled as s · e0 + t · e1; the sums form a 2 × 2 system shared by all
        // channels, with a right-hand side per channel.
        for (int i = 0; i < 16; ++i) {
            float t = float(w[f.idx[i]]) / 64.0f, s = 1 - t;
            a += s * s;
            b += s * t;
            cc += t * t;
            for (int c = 0; c < n; ++c) {
                r0[c] += s * float(x[i][c]);
                r1[c] += t * float(x[i][c]);
            }
        }
        float det = a * cc - b * b;
        // Singular when all texels share one index: with index 0 everywhere, a = 16 and b = cc =
        // 0. The endpoints are then not determined, and the best fit so far stands.
        if (std::fabs(det) < 1e-6f) break;
        for (int c = 0; c < n; ++c) {
            e0[c] = std::clamp((cc * r0[c] - b * r1[c]) / det, 0.0f, 255.0f);
            e1[c] = std::clamp((a * r1[c] - b * r0[c]) / det, 0.0f, 255.0f);
        }
    }
    // Texel 0 is the anchor, stored without its top index bit: keep that bit clear.
    if (best.idx[0] >= levels / 2) {
        // Exchanging the endpoints and mirroring the indices decodes to the same texels, since
        // w[k] + w[levels − 1 − k] is 64 in each weight table, so the error stays valid. With 3
        // bits, index 5 becomes 2.
        std::swap(best.code[0], best.code[1]);
        std::swap(best.value[0], best.value[1]);
        std::swap(best.pbit[0], best.pbit[1]);
        for (auto &i : best.idx) i = uint8_t(levels - 1 - i);
    }
    return best;
}

void putIndices(BitWriter &out, const uint8_t *idx, int bits) {
    // The first index loses its top bit here, so the indices must come from fitSet(), which keeps
    // that bit clear.
    for (int i = 0; i < 16; ++i) out.put(idx[i], i == 0 ? bits - 1 : bits);
}

struct Candidate {
    int64_t error = INT64_MAX;
    // Meaningful only once error is below INT64_MAX; nothing fills it before.
    uint8_t block[16];
};

void tryMode6(const int (&px)[16][4], int iterations, Candidate &best) {
    SetFit f = fitSet<4>(px, 4, {7, true}, iterations);
    if (f.error >= best.error) return;
    best.error = f.error;
    // The writer clears the block and with it the previous winner, so it may be made only after
    // the comparison.
    BitWriter out(best.block);
    // Six zeros and a one, lowest bit first. The fields fill the block exactly: 7 + 56 + 2 + 63 =
    // 128 bits.
    out.put(1u << 6, 7);
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 2; ++k) out.put(uint32_t(f.code[k][c]), 7);
    out.put(uint32_t(f.pbit[0]), 1);
    out.put(uint32_t(f.pbit[1]), 1);
    putIndices(out, f.idx, 4);
}

// Modes 4 and 5: colour and one separately indexed channel (alpha, or a colour channel swapped
// with alpha by the rotation).
void trySeparateAlpha(const int (&source)[16][4], int mode, int colourIterations, int alphaIterations,
                      int firstChannel, Candidate &best) {
    const int cb = mode == 4 ? 5 : 7, ab = mode == 4 ? 6 : 8;
    for (int scalar = std::clamp(firstChannel, 0, 3); scalar <= 3; ++scalar) {
        // The decoder swaps channel rotation − 1 with alpha, so green, scalar 1, needs rotation 2.
        const int rotation = scalar == 3 ? 0 : scalar + 1;
        int colour[16][3], alpha[16][1];
        for (int i = 0; i < 16; ++i) {
            int t[4] = {source[i][0], source[i][1], source[i][2], source[i][3]};
            if (rotation) std::swap(t[scalar], t[3]);
            colour[i][0] = t[0], colour[i][1] = t[1], colour[i][2] = t[2], alpha[i][0] = t[3];
        }
        // In mode 4, isb 0 gives colour 2-bit and the scalar 3-bit indices, and 1 the reverse;
        // mode 5 has 2 bits for both and no such choice.
        for (int isb = 0; isb < (mode == 4 ? 2 : 1); ++isb) {
            const int colourBits = isb ? 3 : 2, alphaBits = mode == 4 && !isb ? 3 : 2;
            SetFit c = fitSet<3>(colour, colourBits, {cb, false}, colourIterations);
            // The scalar's error cannot be negative, so a colour fit that already loses makes the
            // second fit needless.
            if (c.error >= best.error) continue;
            SetFit a = fitSet<1>(alpha, alphaBits, {ab, false}, alphaIterations);
            if (c.error + a.error >= best.error) continue;
            best.error = c.error + a.error;
            BitWriter out(best.block);
            out.put(1u << mode, mode + 1);
            out.put(uint32_t(rotation), 2);
            if (mode == 4) out.put(uint32_t(isb), 1);
            for (int ch = 0; ch < 3; ++ch)
                for (int k = 0; k < 2; ++k) out.put(uint32_t(c.code[k][ch]), cb);
            for (int k = 0; k < 2; ++k) out.put(uint32_t(a.code[k][0]), ab);
            // Mode 4 stores its 2-bit set first, which is the scalar's when isb is set.
            if (mode == 5 || !isb) {
                putIndices(out, c.idx, colourBits);
                putIndices(out, a.idx, alphaBits);
            } else {
                putIndices(out, a.idx, alphaBits);
                putIndices(out, c.idx, colourBits);
            }
        }
    }
}

} // namespace

void Bc7Encoder::encodeBlock(const uint8_t texels[64], uint8_t block[16]) const {
    int px[16][4];
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 4; ++c) px[i][c] = texels[4 * i + c];
    Candidate best;
    const auto &it = settings_.refineIterations;
    if (settings_.mode6) tryMode6(px, it[6], best);
    // Skipped once the block is exact, as nothing can be strictly better; on equal error the
    // earlier mode stays.
    if (settings_.mode5 && best.error > 0)
        trySeparateAlpha(px, 5, it[5], settings_.rotationRefineIterations, settings_.rotationFirstChannel, best);
    if (settings_.mode4 && best.error > 0)
        trySeparateAlpha(px, 4, it[4], settings_.rotationRefineIterations, settings_.rotationFirstChannel, best);
    if (best.error == INT64_MAX) tryMode6(px, it[6], best); // no mode enabled: mode 6 still gives a block
    std::memcpy(block, best.block, 16);
}

void Bc7Encoder::encodeRows(const uint8_t *rgba, uint32_t width, uint32_t firstRow, uint32_t rows, uint8_t *out) const {
    const uint32_t across = width / 4;
    uint8_t texels[64];
    // Rows are counted in blocks, and rgba and out both point at the whole image's start, so calls
    // on disjoint ranges write disjoint bytes.
    for (uint32_t by = firstRow; by < firstRow + rows; ++by)
        for (uint32_t bx = 0; bx < across; ++bx) {
            // For width 8, block (1, 1) starts at byte (4 · 8 + 4) · 4 = 144 of the image and is
            // written at (2 + 1) · 16 = 48.
            for (uint32_t j = 0; j < 4; ++j)
                std::memcpy(texels + j * 16, rgba + ((size_t(by) * 4 + j) * width + size_t(bx) * 4) * 4, 16);
            encodeBlock(texels, out + (size_t(by) * across + bx) * 16);
        }
}

} // namespace vw::texcomp
