#include "terrain/GroundCoverMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "roads/Streets.h"
#include "terrain/StoredGroundImage.h"
#include "terrain/base/ClassColor.h"
#include "terrain/base/Fbm.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/ParallelMap.h"
#include "terrain/base/SurfaceWindow.h"

namespace vw::terrain::ground_map {
namespace {

constexpr float kNoGround = 3.4028235e38f;
constexpr uint64_t kItemTexels = 4 * kPageTexels;

// The fields of the scenery in 64 m cells of their boxes, so a texel asks only the few near it;
// the first field of the list that holds a point wins, as a walk over the whole list would find.
class FieldIndex {
public:
    explicit FieldIndex(const std::vector<scenery::Field> &fields) : fields_(fields) {
        for (uint32_t i = 0; i < fields.size(); ++i) {
            const auto &b = fields[i].bounds;
            const float c0 = std::floor(b[0] / kCell), c1 = std::floor(b[2] / kCell);
            const float r0 = std::floor(b[1] / kCell), r1 = std::floor(b[3] / kCell);
            if (!(c0 <= c1 && r0 <= r1)) continue; // an empty or NaN box holds nothing
            if ((c1 - c0 + 1) * (r1 - r0 + 1) > 4096) {
                large_.push_back(i);
                continue;
            }
            for (int64_t r = int64_t(r0); r <= int64_t(r1); ++r)
                for (int64_t c = int64_t(c0); c <= int64_t(c1); ++c) cells_[{c, r}].push_back(i);
        }
    }
    bool empty() const { return fields_.empty(); }
    // The first field holding scenery-local (x, z).
    const scenery::Field *at(float x, float z) const {
        uint32_t best = UINT32_MAX;
        for (uint32_t i : large_)
            if (fields_[i].contains(x, z)) {
                best = i;
                break;
            }
        const auto it = cells_.find({int64_t(std::floor(x / kCell)), int64_t(std::floor(z / kCell))});
        if (it != cells_.end())
            for (uint32_t i : it->second) {
                if (i >= best) break;
                if (fields_[i].contains(x, z)) {
                    best = i;
                    break;
                }
            }
        return best == UINT32_MAX ? nullptr : &fields_[best];
    }

private:
    static constexpr float kCell = 64;
    const std::vector<scenery::Field> &fields_;
    std::map<std::pair<int64_t, int64_t>, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> large_;
};

float floorMod(float v, float m) { return v - m * std::floor(v / m); }

struct Painter {
    const scenery::Scenery &sc;
    const grid::Grid &grid;
    const assembly::Inputs &in;
    real::ClassColors classes;
    FieldIndex fields;
    Vec3 meadow, lush, forest, verge, cliff;
    float vergeMix, variation;

    // The raster's tiles in a flat table, when it is not too large for one: a texel looks up
    // eight cells, and a search of the tile map for each was a tenth of a course's map.
    static constexpr uint64_t kNoTile = UINT64_MAX;
    std::vector<uint64_t> tileFirst;
    uint64_t tilesAcross = 0;

    Painter(const scenery::Scenery &s, const grid::Grid &g, const assembly::Inputs &i)
        : sc(s), grid(g), in(i), classes(i.look), fields(s.data().fields) {
        const scenery::SceneryData &d = s.data();
        if (d.tile > 0) {
            const uint64_t across = (uint64_t(d.columns) + d.tile - 1) / d.tile, down = (uint64_t(d.rows) + d.tile - 1) / d.tile;
            if (across * down <= (uint64_t(1) << 22)) {
                tilesAcross = across;
                tileFirst.assign(across * down, kNoTile);
                for (const auto &[key, first] : d.tiles)
                    if (key.first < across && key.second < down) tileFirst[key.second * across + key.first] = first;
            }
        }
        using look::Key;
        meadow = in.look.color(Key::meadow).lin();
        lush = in.look.color(Key::meadow_lush).lin();
        forest = in.look.color(Key::forest_floor).lin();
        verge = in.look.color(Key::verge).lin();
        cliff = in.look.color(Key::cliff).lin();
        vergeMix = in.look.num(Key::verge_mix);
        variation = in.look.num(Key::ground_variation);
    }

    // The class of raster cell (c, r): 0 off the raster or in a tile it does not store.
    uint8_t classOf(int64_t c, int64_t r) const {
        const scenery::SceneryData &d = sc.data();
        if (d.tile == 0) return 0;
        if (tilesAcross > 0) {
            // As `slot` finds it.
            if (c < 0 || r < 0 || c >= int64_t(d.columns) || r >= int64_t(d.rows)) return 0;
            const uint64_t first = tileFirst[uint64_t(r / d.tile) * tilesAcross + uint64_t(c / d.tile)];
            if (first == kNoTile) return 0;
            const uint64_t at = first + uint64_t(r % d.tile) * d.tile + uint64_t(c % d.tile);
            if (at >= d.cover.size()) return 0;
            return d.cover[at] > 17 ? 0 : d.cover[at];
        }
        const auto slot = d.slot(c, r);
        if (!slot || *slot >= d.cover.size()) return 0;
        const uint8_t k = d.cover[*slot];
        return k > 17 ? 0 : k;
    }

    // Where a texel coordinate (x or z) lies on the raster, worked out once per page column or
    // row: the first of the four cells about it and its weight, and the cells under it and 9 m
    // to either side (for the forest edge); each usable only when its flag is set.
    struct Axis {
        float fraction = 0;
        int64_t corner = 0;
        bool cornerOk = false;
        int64_t cell[3] = {0, 0, 0}; // under p, p + 9, p − 9
        bool cellOk[3] = {false, false, false};
    };
    Axis axis(float p, int a) const {
        const scenery::SceneryData &d = sc.data();
        Axis x;
        const float q = (p - sc.offset()[a] - d.origin[a]) / d.cell - 0.5f;
        const float f0 = std::floor(q);
        x.cornerOk = std::fabs(f0) < 1e15f;
        x.corner = x.cornerOk ? int64_t(f0) : 0;
        x.fraction = q - f0;
        const float at[3] = {p, p + 9, p - 9};
        for (int k = 0; k < 3; ++k) {
            const float c = std::floor((at[k] - sc.offset()[a] - d.origin[a]) / d.cell);
            x.cellOk[k] = std::fabs(c) < 1e15f;
            x.cell[k] = x.cellOk[k] ? int64_t(c) : 0;
        }
        return x;
    }
    // The class under a point whose raster column is cell `i` of `ax` and row cell `j` of `az`.
    uint8_t classUnder(const Axis &ax, int i, const Axis &az, int j) const {
        return ax.cellOk[i] && az.cellOk[j] ? classOf(ax.cell[i], az.cell[j]) : 0;
    }

    // The three noises of a texel, kept by each worker: neighbouring texels share their lattice.
    struct Noise {
        mesh::Fbm base, floor, vary;
        explicit Noise(uint32_t seed) : base(2, seed ^ 0x21u), floor(2, seed ^ 0xF10u), vary(2, seed ^ 0x1234u) {}
    };

    // Colour and route distance of the texel centred on (x, z), over the surface sample `s`
    // there; `ax` and `az` place x and z on the raster.
    std::pair<Vec3, float> texel(const surface::Sample &s, float x, float z, const Axis &ax, const Axis &az, Noise &noise) const {
        if (!s.found) return {meadow, kNoGround};
        // The base and the forest floor only where a class or the forest edge takes them.
        float v = 0;
        Vec3 base;
        bool haveBase = false, haveFloor = false;
        Vec3 floorColour;
        auto needBase = [&] {
            if (haveBase) return;
            v = noise.base(0.011f * x, 0.011f * z);
            base = meadow * (1 - v) + lush * v;
            haveBase = true;
        };
        auto needFloor = [&] {
            if (haveFloor) return;
            const float nf = smoothstep01(std::clamp((noise.floor(0.07f * x, 0.07f * z) - 0.35f) / 0.3f, 0.0f, 1.0f));
            floorColour = (Vec3 {0.82f * forest.x, forest.y, 0.78f * forest.z} * nf +
                           Vec3 {1.2f * forest.x, 0.9f * forest.y, 0.62f * forest.z} * (1 - nf)) *
                          0.78f;
            haveFloor = true;
        };
        const bool dense = in.dense != 0;
        // The four raster cells around the texel, weighted by nearness to their centres.
        const bool onRaster = ax.cornerOk && az.cornerOk;
        const int64_t c0 = onRaster ? ax.corner : 0, r0 = onRaster ? az.corner : 0;
        const float fx = ax.fraction, fz = az.fraction;
        const uint8_t k[4] = {onRaster ? classOf(c0, r0) : uint8_t(0), onRaster ? classOf(c0 + 1, r0) : uint8_t(0),
                              onRaster ? classOf(c0, r0 + 1) : uint8_t(0), onRaster ? classOf(c0 + 1, r0 + 1) : uint8_t(0)};
        const float w[4] = {(1 - fx) * (1 - fz), fx * (1 - fz), (1 - fx) * fz, fx * fz};
        Vec3 sum {0, 0, 0};
        float weight = 0;
        for (int i = 0; i < 4; ++i) {
            bool seen = false;
            for (int j = 0; j < i; ++j) seen = seen || k[j] == k[i];
            if (seen) continue;
            float W = 0;
            for (int j = i; j < 4; ++j)
                if (k[j] == k[i]) W += w[j];
            const float Wp = smoothstep01(std::clamp((W - 0.38f) / 0.24f, 0.0f, 1.0f)) + 0.0001f;
            Vec3 colour;
            float factor = 1;
            if (k[i] == 8 && dense) {
                needFloor();
                colour = floorColour;
            } else {
                if (!real::ClassColors::fixed(k[i])) needBase();
                colour = classes.at(k[i], base, v);
                if (k[i] >= 14 && !fields.empty())
                    if (const scenery::Field *f = fields.at(x - sc.offset()[0], z - sc.offset()[1])) {
                        // Stripes across the field's rows: stubble and ley mown, soy and potato rows.
                        const float a = f->rowAngle;
                        const float dd = z * std::cos(a) - x * std::sin(a);
                        if (k[i] == 14) factor = floorMod(dd / 7.5f, 2) < 1 ? 1.06f : 0.94f;
                        else if (k[i] == 17) factor = floorMod(dd / 3.0f, 2) < 1 ? 1.07f : 0.93f;
                        else {
                            const float m = floorMod(dd, 18);
                            factor = 1 - 0.18f * smoothstep01(std::clamp((std::fabs(m - 9) - 8.6f) / -0.6f, 0.0f, 1.0f));
                        }
                    }
            }
            sum = sum + colour * (factor * Wp);
            weight += Wp;
        }
        Vec3 colour = sum * (1 / weight);
        if (dense) {
            const int edge = (classUnder(ax, 1, az, 0) == 8) + (classUnder(ax, 2, az, 0) == 8) + (classUnder(ax, 0, az, 1) == 8) +
                             (classUnder(ax, 0, az, 2) == 8);
            if (edge > 0) {
                needFloor();
                const float a = 0.175f * float(edge);
                colour = floorColour * a + colour * (1 - a);
            }
        }
        const float ny = 1 / std::sqrt(s.slope * s.slope + 1);
        const float c = 0.85f * smoothstep01(std::clamp((ny - 0.6f) / -0.18f, 0.0f, 1.0f));
        const float rd = s.routeDistance;
        const float g = vergeMix * smoothstep01(std::clamp((rd - 12) / -6.0f, 0.0f, 1.0f));
        const float n = noise.vary(0.09f * x, 0.09f * z);
        const float vary = variation * n + (1 - 0.5f * variation);
        colour = (verge * g + (colour * (1 - c) + cliff * c) * (1 - g)) * vary;
        return {colour, rd};
    }
};

// The painted streets' segments by page: a texel blends in, in street and segment order, every
// segment whose texel range holds it, so each texel is painted on its own worker.
struct StreetSegments {
    struct Segment {
        float ax, az, ex, ez, len2, h;
        Vec3 colour;
        std::array<int64_t, 2> columns, rows; // global texel ranges, ends excluded
    };
    std::vector<Segment> segments;
    std::vector<std::vector<uint32_t>> byPage; // per stored page: its segments, in order

    StreetSegments(const Pages &pages, const scenery::Scenery &sc, const look::Look &look) : byPage(pages.pages.size()) {
        const scenery::Point off = sc.offset();
        for (const scenery::Street &street : sc.data().streets) {
            if (street.points.size() < 2) continue;
            const Vec3 S = roads::streets::color(street.kind, look);
            const float h = street.width / 2;
            for (size_t k = 0; k + 1 < street.points.size(); ++k) {
                const float ax = street.points[k][0] + off[0], az = street.points[k][1] + off[1];
                const float bx = street.points[k + 1][0] + off[0], bz = street.points[k + 1][1] + off[1];
                const auto cs = pages.span(std::min(ax, bx) - h - 1, std::max(ax, bx) + h + 1, 0);
                const auto rs = pages.span(std::min(az, bz) - h - 1, std::max(az, bz) + h + 1, 1);
                if (cs[0] >= cs[1] || rs[0] >= rs[1]) continue;
                const float ex = bx - ax, ez = bz - az;
                const uint32_t id = uint32_t(segments.size());
                segments.push_back({ax, az, ex, ez, std::max(ex * ex + ez * ez, 1e-6f), h, S, cs, rs});
                for (int64_t pz = rs[0] / kSide; pz <= (rs[1] - 1) / kSide; ++pz)
                    for (int64_t px = cs[0] / kSide; px <= (cs[1] - 1) / kSide; ++px) {
                        const uint32_t page = pages.index[uint64_t(pz) * pages.across + uint64_t(px)];
                        if (page != kNoPage) byPage[page].push_back(id);
                    }
            }
        }
    }

    // The colour of global texel (gx, gz), centred on (cx, cz), after the segments `ids` painted it.
    Vec3 paint(std::span<const uint32_t> ids, int64_t gx, int64_t gz, float cx, float cz, float t, Vec3 colour,
               float routeDistance) const {
        for (uint32_t id : ids) {
            const Segment &g = segments[id];
            if (gx < g.columns[0] || gx >= g.columns[1] || gz < g.rows[0] || gz >= g.rows[1]) continue;
            const float u = std::clamp(((cx - g.ax) * g.ex + (cz - g.az) * g.ez) / g.len2, 0.0f, 1.0f);
            const float dist = std::hypot(cx - (g.ax + g.ex * u), cz - (g.az + g.ez * u));
            const float cov = std::clamp(g.h + t / 2 - dist, 0.0f, t) / t;
            // The road itself stays the road's: its verge is left unpainted.
            if (cov > 0 && routeDistance > 3.8f) colour = g.colour * cov + colour * (1 - cov);
        }
        return colour;
    }
};

uint32_t encodeRgb(Vec3 c) { return uint32_t(encode(c.x)) | uint32_t(encode(c.y)) << 8 | uint32_t(encode(c.z)) << 16; }

// Every texel's colour on `workers` threads pulling items of four pages from one locked queue,
// with its streets painted and encoded at once into `texels` (alpha left lit); `step` is 0
// where a texel has ground under it and 0xFF where not, as the bleed starts.
void colourPass(const Pages &pages, const Painter &painter, const StreetSegments *streets, std::vector<uint32_t> &texels,
                std::span<uint8_t> step, unsigned workers) {
    const uint64_t total = pages.texelCount();
    const uint64_t items = (total + kItemTexels - 1) / kItemTexels;
    const float t = pages.texel;
    std::mutex lock;
    uint64_t next = 0;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            surface::Window window(painter.grid);
            std::array<float, kSide> xs, zs;
            std::vector<surface::Sample> samples(kPageTexels);
            Painter::Noise noise(painter.in.seed);
            std::array<Painter::Axis, kSide> axesX, axesZ;
            for (;;) {
                uint64_t item;
                {
                    std::lock_guard g(lock);
                    if (next >= items || failure) return;
                    item = next++;
                }
                const uint64_t end = std::min(total, (item + 1) * kItemTexels);
                // Neighbouring texels mostly share their colour: a run is encoded once.
                Vec3 last {};
                uint32_t rgb = 0;
                bool encoded = false;
                for (uint64_t first = item * kItemTexels; first < end; first += kPageTexels) {
                    const uint64_t page = first / kPageTexels;
                    const int64_t px = int64_t(kSide) * pages.pages[page][0], pz = int64_t(kSide) * pages.pages[page][1];
                    // The page's texel centres, and the surface under each.
                    for (uint32_t k = 0; k < kSide; ++k) {
                        xs[k] = pages.origin[0] + (float(px + k) + 0.5f) * t;
                        zs[k] = pages.origin[1] + (float(pz + k) + 0.5f) * t;
                    }
                    window.lattice(xs, zs, samples);
                    for (uint32_t k = 0; k < kSide; ++k) axesX[k] = painter.axis(xs[k], 0), axesZ[k] = painter.axis(zs[k], 1);
                    const std::span<const uint32_t> segments =
                        streets ? std::span<const uint32_t>(streets->byPage[page]) : std::span<const uint32_t>();
                    uint64_t i = first;
                    for (int64_t gz = pz; gz < pz + int64_t(kSide); ++gz) {
                        const float z = zs[size_t(gz - pz)];
                        for (int64_t gx = px; gx < px + int64_t(kSide); ++gx, ++i) {
                            const float x = xs[size_t(gx - px)];
                            auto [c, rd] = painter.texel(samples[i - first], x, z, axesX[size_t(gx - px)], axesZ[size_t(gz - pz)], noise);
                            if (!segments.empty()) c = streets->paint(segments, gx, gz, x, z, t, c, rd);
                            if (!encoded || !(c.x == last.x && c.y == last.y && c.z == last.z)) rgb = encodeRgb(c);
                            last = c, encoded = true;
                            texels[i] = rgb | 0xFF000000u;
                            step[i] = rd < kNoGround ? 0 : 0xFF;
                        }
                    }
                }
            }
        } catch (...) {
            std::lock_guard g(lock);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) pool.emplace_back(work);
    for (auto &w : pool) w.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace

bool painted(const scenery::Scenery *scenery) {
    if (!scenery) return false;
    const scenery::SceneryData &d = scenery->data();
    return (d.groundImage && usable(*d.groundImage)) || d.streetMode == 2 || (d.shadows & 1);
}

uint8_t encodeByPower(float linear) {
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    return uint8_t(std::min(std::trunc(255 * s + 0.5f), 255.0f));
}

uint8_t encode(float linear) {
    // The least linear value of each byte 1 to 255, found once by halving over the floats of
    // [0, 1] in their bit order; and per block of 2^16 floats of [0, 1], in bit order, the byte
    // of the block's first float. A channel then costs a table read and a comparison or two
    // instead of a power, with the very bytes the power gives.
    struct Tables {
        std::array<float, 256> least {}; // least[255] is past every float of [0, 1]
        std::array<uint8_t, (0x3F800000u >> 16) + 1> first {};
    };
    static const Tables tables = [] {
        Tables t;
        auto asFloat = [](uint32_t bits) {
            float f;
            std::memcpy(&f, &bits, 4);
            return f;
        };
        for (int b = 1; b <= 255; ++b) {
            uint32_t lo = 0, hi = 0x3F800000u; // 0 and 1
            while (lo < hi) {
                const uint32_t mid = lo + (hi - lo) / 2;
                if (encodeByPower(asFloat(mid)) >= b) hi = mid;
                else lo = mid + 1;
            }
            t.least[size_t(b - 1)] = asFloat(lo);
        }
        t.least[255] = std::numeric_limits<float>::infinity();
        for (uint32_t k = 0; k < t.first.size(); ++k) {
            const float f = asFloat(k << 16);
            t.first[k] = uint8_t(std::upper_bound(t.least.begin(), t.least.begin() + 255, f) - t.least.begin());
        }
        return t;
    }();
    uint32_t bits;
    std::memcpy(&bits, &linear, 4);
    // Negative, above 1 or NaN: the plain search.
    if (bits > 0x3F800000u) return uint8_t(std::upper_bound(tables.least.begin(), tables.least.begin() + 255, linear) - tables.least.begin());
    unsigned b = tables.first[bits >> 16];
    while (tables.least[b] <= linear) ++b;
    return uint8_t(b);
}

void bleed(const Pages &pages, std::span<uint32_t> texels, std::span<uint8_t> step, unsigned workers) {
    const uint64_t count = pages.pages.size();
    // The stored page left of, right of, above and below each page, or kNoPage.
    std::vector<std::array<uint32_t, 4>> beside(count);
    for (uint64_t p = 0; p < count; ++p) {
        const int64_t c = pages.pages[p][0], r = pages.pages[p][1];
        auto at = [&](int64_t pc, int64_t pr) {
            if (pc < 0 || pr < 0 || pc >= int64_t(pages.across) || pr >= int64_t(pages.down)) return kNoPage;
            return pages.index[uint64_t(pr) * pages.across + uint64_t(pc)];
        };
        beside[p] = {at(c - 1, r), at(c + 1, r), at(c, r - 1), at(c, r + 1)};
    }
    constexpr uint64_t kNone = UINT64_MAX;
    // Texel i's left, right, upper and lower neighbours (kNone where none is stored).
    auto neighbours = [&](uint64_t i, uint64_t out[4]) {
        const uint64_t p = i / kPageTexels, l = i % kPageTexels, lx = l % kSide, lz = l / kSide;
        const auto &b = beside[p];
        out[0] = lx > 0 ? i - 1 : b[0] == kNoPage ? kNone
                                                  : uint64_t(b[0]) * kPageTexels + l + kSide - 1;
        out[1] = lx + 1 < kSide ? i + 1 : b[1] == kNoPage ? kNone
                                                          : uint64_t(b[1]) * kPageTexels + l - (kSide - 1);
        out[2] = lz > 0 ? i - kSide : b[2] == kNoPage ? kNone
                                                      : uint64_t(b[2]) * kPageTexels + l + kPageTexels - kSide;
        out[3] = lz + 1 < kSide ? i + kSide : b[3] == kNoPage ? kNone
                                                              : uint64_t(b[3]) * kPageTexels + l - (kPageTexels - kSide);
    };
    // The seeds, page by page on the workers: ground texels with a stored neighbour off the ground.
    std::vector<std::vector<uint64_t>> seeds(count);
    parallelFor(count, workers, [&](size_t p) {
        uint64_t nb[4];
        for (uint64_t i = p * kPageTexels; i < (p + 1) * kPageTexels; ++i) {
            if (step[i] != 0) continue;
            neighbours(i, nb);
            for (uint64_t m : nb)
                if (m != kNone && step[m] != 0) {
                    seeds[p].push_back(i);
                    break;
                }
        }
    });
    std::vector<uint64_t> queue;
    size_t total = 0;
    for (const auto &s : seeds) total += s.size();
    queue.reserve(total);
    for (auto &s : seeds) {
        queue.insert(queue.end(), s.begin(), s.end());
        s = {};
    }
    // Breadth first, in seed order: the first texel to reach another lends it its colour.
    uint64_t nb[4];
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint64_t i = queue[head];
        if (step[i] >= 24) continue;
        neighbours(i, nb);
        for (uint64_t m : nb)
            if (m != kNone && step[m] == 0xFF) {
                step[m] = uint8_t(step[i] + 1);
                texels[m] = texels[i];
                queue.push_back(m);
            }
    }
}

cover::CoverMap coverMap(const scenery::Scenery &scenery, const grid::Grid &grid, const assembly::Inputs &inputs,
                         std::span<const ground_shadows::Footprint> casters, std::array<float, 2> min,
                         std::array<float, 2> max, unsigned processors) {
    const Pages pages = Pages::select(grid, min, max);
    const uint64_t n = pages.texelCount();
    const unsigned workers = std::clamp(processors, 1u, 16u);
    const scenery::SceneryData &d = scenery.data();
    cover::CoverMap m;
    m.pages.resize(n);
    // Per texel 0 over ground, 0xFF without: the bleed's steps, every one written by the workers.
    std::unique_ptr<uint8_t[]> step(new uint8_t[n]);
    {
        const Painter painter(scenery, grid, inputs);
        std::optional<StreetSegments> streets;
        if (d.streetMode == 2) streets.emplace(pages, scenery, inputs.look);
        colourPass(pages, painter, streets ? &*streets : nullptr, m.pages, {step.get(), n}, workers);
    }
    if (inputs.farField) bleed(pages, m.pages, {step.get(), n}, workers);
    step.reset();
    if (d.shadows & 1) {
        // Lit to begin with, laid out by the workers that later read it.
        const uint64_t items = (n + kItemTexels - 1) / kItemTexels;
        std::unique_ptr<float[]> shadow(new float[n]);
        parallelFor(items, workers, [&](size_t item) {
            std::fill(&shadow[item * kItemTexels], &shadow[0] + std::min(n, (item + 1) * kItemTexels), 1.0f);
        });
        ground_shadows::Casters c;
        c.scenery = &scenery;
        c.seed = inputs.seed;
        c.dense = inputs.dense != 0;
        c.footprints = casters;
        ground_shadows::stamp(pages, {shadow.get(), n}, grid, inputs.look, c);
        parallelFor(items, workers, [&](size_t item) {
            for (uint64_t i = item * kItemTexels; i < std::min(n, (item + 1) * kItemTexels); ++i) {
                const uint32_t a = uint32_t(std::clamp(std::trunc(255 * shadow[i] + 0.5f), 0.0f, 255.0f));
                m.pages[i] = (m.pages[i] & 0xFFFFFFu) | a << 24;
            }
        });
    }

    m.cells = pages.index;
    m.origin[0] = min[0];
    m.origin[1] = min[1];
    m.cellsAcross = pages.across;
    m.cellsDown = pages.down;
    m.texelsAcross = uint32_t(std::max(max[0] - min[0], 0.0f) / pages.texel);
    m.texelsDown = uint32_t(std::max(max[1] - min[1], 0.0f) / pages.texel);
    m.texelM = pages.texel;
    const Vec3 fill = inputs.look.color(look::Key::meadow).lin();
    m.fallback[0] = encode(fill.x), m.fallback[1] = encode(fill.y), m.fallback[2] = encode(fill.z), m.fallback[3] = 255;
    m.sparse = inputs.farField != 0;
    return m;
}

} // namespace vw::terrain::ground_map
