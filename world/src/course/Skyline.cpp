/*
 * Decodes the bytes of a skyline file and interpolates the heights of its grids.
 * SkylineData::fromBytes unpacks the input, chooses the version by the eight-byte mark at the
 * front, and fills either the fixed bands or a shared field. One Reader is passed down through
 * readField and readLimits, so the reads must stay in file order. A failed check abandons the
 * whole result; no half-filled data reaches the caller.
 */
#include "course/Skyline.h"

#include <cmath>
#include <cstring>

#include "course/ByteReader.h"
#include "course/CourseFile.h"

namespace vw::skyline {
namespace {

using Reader = course::ByteReader;

// A NaN nearKm fails the comparisons and an infinite one cannot lie below a finite farKm, so only
// farKm needs isfinite.
bool limitsOk(float nearKm, float farKm) { return std::isfinite(farKm) && nearKm >= 0 && nearKm < farKm; }

bool readLimits(Reader &r, uint32_t count, std::vector<std::pair<float, float>> *out) {
    // Each pair takes two 4-byte floats. Checking them all here is what lets the loop ignore the
    // results of get.
    if (!r.holds(count, 8)) return false;
    out->reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        float a, b;
        r.get(&a);
        r.get(&b);
        if (!limitsOk(a, b)) return false;
        out->push_back({a, b});
    }
    return true;
}

bool readField(Reader &r, uint32_t bands, uint32_t samples, field::Field *f) {
    if (!readLimits(r, bands, &f->limits)) return false;
    uint32_t grids;
    if (!r.get(&grids) || grids > 8) return false;
    for (uint32_t g = 0; g < grids; ++g) {
        field::Grid grid;
        if (!r.get(&grid.lat0) || !r.get(&grid.lon0) || !r.get(&grid.dlat) || !r.get(&grid.dlon)) return false;
        // The steps must be above zero because Grid::at divides by them and takes rows and columns
        // to grow with latitude and longitude.
        if (!std::isfinite(grid.lat0) || !std::isfinite(grid.lon0) || !std::isfinite(grid.dlat) ||
            !std::isfinite(grid.dlon) || !(grid.dlat > 0) || !(grid.dlon > 0))
            return false;
        if (!r.get(&grid.columns) || !r.get(&grid.rows)) return false;
        if (grid.columns < 2 || grid.columns > 8192 || grid.rows < 2 || grid.rows > 8192) return false;
        const uint64_t cells = uint64_t(grid.columns) * grid.rows;
        if (!r.holds(cells, 2)) return false;
        grid.heights.resize(cells);
        for (auto &h : grid.heights) {
            int16_t v = 0;
            r.get(&v);
            h = float(v);
        }
        f->grids.push_back(std::move(grid));
    }
    uint32_t views;
    if (!r.get(&views) || views > 64) return false;
    for (uint32_t v = 0; v < views; ++v) {
        field::View view;
        uint32_t count;
        if (!r.get(&view.lat) || !r.get(&view.lon) || !std::isfinite(view.lat) || !std::isfinite(view.lon)) return false;
        if (!r.get(&count) || count < 1 || count > 16) return false;
        // A view has its own band count, separate from the field's; limits ends up with exactly
        // count entries, which the index b below relies on.
        if (!readLimits(r, count, &view.limits)) return false;
        if (!r.holds(uint64_t(count) * samples, 4)) return false;
        for (uint32_t b = 0; b < count; ++b) {
            field::ViewBand band;
            band.samples.reserve(samples);
            const auto [nearKm, farKm] = view.limits[b];
            for (uint32_t i = 0; i < samples; ++i) {
                uint16_t code = 0;
                int16_t alt = 0;
                r.get(&code);
                r.get(&alt);
                // Code 65535 marks a sample without a distance; 0 to 65534 span the band evenly.
                // With limits of 10 and 50 km, code 32767 gives 10 + 40 * 0.5 = 30 km.
                const float d = code == 65535 ? NAN : float(nearKm + (farKm - nearKm) * double(code) / 65534.0);
                band.samples.push_back({d, float(alt) / 1000.f});
            }
            view.bands.push_back(std::move(band));
        }
        f->views.push_back(std::move(view));
    }
    return true;
}

} // namespace

std::optional<double> field::Grid::at(double lat, double lon) const {
    const double u = (lon - lon0) / dlon, v = (lat - lat0) / dlat;
    // NaN needs its own test, since it would pass the comparisons and reach the integer casts. The
    // upper bounds keep the right and upper neighbours inside heights: with 21 columns, u = 19.5
    // blends columns 19 and 20, while u = 20 gives none.
    if (std::isnan(u) || std::isnan(v) || u < 0 || v < 0 || u >= columns - 1.0 || v >= rows - 1.0) return std::nullopt;
    const size_t i = size_t(std::floor(u)) + size_t(columns) * size_t(std::floor(v));
    const double fu = u - std::floor(u), fv = v - std::floor(v);
    return (1 - fv) * ((1 - fu) * heights[i] + fu * heights[i + 1]) +
           fv * ((1 - fu) * heights[i + columns] + fu * heights[i + columns + 1]);
}

std::variant<SkylineData, SkylineError> SkylineData::fromBytes(const uint8_t *bytes, size_t length) {
    const SkylineError malformed {SkylineError::Kind::malformed};
    auto plain = course_file::unpack(bytes, length);
    if (!std::holds_alternative<course_file::Plain>(plain)) return malformed;
    const auto &b = std::get<course_file::Plain>(plain);
    // Must come before the memcmp calls, which read eight bytes.
    if (b.size() < 8) return SkylineError {SkylineError::Kind::notSkyline};
    const bool v1 = std::memcmp(b.data(), "VWSKYL01", 8) == 0, v2 = std::memcmp(b.data(), "VWSKYL02", 8) == 0;
    if (!v1 && !v2) return SkylineError {SkylineError::Kind::notSkyline};
    Reader r(b.data(), b.size());
    r.skip(8);
    SkylineData d;
    uint32_t bands;
    if (!r.get(&d.samples) || !r.get(&bands) || d.samples < 8 || d.samples > 8192 || bands < 1 || bands > 4)
        return malformed;
    if (v1) {
        if (!r.get(&d.lat) || !r.get(&d.lon) || !r.get(&d.altitude) || !std::isfinite(d.altitude)) return malformed;
        // Steps over 8 bytes per band, then makes sure of three 4-byte floats for every sample.
        if (!r.skip(size_t(8) * bands) || !r.holds(uint64_t(bands) * d.samples, 12)) return malformed;
        d.bands.resize(bands);
        for (auto &band : d.bands) {
            band.resize(d.samples);
            for (auto &s : band) {
                r.get(&s.sine);
                r.get(&s.distance);
                r.get(&s.altitude);
                if (!std::isfinite(s.sine) || !std::isfinite(s.distance) || !std::isfinite(s.altitude)) return malformed;
            }
        }
        return d; // bytes after the last band are not read
    }
    auto f = std::make_shared<field::Field>();
    // Unlike version 1, a version-2 file must end exactly where its last view does.
    if (!readField(r, bands, d.samples, f.get()) || r.left() != 0) return malformed;
    // From here the field is const, so copies of the data and worker requests can share it without
    // a lock.
    d.field = std::move(f);
    return d;
}

} // namespace vw::skyline
