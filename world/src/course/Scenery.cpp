#include "course/Scenery.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/base/Math.h"
#include "course/ByteReader.h"
#include "course/CourseFile.h"
#include "course/Utf8.h"
#include "course/SceneryStreets.h"

namespace vw::scenery {
namespace {

using Reader = course::ByteReader;

constexpr uint32_t kMaxMetadata = 1048576;
constexpr uint32_t kMaxTiles = 1048576;
constexpr uint32_t kMaxRecords = 4194304;
constexpr uint32_t kMaxFootprint = 4096;
constexpr uint32_t kMaxWings = 16;
constexpr uint32_t kMaxPoints = 65536;
constexpr float kMaxStreetWidth = 100;
constexpr uint32_t kReserveBuildings = 65536;
constexpr uint32_t kReserveTrees = 262144;
constexpr uint64_t kMaxImageTexels = uint64_t(1) << 24; // the cover map's own budget, 64 MiB

struct Fail {
    std::string label;
};

SceneryError malformed(std::string label) { return {SceneryError::Kind::malformed, std::move(label)}; }

bool finite(float v) { return std::isfinite(v); }

uint8_t kind3(uint8_t raw) { return raw == 0 ? 0 : raw == 1 ? 1 : 2; }

// Where a scenery's records may lie: its raster box widened by 100 km. A point beyond it belongs
// to no course, and taking it would let one record stretch a cell search over the whole float
// range; the raster itself spans at most 1000 km from an origin within 1000 km of the anchor.
constexpr double kReach = 100000, kMaxSpan = 1000000;

struct Box {
    double minX = -kReach, minZ = -kReach, maxX = kReach, maxZ = kReach;
    bool holds(const Point &p) const { return p[0] >= minX && p[0] <= maxX && p[1] >= minZ && p[1] <= maxZ; }
};

// A point list of `count` finite points inside `box`; false on missing bytes or a point outside.
bool readPoints(Reader &r, uint32_t count, Points *out, const Box &box) {
    if (!r.holds(count, 8)) return false;
    out->reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Point p;
        r.get(&p[0]);
        r.get(&p[1]);
        if (!finite(p[0]) || !finite(p[1]) || !box.holds(p)) return false;
        out->push_back(p);
    }
    return true;
}

Box boxOf(const SceneryData &d) {
    return {double(d.origin[0]) - kReach, double(d.origin[1]) - kReach,
            double(d.origin[0]) + double(d.columns) * d.cell + kReach, double(d.origin[1]) + double(d.rows) * d.cell + kReach};
}

// A section's record count: within its limit, else the section's label.
bool count(Reader &r, uint32_t *n) { return r.get(n) && *n <= kMaxRecords; }

// The street mode, the shadow flag and the optional ground image (a width and height of 0 for
// none); the label of what failed, if anything did. The image's bytes must be in the file before
// it is sized; it holds no more texels than a course's painted ground may, starts inside the
// scenery's box and spans no more than its raster may.
std::optional<std::string> readGround(Reader &r, const Box &box, SceneryData *d) {
    uint8_t head[4];
    if (!r.holds(1, 4)) return "street mode";
    std::memcpy(head, r.here(), 4);
    r.skip(4);
    if (head[0] > 2) return "street mode";
    d->streetMode = head[0];
    d->shadows = head[1];
    uint32_t w = 0, h = 0;
    if (!r.get(&w) || !r.get(&h)) return "ground image";
    if (w == 0 && h == 0) return std::nullopt;
    SceneryData::GroundImage image;
    image.width = w, image.height = h;
    if (!r.get(&image.origin[0]) || !r.get(&image.origin[1]) || !r.get(&image.texel)) return "ground image";
    const uint64_t texels = uint64_t(w) * h;
    if (w == 0 || h == 0 || texels > kMaxImageTexels || !finite(image.origin[0]) || !finite(image.origin[1]) ||
        !box.holds(image.origin) || !finite(image.texel) || !(image.texel > 0) ||
        double(std::max(w, h)) * image.texel > kMaxSpan || !r.holds(texels, 4))
        return "ground image";
    image.rgba.assign(r.here(), r.here() + texels * 4);
    r.skip(texels * 4);
    d->groundImage = std::move(image);
    return std::nullopt;
}

} // namespace

bool Field::contains(float x, float z) const {
    if (points.empty() || x < bounds[0] || z < bounds[1] || x > bounds[2] || z > bounds[3]) return false;
    bool inside = false;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Point &a = points[i], &b = points[(i + 1) % n];
        if ((z < a[1]) != (z < b[1]) && x < a[0] + (z - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) inside = !inside;
    }
    return inside;
}

std::optional<uint64_t> SceneryData::slot(int64_t column, int64_t row) const {
    if (column < 0 || row < 0 || column >= int64_t(columns) || row >= int64_t(rows) || tiles.empty()) return std::nullopt;
    const uint32_t c = uint32_t(column), r = uint32_t(row);
    auto it = tiles.find({c / tile, r / tile});
    if (it == tiles.end()) return std::nullopt;
    return it->second + uint64_t(r % tile) * tile + (c % tile);
}

std::variant<SceneryData, SceneryError> SceneryData::fromBytes(const uint8_t *bytes, size_t length) {
    auto plain = course_file::unpack(bytes, length);
    if (std::holds_alternative<std::string>(plain)) return malformed("xz");
    const auto &b = std::get<course_file::Plain>(plain);
    return file::parse(b.data(), b.size());
}

std::optional<SceneryError> SceneryData::readPlaces(const uint8_t *bytes, size_t length) {
    auto plain = course_file::unpack(bytes, length);
    if (std::holds_alternative<std::string>(plain)) return malformed("xz");
    const auto &b = std::get<course_file::Plain>(plain);
    if (b.size() < 8 || std::memcmp(b.data(), "VWPLAC01", 8) != 0) return SceneryError {SceneryError::Kind::notScenery, {}};
    Reader r(b.data(), b.size());
    r.skip(8);
    uint32_t n;
    if (!r.get(&n) || n > kMaxMetadata || !r.skip(n)) return malformed("places metadata");
    double lat, lon;
    if (!r.get(&lat) || !r.get(&lon) || !std::isfinite(lat) || !std::isfinite(lon)) return malformed("places anchor");
    uint32_t count_;
    if (!r.get(&count_) || count_ > 65536) return malformed("places");
    const auto m = localMetres(lat, lon, anchor[0], anchor[1]);
    const float dx = float(m[0]), dz = float(m[1]);
    const Box box = boxOf(*this);
    std::vector<Place> read;
    for (uint32_t i = 0; i < count_; ++i) {
        uint32_t L;
        if (!r.get(&L) || L > 1024 || !r.holds(L, 1) || !course::validUtf8(r.here(), L)) return malformed("place name");
        Place place;
        place.name.assign(reinterpret_cast<const char *>(r.here()), L);
        r.skip(L);
        uint32_t pc = 0;
        // Read in the places' own frame, then held to the scenery's box once moved into it.
        const Box own {-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX};
        if (!r.get(&pc) || pc > 1048576 || !readPoints(r, pc, &place.outline, own)) return malformed("place outline");
        place.bounds = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (Point &p : place.outline) {
            p = {p[0] + dx, p[1] + dz};
            if (!box.holds(p)) return malformed("place outline");
            place.bounds[0] = std::min(place.bounds[0], p[0]);
            place.bounds[1] = std::min(place.bounds[1], p[1]);
            place.bounds[2] = std::max(place.bounds[2], p[0]);
            place.bounds[3] = std::max(place.bounds[3], p[1]);
        }
        if (place.outline.size() >= 3 && !course::blankUtf8(place.name)) read.push_back(std::move(place));
    }
    places = std::move(read);
    return std::nullopt;
}

namespace file {

void unpredict(int16_t *v, uint32_t m) {
    auto at = [&](uint32_t i, uint32_t j) -> int16_t & { return v[size_t(i) * m + j]; };
    auto add = [](int a, int b) { return int16_t(uint16_t(a) + uint16_t(b)); };
    for (uint32_t j = 1; j < m; ++j) at(0, j) = add(at(0, j), at(0, j - 1));
    for (uint32_t i = 1; i < m; ++i) {
        at(i, 0) = add(at(i, 0), at(i - 1, 0));
        for (uint32_t j = 1; j < m; ++j) {
            const uint16_t pred = uint16_t(uint16_t(at(i, j - 1)) + uint16_t(at(i - 1, j)) - uint16_t(at(i - 1, j - 1)));
            at(i, j) = add(at(i, j), int16_t(pred));
        }
    }
}

void fillBetween(std::vector<int16_t> &heights, const std::map<std::pair<uint32_t, uint32_t>, uint64_t> &tiles,
                 const std::vector<std::pair<uint32_t, uint32_t>> &tileList, const std::vector<uint8_t> &strides,
                 uint32_t T) {
    const uint64_t T2 = uint64_t(T) * T;
    for (size_t k = 0; k < tileList.size(); ++k) {
        const uint32_t s = strides[k];
        if (s <= 1) continue;
        // Plain names, not a structured binding: clang 14 cannot capture those in a lambda.
        const uint32_t C = tileList[k].first, R = tileList[k].second;
        const uint64_t own = k * T2;
        // A corner's value: this tile's cell, a neighbour tile's cell, or the edge moved back.
        auto corner = [&](uint32_t cx, uint32_t cy) -> int16_t {
            for (;;) {
                if (cx < T && cy < T) return heights[own + uint64_t(cy) * T + cx];
                auto it = tiles.find({C + cx / T, R + cy / T});
                if (it != tiles.end()) return heights[it->second + uint64_t(cy % T) * T + (cx % T)];
                if (cy >= T) cy = T - s;
                else cx = T - s;
            }
        };
        for (uint32_t y = 0; y < T; ++y) {
            for (uint32_t x = 0; x < T; ++x) {
                if (x % s == 0 && y % s == 0) continue;
                const uint32_t x0 = x - x % s, y0 = y - y % s, x1 = x0 + s, y1 = y0 + s;
                const float fx = float(x % s) / float(s), fy = float(y % s) / float(s);
                const int16_t c[4] = {corner(x0, y0), corner(x1, y0), corner(x0, y1), corner(x1, y1)};
                const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                int16_t value = kNoHeight;
                if (c[0] != kNoHeight && c[1] != kNoHeight && c[2] != kNoHeight && c[3] != kNoHeight) {
                    const float f = ((w[0] * c[0] + w[1] * c[1]) + w[2] * c[2]) + w[3] * c[3];
                    value = int16_t(std::clamp(std::round(f), -32768.0f, 32767.0f));
                } else {
                    float best = -1;
                    for (int i = 0; i < 4; ++i) {
                        if (c[i] != kNoHeight && w[i] >= best) {
                            best = w[i];
                            value = c[i];
                        }
                    }
                }
                heights[own + uint64_t(y) * T + x] = value;
            }
        }
    }
}

namespace {

// The header: the metadata, the anchor and the raster; the label of what failed, if anything did.
std::optional<std::string> readHeader(Reader &r, SceneryData &d) {
    uint32_t n;
    if (!r.get(&n) || n > kMaxMetadata || !r.holds(n, 1) || !course::validUtf8(r.here(), n)) return "metadata";
    d.metadata.assign(reinterpret_cast<const char *>(r.here()), n);
    r.skip(n);
    if (!r.get(&d.anchor[0]) || !r.get(&d.anchor[1]) || !std::isfinite(d.anchor[0]) || !std::isfinite(d.anchor[1]))
        return "anchor";
    if (!r.get(&d.origin[0]) || !r.get(&d.origin[1]) || !r.get(&d.cell) || !r.get(&d.columns) || !r.get(&d.rows) ||
        !r.get(&d.tile) || !r.get(&d.base) || !r.get(&d.step))
        return "raster";
    const uint32_t T = d.tile;
    if (!finite(d.origin[0]) || !finite(d.origin[1]) || !finite(d.cell) || !(d.cell > 0) || T < 1 || T > 1024 ||
        d.columns % T || d.rows % T || !finite(d.base) || !finite(d.step) || !(d.step > 0))
        return "raster";
    if (std::fabs(d.origin[0]) > kMaxSpan || std::fabs(d.origin[1]) > kMaxSpan ||
        double(d.columns) * d.cell > kMaxSpan || double(d.rows) * d.cell > kMaxSpan)
        return "raster";
    return std::nullopt;
}

// The tile list: where each tile's cells start in the rasters, by its column and row, and the
// tiles in their order in the file.
std::optional<std::string> readTiles(Reader &r, SceneryData &d, std::vector<std::pair<uint32_t, uint32_t>> &list) {
    const uint32_t T = d.tile;
    uint32_t N;
    if (!r.get(&N) || N > kMaxTiles || !r.holds(N, 8)) return "tiles";
    const uint64_t T2 = uint64_t(T) * T;
    list.reserve(N);
    for (uint32_t k = 0; k < N; ++k) {
        uint32_t c = 0, w = 0;
        r.get(&c);
        r.get(&w);
        if (c >= d.columns / T || w >= d.rows / T) return "tile index";
        list.push_back({c, w});
        d.tiles[{c, w}] = k * T2; // a later entry for the same tile wins
    }
    return std::nullopt;
}

// Each tile's sample stride, from version 4 (1 before it): a divisor of the tile's size.
std::optional<std::string> readStrides(Reader &r, int version, uint32_t T, std::vector<uint8_t> &strides) {
    const uint32_t N = uint32_t(strides.size());
    if (version >= 4) {
        if (!r.holds(N, 1)) return "strides";
        if (N) std::memcpy(strides.data(), r.here(), N);
        r.skip(N);
        for (uint8_t s : strides)
            if (s == 0 || T % s) return "strides";
    }
    return std::nullopt;
}

// The ground samples, filled in between where a tile's are coarse, and the cover.
std::optional<std::string> readRasters(Reader &r, int version, const std::vector<std::pair<uint32_t, uint32_t>> &list,
                                       const std::vector<uint8_t> &strides, SceneryData &d) {
    const uint32_t T = d.tile, N = uint32_t(list.size());
    const uint64_t T2 = uint64_t(T) * T;
    // 3 and 5 need N·T² cells: the ground bytes and the cover bytes must both be there before
    // either raster is sized.
    uint64_t groundBytes = 0;
    for (uint8_t s : strides) {
        const uint64_t m = T / s;
        groundBytes += 2 * m * m;
    }
    const uint64_t cells = uint64_t(N) * T2;
    if (groundBytes > r.left()) return "ground";
    if (cells > r.left() - groundBytes) return "cover";

    // 3. Ground samples.
    d.heights.assign(cells, kNoHeight);
    std::vector<int16_t> tileSamples;
    bool coarse = false;
    for (uint32_t k = 0; k < N; ++k) {
        const uint32_t s = strides[k], m = T / s;
        coarse = coarse || s > 1;
        tileSamples.resize(size_t(m) * m);
        std::memcpy(tileSamples.data(), r.here(), tileSamples.size() * 2);
        r.skip(tileSamples.size() * 2);
        if (version >= 3) unpredict(tileSamples.data(), m);
        for (uint32_t row = 0; row < m; ++row)
            for (uint32_t col = 0; col < m; ++col)
                d.heights[k * T2 + uint64_t(row * s) * T + col * s] = tileSamples[size_t(row) * m + col];
    }
    if (coarse) fillBetween(d.heights, d.tiles, list, strides, T);

    // 5. Cover.
    d.cover.resize(cells);
    for (uint64_t i = 0; i < cells; ++i) d.cover[i] = r.here()[i] > 17 ? 0 : r.here()[i];
    r.skip(cells);
    return std::nullopt;
}

// The buildings with their footprints and, from version 2, their wings.
std::optional<std::string> readBuildings(Reader &r, int version, const Box &box, SceneryData &d) {
    uint32_t count_;
    if (!count(r, &count_)) return "buildings";
    d.buildings.reserve(std::min<uint64_t>({count_, kReserveBuildings, r.left() / 44}));
    for (uint32_t i = 0; i < count_; ++i) {
        Building bd;
        uint8_t head[8];
        float reals[8];
        if (!r.holds(1, 40)) return "building";
        std::memcpy(head, r.here(), 8);
        r.skip(8);
        for (float &f : reals) r.get(&f);
        for (float f : reals)
            if (!finite(f)) return "building";
        if (!box.holds({reals[0], reals[1]})) return "building";
        bd.style = head[0];
        bd.kind = kind3(head[1]);
        bd.flag = head[2] != 0;
        bd.variant = version >= 2 ? head[3] : 0;
        bd.colour = {head[4], head[5], head[6]};
        bd.centre = {reals[0], reals[1]};
        bd.heading = reals[2];
        bd.halfLength = reals[3];
        bd.halfWidth = reals[4];
        bd.shape = {reals[5], reals[6], reals[7]};
        uint32_t p;
        if (!r.get(&p) || p > kMaxFootprint || !readPoints(r, p, &bd.footprint, box)) return "footprint";
        if (version >= 2) {
            uint32_t w;
            if (!r.get(&w) || w > kMaxWings) return "wings";
            for (uint32_t k = 0; k < w; ++k) {
                if (!r.holds(1, 32)) return "wing";
                Wing wing;
                wing.kind = kind3(r.here()[0]);
                wing.flag = r.here()[1] != 0;
                r.skip(4);
                for (float &f : wing.shape) {
                    r.get(&f);
                    if (!finite(f)) return "wing";
                }
                bd.wings.push_back(wing);
            }
        }
        if (bd.footprint.size() >= 3) d.buildings.push_back(std::move(bd));
    }
    return std::nullopt;
}

// The trees.
std::optional<std::string> readTrees(Reader &r, const Box &box, SceneryData &d) {
    uint32_t count_;
    if (!count(r, &count_)) return "trees";
    d.trees.reserve(std::min<uint64_t>({count_, kReserveTrees, r.left() / 20}));
    for (uint32_t i = 0; i < count_; ++i) {
        Tree t;
        if (!r.holds(1, 20)) return "tree";
        r.get(&t.position[0]);
        r.get(&t.position[1]);
        r.get(&t.height);
        r.get(&t.crownRadius);
        const uint8_t k = r.here()[0];
        r.skip(4);
        if (!finite(t.position[0]) || !finite(t.position[1]) || !finite(t.height) || !finite(t.crownRadius) ||
            !box.holds(t.position))
            return "tree";
        t.kind = k == 1 ? 1 : k == 2 ? 2 : 0;
        d.trees.push_back(t);
    }
    return std::nullopt;
}

// A record of a head byte and its flags, a real and a point list inside the box.
bool pointRecord(Reader &r, const Box &box, uint8_t *first, float *real, Points *points) {
    if (!r.holds(1, 12)) return false;
    *first = r.here()[0];
    uint8_t flags = r.here()[1];
    r.skip(4);
    uint32_t pc = 0;
    r.get(real);
    r.get(&pc);
    first[1] = flags;
    return finite(*real) && pc <= kMaxPoints && readPoints(r, pc, points, box);
}

// The streets and island lines.
std::optional<std::string> readStreets(Reader &r, const Box &box, SceneryData &d) {
    uint32_t count_;
    if (!count(r, &count_)) return "streets";
    for (uint32_t i = 0; i < count_; ++i) {
        uint8_t head[2];
        Street st;
        if (!pointRecord(r, box, head, &st.width, &st.points)) return "street";
        if (head[1] & 2) {
            // An island line keeps no width; any finite one will do.
            d.lines.push_back(std::move(st.points));
            continue;
        }
        // A street narrower than nothing is damage, not a street that clears nothing; one
        // wider than 100 m is no street either, and its junction would reach across the world.
        if (!(st.width >= 0 && st.width <= kMaxStreetWidth)) return "street";
        st.kind = kind3(head[0]);
        st.ring = head[1] & 1;
        d.streets.push_back(std::move(st));
    }
    return std::nullopt;
}

// The fields with their bounds.
std::optional<std::string> readFields(Reader &r, const Box &box, SceneryData &d) {
    uint32_t count_;
    if (!count(r, &count_)) return "fields";
    for (uint32_t i = 0; i < count_; ++i) {
        uint8_t head[2];
        Field f;
        if (!pointRecord(r, box, head, &f.rowAngle, &f.points)) return "field";
        f.coverClass = head[0] > 17 ? 0 : head[0];
        f.bounds = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (const Point &p : f.points) {
            f.bounds[0] = std::min(f.bounds[0], p[0]);
            f.bounds[1] = std::min(f.bounds[1], p[1]);
            f.bounds[2] = std::max(f.bounds[2], p[0]);
            f.bounds[3] = std::max(f.bounds[3], p[1]);
        }
        if (f.points.size() >= 3) d.fields.push_back(std::move(f));
    }
    return std::nullopt;
}

// The enclosures: fences and hedges of a sensible height.
std::optional<std::string> readEnclosures(Reader &r, const Box &box, SceneryData &d) {
    uint32_t count_;
    if (!count(r, &count_)) return "enclosures";
    for (uint32_t i = 0; i < count_; ++i) {
        uint8_t head[2];
        Enclosure e;
        if (!pointRecord(r, box, head, &e.height, &e.points)) return "enclosure";
        e.kind = kind3(head[0]);
        if (e.points.size() >= 2 && e.height >= 0.2f && e.height < 5.0f) d.enclosures.push_back(std::move(e));
    }
    return std::nullopt;
}

// The buildings' own wall colours, by building.
std::optional<std::string> readWallColours(Reader &r, const Box &, SceneryData &d) {
    uint32_t count_;
    if (!count(r, &count_)) return "walls";
    if (!r.holds(count_, 8)) return "wall";
    for (uint32_t i = 0; i < count_; ++i) {
        uint32_t index = 0;
        r.get(&index);
        const uint8_t *c = r.here();
        if (index < d.buildings.size()) d.buildings[index].wallColour = std::array<uint8_t, 3> {c[0], c[1], c[2]};
        r.skip(4);
    }
    return std::nullopt;
}

} // namespace

std::variant<SceneryData, SceneryError> parse(const uint8_t *bytes, size_t length) {
    if (!bytes || length < 8 || std::memcmp(bytes, "VWSCEN0", 7) != 0 || bytes[7] < '1' || bytes[7] > '5')
        return SceneryError {SceneryError::Kind::notScenery, {}};
    const int version = bytes[7] - '0';
    Reader r(bytes, length);
    r.skip(8);
    SceneryData d;

    // 1. Header.
    if (auto fail = readHeader(r, d)) return malformed(*fail);
    const Box box = boxOf(d);
    std::vector<std::pair<uint32_t, uint32_t>> list;
    if (auto fail = readTiles(r, d, list)) return malformed(*fail);

    // 2. Strides.
    std::vector<uint8_t> strides(list.size(), 1);
    if (auto fail = readStrides(r, version, d.tile, strides)) return malformed(*fail);

    // From version 5: how the ground is coloured, and the course's own ground image.
    if (version >= 5) {
        if (auto fail = readGround(r, box, &d)) return malformed(*fail);
    }

    // 3. Ground samples and 5. cover.
    if (auto fail = readRasters(r, version, list, strides, d)) return malformed(*fail);
    // 6. Buildings.
    if (auto fail = readBuildings(r, version, box, d)) return malformed(*fail);
    // 7. Trees.
    if (auto fail = readTrees(r, box, d)) return malformed(*fail);

    // 8 to 11: each later section only when bytes follow.
    for (auto section : {readStreets, readFields, readEnclosures, readWallColours}) {
        if (r.left() == 0) break;
        if (auto fail = section(r, box, d)) return malformed(*fail);
    }

    // 12. Finishing.
    d.streets = chain::joined(std::move(d.streets));
    d.trees = clear::offStreets(std::move(d.trees), d.streets);
    return d;
}

} // namespace file

Scenery::Scenery(const SceneryData &data, double lat0, double lon0) : data_(&data) {
    const auto m = localMetres(data.anchor[0], data.anchor[1], lat0, lon0);
    offset_ = {float(m[0]), float(m[1])};
}

std::optional<float> Scenery::ground(float x, float z) const {
    const SceneryData &d = *data_;
    const float u = (x - offset_[0] - d.origin[0]) / d.cell - 0.5f;
    const float v = (z - offset_[1] - d.origin[1]) / d.cell - 0.5f;
    if (!std::isfinite(u) || !std::isfinite(v) || std::fabs(u) > 4e18f || std::fabs(v) > 4e18f) return std::nullopt;
    const float cf = std::floor(u), rf = std::floor(v);
    const int64_t c = int64_t(cf), r = int64_t(rf);
    float h[4];
    const int64_t cs[4][2] = {{c, r}, {c + 1, r}, {c, r + 1}, {c + 1, r + 1}};
    for (int i = 0; i < 4; ++i) {
        auto s = d.slot(cs[i][0], cs[i][1]);
        if (!s || d.heights[*s] == kNoHeight) return std::nullopt;
        h[i] = d.base + d.step * float(d.heights[*s]);
    }
    const float fu = u - cf, fv = v - rf;
    return (1 - fv) * ((1 - fu) * h[0] + fu * h[1]) + fv * ((1 - fu) * h[2] + fu * h[3]);
}

std::vector<Ring> Scenery::rings() const {
    std::vector<Ring> out;
    for (const Ring &local : chain::ringCircles(data_->streets)) {
        Ring world {{local.centre[0] + offset_[0], local.centre[1] + offset_[1]}, local.radius};
        if (ground(world.centre[0], world.centre[1])) out.push_back(world);
    }
    return out;
}

} // namespace vw::scenery
