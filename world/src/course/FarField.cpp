/*
 * Reads a far-field file into a FarFieldData and answers ground heights from it. The bytes are
 * unpacked if need be, then parsed front to back with one reader: metadata, anchor, grid, heights,
 * cover, blocks and, if bytes remain, roads. A damaged section ends the parse with its label,
 * while blocks and roads of unusable size are dropped without an error. FarField then shifts the
 * grid into the world frame and interpolates between its heights.
 */
#include "course/FarField.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/base/Math.h"
#include "course/ByteReader.h"
#include "course/CourseFile.h"
#include "course/Utf8.h"

namespace vw::farfield {
namespace {

using Reader = course::ByteReader;

FarFieldError malformed(std::string label) { return {FarFieldError::Kind::malformed, std::move(label)}; }

bool finite(float v) { return std::isfinite(v); }

constexpr double kMaxExtent = 200000; // metres along either side

} // namespace

std::variant<FarFieldData, FarFieldError> FarFieldData::fromBytes(const uint8_t *bytes, size_t length) {
    auto plain = course_file::unpack(bytes, length);
    // The decoder's own description is dropped; the error says only "xz". On success the parsed
    // data holds copies, so it may outlive the unpacked bytes.
    if (std::holds_alternative<std::string>(plain)) return malformed("xz");
    const auto &b = std::get<course_file::Plain>(plain);
    return file::parse(b.data(), b.size());
}

std::variant<FarFieldData, FarFieldError> file::parse(const uint8_t *bytes, size_t length) {
    if (!bytes || length < 8 || std::memcmp(bytes, "VWFARF01", 8) != 0) return FarFieldError {FarFieldError::Kind::notFarField, {}};
    Reader r(bytes, length);
    r.skip(8);
    FarFieldData d;
    uint32_t n;
    // The bytes must be known to be there before the UTF-8 check looks at them.
    if (!r.get(&n) || n > 1048576 || !r.holds(n, 1) || !course::validUtf8(r.here(), n)) return malformed("metadata");
    d.metadata.assign(reinterpret_cast<const char *>(r.here()), n);
    r.skip(n);
    if (!r.get(&d.anchor[0]) || !r.get(&d.anchor[1]) || !std::isfinite(d.anchor[0]) || !std::isfinite(d.anchor[1]))
        return malformed("anchor");
    float base, step;
    if (!r.get(&d.origin[0]) || !r.get(&d.origin[1]) || !r.get(&d.cell) || !r.get(&d.columns) || !r.get(&d.rows) ||
        !r.get(&base) || !r.get(&step))
        return malformed("grid");
    // Widened first, as 65536 by 65536 would wrap to 0 in 32 bits and pass the limit.
    const uint64_t points = uint64_t(d.columns) * d.rows;
    if (!finite(d.origin[0]) || !finite(d.origin[1]) || !finite(d.cell) || !(d.cell > 0) || d.columns < 2 ||
        d.rows < 2 || points > 16777216 || !finite(base) || !finite(step) || !(step > 0))
        return malformed("grid");
    // The land around a course spans tens of kilometres; the build lays its own grids over that
    // extent, so a few header bytes must not be able to ask for a continent.
    if (double(d.cell) * (d.columns - 1) > kMaxExtent || double(d.cell) * (d.rows - 1) > kMaxExtent)
        return malformed("grid");
    // With this check passed, the reads in the loop cannot fail and their results are ignored.
    if (!r.holds(points, 2)) return malformed("heights");
    d.heights.resize(points);
    for (uint64_t i = 0; i < points; ++i) {
        int16_t sample = 0;
        r.get(&sample);
        // With base 100 and step 2, a sample of 5 stands for a height of 110.
        d.heights[i] = base + step * float(sample);
    }
    uint32_t m;
    if (!r.get(&d.coverSplit) || d.coverSplit < 1 || d.coverSplit > 16) return malformed("cover");
    if (!r.get(&m) || m > 16777216 || !r.holds(m, 1)) return malformed("cover");
    // The cover lies between the grid points: 3 by 2 points at a split of 2 give (2 * 2) * (1 * 2)
    // = 8 cells.
    const uint64_t cells = uint64_t(d.columns - 1) * d.coverSplit * (uint64_t(d.rows - 1) * d.coverSplit);
    // Runs of at most 255 cells each: fewer run pairs than the cells need cannot fill them.
    if (cells > uint64_t(m / 2) * 255) return malformed("cover cells");
    d.cover.reserve(cells);
    const uint8_t *runs = r.here();
    for (uint32_t i = 0; i + 1 < m; i += 2) {
        // Classes above 17 read as 0. A run of 0 cells is allowed and adds nothing, and an odd
        // last byte has no partner and is passed over.
        const uint8_t count = runs[i], cls = runs[i + 1] > 17 ? 0 : runs[i + 1];
        // Checked before the insert, so the cover never grows past the cells reserved; too few
        // cells are caught after the loop.
        if (d.cover.size() + count > cells) return malformed("cover cells");
        d.cover.insert(d.cover.end(), count, cls);
    }
    r.skip(m);
    if (d.cover.size() != cells) return malformed("cover cells");

    uint32_t blocks;
    if (!r.get(&blocks) || blocks > 4194304) return malformed("blocks");
    // The count is only a claim, so the reserve is also held to 65536 and to the 32-byte records
    // that the remaining bytes can hold.
    d.blocks.reserve(std::min<uint64_t>({blocks, 65536, r.left() / 32}));
    for (uint32_t i = 0; i < blocks; ++i) {
        if (!r.holds(1, 32)) return malformed("block");
        Block k;
        // Only a first byte of exactly 1 sets the flag; the three bytes after it are skipped
        // unread.
        k.flag = r.here()[0] == 1;
        r.skip(4);
        float v[7];
        for (float &f : v) r.get(&f);
        for (float f : v)
            if (!finite(f)) return malformed("block");
        k.centre = {v[0], v[1]};
        k.heading = v[2];
        k.halfLength = v[3];
        k.halfWidth = v[4];
        k.height = v[5];
        k.top = v[6];
        // A block 10 high with its top at 9 is left out, for example, and the parse goes on.
        if (std::min(k.halfLength, k.halfWidth) > 0 && k.height >= 0.5f && k.height < 200 && k.top >= k.height)
            d.blocks.push_back(k);
    }
    // A file may end right after its blocks, which means no roads.
    if (r.left() == 0) return d;
    uint32_t roads;
    if (!r.get(&roads) || roads > 4194304) return malformed("roads");
    for (uint32_t i = 0; i < roads; ++i) {
        FarRoad road;
        uint32_t pc;
        if (!r.skip(4) || !r.get(&road.width) || !finite(road.width) || !r.get(&pc) || pc > 65536 || !r.holds(pc, 8))
            return malformed("road");
        // Safe to size from pc, as its 8-byte points were just found to be present.
        road.points.reserve(pc);
        for (uint32_t k = 0; k < pc; ++k) {
            scenery::Point p;
            r.get(&p[0]);
            r.get(&p[1]);
            if (!finite(p[0]) || !finite(p[1])) return malformed("road");
            road.points.push_back(p);
        }
        // Judged only after the points are read, so that a dropped road still moves the reader on
        // to the next one.
        if (road.points.size() >= 2 && road.width >= 0.5f && road.width < 40) d.roads.push_back(std::move(road));
    }
    return d;
}

// Only the address of data is kept, so it must outlive this object. The offset is the file's
// anchor in metres about lat0, lon0.
FarField::FarField(const FarFieldData &data, double lat0, double lon0) : data_(&data) {
    const auto m = localMetres(data.anchor[0], data.anchor[1], lat0, lon0);
    offset_ = {float(m[0]), float(m[1])};
}

float FarField::ground(float x, float z) const {
    const FarFieldData &d = *data_;
    float u = (x - offset_[0] - d.origin[0]) / d.cell, v = (z - offset_[1] - d.origin[1]) / d.cell;
    // NaN (from an infinite position) takes the first edge.
    u = std::isnan(u) ? 0 : std::clamp(u, 0.0f, float(d.columns) - 1.001f);
    // Stopping short of the last point leaves a neighbour to interpolate with: for 2 rows v ends
    // at 0.999, so i is 0 and the second row is still read.
    v = std::isnan(v) ? 0 : std::clamp(v, 0.0f, float(d.rows) - 1.001f);
    const uint32_t j = uint32_t(u), i = uint32_t(v);
    const uint64_t k = uint64_t(d.columns) * i + j;
    const float fu = u - float(j), fv = v - float(i);
    const auto &h = d.heights;
    // Blends along x in both rows, then between the rows: halfway among 100, 102, 106 and 108 the
    // height is 104.
    return (1 - fv) * ((1 - fu) * h[k] + fu * h[k + 1]) + fv * ((1 - fu) * h[k + d.columns] + fu * h[k + d.columns + 1]);
}

} // namespace vw::farfield
