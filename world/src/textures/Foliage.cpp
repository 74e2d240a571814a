/*
 * Turns PNG bytes into RGBA8 pixels and builds mip chains that keep the alpha-tested share of each
 * atlas tile. `mips` first measures every tile of level 0, then repeatedly averages the last level
 * down and, where tiles are large enough, searches for the alpha scale that restores the measured
 * share. The scaling is done before the level joins the chain, so the next level is averaged from
 * already scaled alpha. Bad input ends in VW_FAULT and not in an error value.
 */
#include "textures/Foliage.h"

#include <algorithm>
#include <variant>

#include "core/base/Fault.h"
#include "textures/PngDecoder.h"

namespace vw::foliage {

using texcomp::Level;

Image decode(const uint8_t *png, size_t size) {
    // The limits are 16384 texels a side and 64 MiB of pixels as stored; an RGB image grows by a
    // third after this check, when alpha is added.
    auto read = texcomp::PngDecoder::read(png, size, {16384, 64ull << 20});
    if (auto *e = std::get_if<texcomp::PngError>(&read)) {
        if (e->kind == texcomp::PngError::Kind::UnsupportedColour) VW_FAULT("foliage atlases are RGB or RGBA");
        VW_FAULT("bundled foliage png");
    }
    auto &p = std::get<texcomp::PngImage>(read);
    if (p.colour == texcomp::PngColour::Rgba) return {p.width, p.height, std::move(p.pixels)};
    // The reader accepts grey images, so they have to be turned away here; palette images were
    // already refused by the reader above.
    if (p.colour != texcomp::PngColour::Rgb) VW_FAULT("foliage atlases are RGB or RGBA");
    Image out {p.width, p.height, std::vector<uint8_t>(size_t(p.width) * p.height * 4)};
    for (size_t i = 0, n = size_t(p.width) * p.height; i < n; ++i) {
        std::copy_n(&p.pixels[i * 3], 3, &out.rgba[i * 4]);
        out.rgba[i * 4 + 3] = 255;
    }
    return out;
}

namespace {

struct Tile {
    uint32_t x0, y0, w, h;
};

// Both divisions round down, so tiles never overlap but can leave gaps. A width of 34 in 4 columns
// gives tiles 8 wide starting at 0, 8, 17 and 25, and columns 16 and 33 belong to none.
Tile tileOf(const Level &l, TileGrid g, uint32_t c, uint32_t r) {
    return {c * l.width / g.columns, r * l.height / g.rows, l.width / g.columns, l.height / g.rows};
}

// Texels of the tile whose alpha, scaled by `scale`, reaches the cut.
size_t countAbove(const Level &l, const Tile &t, float scale) {
    size_t n = 0;
    for (uint32_t y = t.y0; y < t.y0 + t.h; ++y) {
        // The + 3 moves to the first alpha byte, so `row[x * 4]` steps from alpha to alpha.
        const uint8_t *row = l.bytes.data() + (size_t(y) * l.width + t.x0) * 4 + 3;
        for (uint32_t x = 0; x < t.w; ++x) n += (float(row[x * 4]) / 255.0f) * scale >= kAlphaCut;
    }
    return n;
}

// Both sides must be at least 2, or the result would be empty. An odd last column or row is
// dropped: width 17 gives 8, and column 16 is not read. Adding 2 before the division rounds halves
// up, so a sum of 6 gives 2.
Level half(const Level &a) {
    Level b {a.width / 2, a.height / 2, {}};
    b.bytes.resize(size_t(b.width) * b.height * 4);
    for (uint32_t y = 0; y < b.height; ++y)
        for (uint32_t x = 0; x < b.width; ++x) {
            const uint8_t *p = a.bytes.data() + (size_t(2 * y) * a.width + 2 * x) * 4;
            const uint8_t *q = p + size_t(a.width) * 4;
            uint8_t *o = b.bytes.data() + (size_t(y) * b.width + x) * 4;
            for (int c = 0; c < 4; ++c) o[c] = uint8_t((p[c] + p[4 + c] + q[c] + q[4 + c] + 2) / 4);
        }
    return b;
}

} // namespace

double coverage(const Level &level, TileGrid grid, uint32_t column, uint32_t row) {
    Tile t = tileOf(level, grid, column, row);
    // A grid finer than the level gives tiles with no texels, which would divide by zero below.
    if (t.w == 0 || t.h == 0) return 0;
    return double(countAbove(level, t, 1.0f)) / (double(t.w) * t.h);
}

std::vector<Level> mips(uint32_t width, uint32_t height, std::vector<uint8_t> image, std::optional<TileGrid> grid) {
    // The product is taken in 64 bits so that large sides cannot wrap round and match a small
    // buffer.
    if (width == 0 || height == 0 || image.size() != uint64_t(width) * height * 4)
        VW_FAULT("foliage image of " + std::to_string(width) + " x " + std::to_string(height) + " holds " +
                 std::to_string(image.size()) + " bytes");
    // Without a grid the default one only fills the target table; the rescaling below asks `grid`
    // itself and is skipped.
    const TileGrid g = grid.value_or(TileGrid {});
    if (g.columns == 0 || g.rows == 0) VW_FAULT("foliage tile grid is empty");
    std::vector<Level> chain;
    chain.push_back({width, height, std::move(image)});
    std::vector<double> target(size_t(g.columns) * g.rows);
    // Targets come from level 0 alone, so the error of one level is not taken as the goal of the
    // next.
    for (uint32_t r = 0; r < g.rows; ++r)
        for (uint32_t c = 0; c < g.columns; ++c) target[r * g.columns + c] = coverage(chain[0], g, c, r);
    while (chain.back().width >= 2 && chain.back().height >= 2) {
        Level next = half(chain.back());
        if (grid && next.width >= 2 * g.columns && next.height >= 2 * g.rows) {
            for (uint32_t r = 0; r < g.rows; ++r)
                for (uint32_t c = 0; c < g.columns; ++c) {
                    const Tile t = tileOf(next, g, c, r);
                    const double want = target[r * g.columns + c];
                    const double texels = double(t.w) * t.h;
                    // Coverage cannot fall as the scale rises, so halving the interval works.
                    // Twelve steps narrow 3.75 to 3.75 / 4096. `high` ends as the smallest tried
                    // scale that reached the target, or stays 4 if none did; a target of 0 is met
                    // by every try and drives it down to about 0.25.
                    float low = 0.25f, high = 4.0f;
                    for (int step = 0; step < 12; ++step) {
                        const float mid = (low + high) / 2;
                        if (double(countAbove(next, t, mid)) / texels < want) low = mid;
                        else high = mid;
                    }
                    for (uint32_t y = t.y0; y < t.y0 + t.h; ++y) {
                        uint8_t *row = next.bytes.data() + (size_t(y) * next.width + t.x0) * 4 + 3;
                        // Clamping before the cast keeps a scaled alpha above 255 from leaving the
                        // range of a byte; the fraction is cut off, so 25 at scale 0.251 becomes
                        // 6.
                        for (uint32_t x = 0; x < t.w; ++x)
                            row[x * 4] = uint8_t(std::min(255.0f, high * float(row[x * 4])));
                    }
                }
        }
        chain.push_back(std::move(next));
    }
    return chain;
}

} // namespace vw::foliage
