// Draws the world's foliage atlas: two 2048 × 2048 RGBA PNGs of 8 × 8 tiles of 256 texels.
//   leaves.png         rgb colour (sRGB), a cut-out coverage
//   leaves_normal.png  rg tangent-space normal xy (+y up the texture), b roughness or an
//                      impostor's sky light, a an impostor's own sun light
// and the two painted maize cards, 2048 × 1024 each, 3.4 m high from 0.05 m under the ground:
//   maize_row.png      a row of plants 5 m long that repeats along the row
//   maize_plants.png   four single plants side by side, each a quarter of the width
// Tiles: twig photographs in columns 0-3 of rows 0-3 (row 0 broadleaf, 1 small round leaves,
// 2 conifer sprays, 3 narrow leaves); the species impostors in 2 × 2 tiles as the tree pass
// places them; grass in columns 4-7 of rows 6 and 7. Fixed seeds keep the output the same.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 2048, kTile = 256;

struct Atlas {
    std::vector<uint8_t> colour = std::vector<uint8_t>(size_t(kSize) * kSize * 4, 0);
    std::vector<uint8_t> normal = std::vector<uint8_t>(size_t(kSize) * kSize * 4, 0);
};

struct Rng {
    uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s >> 8) / 16777216.0f;
    }
    float in(float a, float b) { return a + (b - a) * next(); }
};

uint8_t byte(float v) { return uint8_t(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// One texel of a shape: colour (linear 0..1, written as sRGB bytes), normal xyz, blue and alpha
// of the normal map. Later shapes cover earlier ones.
void put(Atlas &a, int x, int y, float r, float g, float b, float cover, float nx, float ny, float nb, float na) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize || cover <= 0) return;
    uint8_t *c = &a.colour[(size_t(y) * kSize + x) * 4];
    uint8_t *n = &a.normal[(size_t(y) * kSize + x) * 4];
    auto srgb = [](float v) { v = std::clamp(v, 0.0f, 1.0f); return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f; };
    const float keep = 1 - std::min(cover, 1.0f);
    auto mix = [&](uint8_t old, float now) { return byte(float(old) / 255.0f * keep + now * (1 - keep)); };
    c[0] = mix(c[0], srgb(r));
    c[1] = mix(c[1], srgb(g));
    c[2] = mix(c[2], srgb(b));
    c[3] = byte(std::max(float(c[3]) / 255.0f, std::min(cover, 1.0f)));
    n[0] = mix(n[0], nx * 0.5f + 0.5f);
    n[1] = mix(n[1], ny * 0.5f + 0.5f);
    n[2] = mix(n[2], nb);
    n[3] = mix(n[3], na);
}

struct Leaf {
    float cx, cy, along, across, angle; // texel centre, half length and width, direction (rad)
    float r, g, b, rough, sky, sun;
    bool sphere = false; // crowns: the normal of a ball rather than a bent blade
};

// An ellipse with a soft edge; its normal bends across the blade (or bulges like a ball).
void drawLeaf(Atlas &a, const Leaf &l, int x0, int y0, int x1, int y1) {
    const float c = std::cos(l.angle), s = std::sin(l.angle);
    const int reach = int(std::ceil(std::max(l.along, l.across))) + 1;
    for (int y = std::max(y0, int(l.cy) - reach); y <= std::min(y1 - 1, int(l.cy) + reach); ++y)
        for (int x = std::max(x0, int(l.cx) - reach); x <= std::min(x1 - 1, int(l.cx) + reach); ++x) {
            const float dx = x + 0.5f - l.cx, dy = y + 0.5f - l.cy;
            const float u = (dx * c + dy * s) / l.along, v = (-dx * s + dy * c) / l.across;
            const float d = u * u + v * v;
            if (d >= 1.0f) continue;
            const float edge = std::clamp((1 - std::sqrt(d)) * std::min(l.along, l.across), 0.0f, 1.0f);
            float nx, ny;
            if (l.sphere) {
                nx = dx / std::max(l.along, 1.0f) * 0.8f;
                ny = -dy / std::max(l.across, 1.0f) * 0.8f;
            } else {
                const float bend = v * 0.45f;
                nx = -s * bend;
                ny = -c * bend;
            }
            const float rib = l.sphere ? 1.0f : 1.0f - 0.25f * std::exp(-v * v * 80.0f);
            put(a, x, y, l.r * rib, l.g * rib, l.b * rib, edge, nx, ny, l.sky < 0 ? l.rough : l.sky, l.sun);
        }
}

void drawStem(Atlas &a, float xA, float yA, float xB, float yB, float w, float r, float g, float b, int x0, int y0,
              int x1, int y1, float blue, float sun) {
    const float len = std::hypot(xB - xA, yB - yA);
    const int steps = int(len * 2) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        Leaf l {xA + (xB - xA) * t, yA + (yB - yA) * t, w, w, 0, r, g, b, 0.8f, blue, sun, true};
        drawLeaf(a, l, x0, y0, x1, y1);
    }
}

void twig(Atlas &a, int col, int row, Rng &rng) {
    const int x0 = col * kTile, y0 = row * kTile, x1 = x0 + kTile, y1 = y0 + kTile;
    const float baseG = 0.16f + 0.05f * col, baseR = 0.05f + 0.03f * (row == 1) + 0.015f * col;
    const float cx = x0 + kTile * 0.5f;
    drawStem(a, cx, y1 - 6.0f, cx + rng.in(-20, 20), y0 + 14.0f, 2.2f, 0.12f, 0.08f, 0.04f, x0, y0, x1, y1, 0.85f, 1);
    const int count = row == 2 ? 170 : row == 1 ? 26
                                                : 18;
    for (int i = 0; i < count; ++i) {
        const float t = 0.06f + 0.9f * float(i) / count;
        const float side = (i % 2) ? 1.0f : -1.0f;
        Leaf l {};
        l.cx = cx + side * rng.in(10, 60) * (row == 2 ? 0.9f : 1.0f);
        l.cy = y1 - 6.0f - t * (kTile - 24.0f) + rng.in(-6, 6);
        l.angle = float(side > 0 ? -0.5 : -2.64) + rng.in(-0.5f, 0.5f);
        if (row == 0) l.along = rng.in(24, 34), l.across = rng.in(11, 15);
        else if (row == 1) l.along = rng.in(13, 18), l.across = rng.in(10, 14);
        else if (row == 2) l.along = rng.in(18, 30), l.across = 3.4f;
        else l.along = rng.in(30, 40), l.across = rng.in(6, 8);
        const float shade = rng.in(0.8f, 1.15f);
        l.r = baseR * shade, l.g = baseG * shade, l.b = 0.035f * shade;
        l.rough = rng.in(0.45f, 0.8f);
        l.sky = -1, l.sun = 1;
        drawLeaf(a, l, x0, y0, x1, y1);
    }
}

struct Species {
    int tile;
    float factor;
    int shape; // 0 round, 1 cone, 2 narrow column, 3 bush, 4 tall pine
    float r, g, b;
};

// A species' crown as seen from the side, within its 2 × 2 tiles: the card is H = f × h tall
// and starts 0.05 H below the foot, so the tree fills 1 / f of the height.
void impostor(Atlas &a, int tx, int ty, const Species &sp, Rng &rng) {
    const int x0 = tx * kTile, y0 = ty * kTile, size = 2 * kTile, x1 = x0 + size, y1 = y0 + size;
    const float foot = y1 - 0.05f * size, top = foot - size / sp.factor + 6, h = foot - top;
    const float cx = x0 + size * 0.5f;
    float crownLow = 0.3f, crownW = 0.36f;
    if (sp.shape == 1) crownLow = 0.12f, crownW = 0.3f;
    if (sp.shape == 2) crownLow = 0.12f, crownW = 0.15f;
    if (sp.shape == 3) crownLow = 0.0f, crownW = 0.48f;
    if (sp.shape == 4) crownLow = 0.55f, crownW = 0.3f;
    drawStem(a, cx, foot, cx, foot - h * (crownLow + 0.2f), std::max(3.0f, h * 0.018f), 0.09f, 0.065f, 0.045f, x0, y0, x1,
             y1, 0.45f, 0.55f);
    const float cy = foot - h * (crownLow + 1) / 2, ry = h * (1 - crownLow) / 2, rx = size * crownW;
    for (int i = 0; i < 1400; ++i) {
        float u = rng.in(-1, 1), v = rng.in(-1, 1);
        if (sp.shape == 1 || sp.shape == 4) {
            if (std::fabs(u) > (sp.shape == 1 ? (1 - v) / 2 + 0.05f : std::sqrt(std::max(0.0f, 1 - v * v)))) continue;
        } else if (u * u + v * v > 1) {
            continue;
        }
        Leaf l {};
        l.cx = cx + u * rx;
        l.cy = cy - v * ry;
        l.along = rng.in(7, 12), l.across = l.along * rng.in(0.7f, 1.0f), l.angle = rng.in(0, 6.28f);
        l.sphere = true;
        const float up = v * 0.5f + 0.5f, out = std::sqrt(u * u + v * v);
        const float lit = std::clamp(0.25f + 0.55f * up + 0.3f * (-u * 0.5f + 0.5f) * out, 0.0f, 1.0f);
        const float shade = rng.in(0.85f, 1.1f) * (0.7f + 0.3f * lit);
        l.r = sp.r * shade, l.g = sp.g * shade, l.b = sp.b * shade;
        l.sky = std::clamp(0.2f + 0.5f * up + 0.3f * out, 0.0f, 1.0f);
        l.sun = lit;
        drawLeaf(a, l, x0, y0, x1, y1);
        // The ball's normal follows the crown, not the cluster.
        for (int y = int(l.cy) - 1; y <= int(l.cy) + 1; ++y)
            for (int x = int(l.cx) - 1; x <= int(l.cx) + 1; ++x) {
                if (x < x0 || y < y0 || x >= x1 || y >= y1) continue;
                uint8_t *n = &a.normal[(size_t(y) * kSize + x) * 4];
                n[0] = byte(u * 0.45f + 0.5f);
                n[1] = byte(v * 0.45f + 0.5f);
            }
    }
}

void grass(Atlas &a, int col, int row, Rng &rng) {
    const int x0 = col * kTile, y0 = row * kTile, x1 = x0 + kTile, y1 = y0 + kTile;
    for (int i = 0; i < 55; ++i) {
        const float base = x0 + rng.in(20, kTile - 20.0f), tall = rng.in(0.45f, 0.95f) * kTile, lean = rng.in(-40, 40);
        const float shade = rng.in(0.75f, 1.2f);
        const int steps = int(tall);
        for (int k = 0; k < steps; ++k) {
            const float t = float(k) / steps;
            const float x = base + lean * t * t, y = y1 - 2.0f - tall * t, w = 3.2f * (1 - t) + 0.4f;
            for (int dx = -int(w) - 1; dx <= int(w) + 1; ++dx) {
                const float cover = std::clamp(w - std::fabs(float(dx)), 0.0f, 1.0f);
                if (x + dx < x0 || x + dx >= x1) continue;
                put(a, int(x + dx), int(y), (0.07f + 0.08f * t) * shade, (0.2f + 0.12f * t) * shade, 0.04f * shade, cover,
                    dx / (w + 1) * 0.5f, 0.0f, 0.75f, 1.0f);
            }
        }
    }
}

bool writePng(const std::string &path, const std::vector<uint8_t> &rgba, int width = kSize, int height = kSize) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rgba.data() + size_t(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// The maize cards: 2048 × 1024 texels over a width of 5 m (the row) or 4 × 1.25 m (the plants)
// and a height of 3.4 m, from 3.35 m at the top row down to 0.05 m under the ground.
constexpr int kMaizeW = 2048, kMaizeH = 1024;
constexpr float kMaizePxX = kMaizeW / 5.0f, kMaizePxY = kMaizeH / 3.4f;

struct Canvas {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(size_t(kMaizeW) * kMaizeH * 4, 0);
    bool wrap = false;            // the row repeats: strokes wrap around the sides
    float clipX0 = 0, clipX1 = 5; // metres a plant may reach across (its quarter)
};

// An ellipse of radius r metres at (x, h) in metres, soft at its edge; colour linear 0..1.
void stamp(Canvas &c, float x, float h, float r, float red, float green, float blue) {
    const float cx = x * kMaizePxX, cy = (3.35f - h) * kMaizePxY;
    const float rx = std::max(r * kMaizePxX, 0.6f), ry = std::max(r * kMaizePxY, 0.6f);
    auto srgb = [](float v) { v = std::clamp(v, 0.0f, 1.0f); return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f; };
    const float sr = srgb(red), sg = srgb(green), sb = srgb(blue);
    for (int py = int(std::floor(cy - ry)); py <= int(std::ceil(cy + ry)); ++py) {
        if (py < 0 || py >= kMaizeH) continue;
        for (int px = int(std::floor(cx - rx)); px <= int(std::ceil(cx + rx)); ++px) {
            const float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1) continue;
            const float cover = std::clamp((1 - d) * std::min(rx, ry), 0.0f, 1.0f);
            int X = px;
            if (c.wrap) X = ((X % kMaizeW) + kMaizeW) % kMaizeW;
            else if (X < int(c.clipX0 * kMaizePxX) || X >= int(c.clipX1 * kMaizePxX)) continue;
            uint8_t *p = &c.rgba[(size_t(py) * kMaizeW + X) * 4];
            const float keep = 1 - cover;
            p[0] = byte(float(p[0]) / 255.0f * keep + sr * cover);
            p[1] = byte(float(p[1]) / 255.0f * keep + sg * cover);
            p[2] = byte(float(p[2]) / 255.0f * keep + sb * cover);
            p[3] = byte(std::max(float(p[3]) / 255.0f, cover));
        }
    }
}

// A quadratic curve from a through b to c, its radius from r0 to r1 by `profile`, its colour
// shading toward the tip.
template <class Profile>
void stroke(Canvas &c, float ax, float ah, float bx, float bh, float cx, float ch, float r, Profile profile, float red,
            float green, float blue, float tipShade) {
    const float len = std::hypot(bx - ax, bh - ah) + std::hypot(cx - bx, ch - bh);
    const int steps = std::max(2, int(len * kMaizePxX * 1.5f));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps, u = 1 - t;
        const float x = u * u * ax + 2 * u * t * bx + t * t * cx, h = u * u * ah + 2 * u * t * bh + t * t * ch;
        const float shade = 1 + (tipShade - 1) * t;
        stamp(c, x, h, r * profile(t), red * shade, green * shade, blue * shade);
    }
}

// Darker low in the canopy, where little light reaches.
float canopy(float h) { return 0.5f + 0.5f * std::clamp(h / 1.9f, 0.0f, 1.0f); }

// One plant at x metres: stalk, about a dozen arching leaves, an ear in its husk and the tassel.
void maizePlant(Canvas &c, float x, Rng &rng, float reach) {
    const float top = rng.in(2.45f, 2.7f), lean = rng.in(-0.06f, 0.06f);
    stroke(
        c, x, -0.05f, x + lean * 0.4f, top * 0.5f, x + lean, top, 0.014f, [](float t) { return 1.15f - 0.5f * t; },
        0.16f, 0.22f, 0.06f, 1.25f);
    const int nodes = 11 + int(rng.in(0, 3));
    for (int k = 0; k < nodes; ++k) {
        const float t = float(k) / float(nodes - 1);
        const float h = 0.3f + t * (top - 0.55f), sx = x + lean * h / top;
        const float side = (k % 2) ? 1.0f : -1.0f;
        const float length = (0.95f - 0.35f * t * t) * rng.in(0.8f, 1.05f);
        const float facing = rng.in(0.35f, 1.0f); // leaves turned toward the eye look longer
        const float out = std::min(length * 0.8f * facing, reach);
        const float droop = rng.in(0.15f, 0.45f) * length;
        const float shade = rng.in(0.8f, 1.15f) * canopy(h);
        const float dry = t < 0.25f ? rng.in(0.0f, 0.6f) : 0.0f; // low leaves drying
        const float r = 0.1f * (1 - dry) + 0.2f * dry, g = 0.2f * (1 - dry) + 0.17f * dry, b = 0.035f + 0.02f * dry;
        stroke(
            c, sx, h, sx + side * out * 0.35f, h + 0.45f * length, sx + side * out, h + 0.12f * length - droop, 0.042f,
            [](float s) { return std::pow(std::sin(3.14159f * (0.12f + 0.88f * s)), 0.7f) + 0.05f; }, r * shade, g * shade,
            b * shade, 1.1f);
        // The pale midrib.
        stroke(
            c, sx, h, sx + side * out * 0.35f, h + 0.45f * length, sx + side * out * 0.9f, h + 0.12f * length - droop * 0.85f,
            0.004f, [](float s) { return 1 - 0.7f * s; }, r * shade * 1.5f, g * shade * 1.35f, b * shade * 1.6f, 1.0f);
    }
    // The ear in its husk, leaning out from the stalk, with a tuft of silk.
    const float eh = rng.in(0.95f, 1.25f), es = rng.next() < 0.5f ? -1.0f : 1.0f;
    stroke(
        c, x, eh, x + es * 0.06f, eh + 0.1f, x + es * 0.09f, eh + 0.22f, 0.03f, [](float t) { return 1.0f - 0.6f * t * t; },
        0.2f * canopy(eh), 0.27f * canopy(eh), 0.08f * canopy(eh), 1.1f);
    stroke(
        c, x + es * 0.09f, eh + 0.22f, x + es * 0.11f, eh + 0.27f, x + es * 0.13f, eh + 0.26f, 0.006f, [](float) { return 1.0f; },
        0.36f, 0.22f, 0.08f, 1.0f);
    // The tassel: a spike and its straw branches over the top leaves.
    const float tx = x + lean;
    stroke(
        c, tx, top, tx + rng.in(-0.02f, 0.02f), top + 0.18f, tx + rng.in(-0.05f, 0.05f), top + 0.38f, 0.006f,
        [](float t) { return 1 - 0.5f * t; }, 0.5f, 0.4f, 0.16f, 1.1f);
    const int branches = 5 + int(rng.in(0, 4));
    for (int i = 0; i < branches; ++i) {
        const float bh = top + 0.05f + 0.15f * rng.next(), s = (i % 2) ? 1.0f : -1.0f, l = rng.in(0.12f, 0.24f);
        stroke(
            c, tx, bh, tx + s * l * 0.6f, bh + 0.08f, tx + s * l, bh - rng.in(0.02f, 0.12f), 0.004f, [](float) { return 1.0f; },
            0.46f, 0.37f, 0.15f, 1.15f);
    }
}

// Under the cut-outs the mean leaf colour, so the mips do not darken the edges.
Canvas maizeCanvas() {
    Canvas c;
    for (size_t i = 0; i < c.rgba.size(); i += 4) c.rgba[i] = 72, c.rgba[i + 1] = 102, c.rgba[i + 2] = 36;
    return c;
}

std::vector<uint8_t> maizeRow() {
    Canvas c = maizeCanvas();
    c.wrap = true;
    Rng rng {4242};
    for (int i = 0; i < 25; ++i) maizePlant(c, 0.2f * i + rng.in(-0.04f, 0.04f), rng, 0.7f);
    return std::move(c.rgba);
}

std::vector<uint8_t> maizePlants() {
    Canvas c = maizeCanvas();
    Rng rng {777};
    for (int k = 0; k < 4; ++k) {
        c.clipX0 = 1.25f * k, c.clipX1 = 1.25f * (k + 1);
        maizePlant(c, 1.25f * k + 0.625f, rng, 0.58f);
    }
    return std::move(c.rgba);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    Atlas atlas;
    // Flat normals and mid roughness under the cut-outs, so the mips blend toward them.
    for (size_t i = 0; i < atlas.normal.size(); i += 4) {
        atlas.normal[i] = atlas.normal[i + 1] = 128;
        atlas.normal[i + 2] = 160;
        atlas.normal[i + 3] = 200;
    }
    Rng rng {12345};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) twig(atlas, col, row, rng);
    // ash, birch, bush, fir, fruit, linden, oak, pine, poplar, spruce
    const Species species[10] = {{0, 1.1333f, 0, 0.07f, 0.2f, 0.04f}, {1, 1.1333f, 2, 0.1f, 0.24f, 0.05f}, {2, 2.399f, 3, 0.06f, 0.17f, 0.035f}, {3, 1.1333f, 1, 0.03f, 0.11f, 0.04f}, {4, 1.427f, 0, 0.09f, 0.21f, 0.04f}, {5, 1.2491f, 0, 0.08f, 0.22f, 0.045f}, {6, 1.4081f, 0, 0.06f, 0.17f, 0.03f}, {7, 1.1333f, 4, 0.05f, 0.13f, 0.04f}, {8, 1.1333f, 2, 0.08f, 0.21f, 0.04f}, {9, 1.1333f, 1, 0.025f, 0.1f, 0.045f}};
    for (const auto &sp : species) {
        const int g = (sp.tile / 4) % 3;
        const int ox = g == 1 ? 0 : 4, oy = g == 0 ? 0 : 4;
        impostor(atlas, ox + 2 * (sp.tile % 2), oy + (sp.tile % 4 >= 2 ? 2 : 0), sp, rng);
    }
    for (int row = 6; row < 8; ++row)
        for (int col = 4; col < 8; ++col) grass(atlas, col, row, rng);
    const std::string dir = argv[1];
    if (!writePng(dir + "/leaves.png", atlas.colour) || !writePng(dir + "/leaves_normal.png", atlas.normal) ||
        !writePng(dir + "/maize_row.png", maizeRow(), kMaizeW, kMaizeH) ||
        !writePng(dir + "/maize_plants.png", maizePlants(), kMaizeW, kMaizeH)) {
        std::fprintf(stderr, "cannot write the foliage images into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
