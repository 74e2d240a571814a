/*
 * Turns height grids, precomputed views or stored bands into skyline samples: for each azimuth and
 * distance band, the sine of the highest land's elevation angle with its distance and altitude in
 * kilometres. A march along each azimuth fills the bands and the relief raster from the grids,
 * then a second step adds the views' samples and closes narrow dips, so it has to run last. Both
 * keep a sample only if its sine beats the stored one, which is why bands start at -1, meaning no
 * land. Stored bands skip all this and are only filtered by the cut.
 */
#include "course/Sighting.h"

#include <cmath>
#include <limits>

namespace vw::skyline::field {
namespace {

constexpr double kR = 6371008.8;
constexpr double kDegPerMetre = 8.99320363724538e-6;
constexpr double kRad = M_PI / 180.0;
// Rays end here, in metres.
constexpr double kFar = 40000.0;

// The first grid that holds the point, grid 0 first.
const Grid *holding(const Field &f, double lat, double lon, double *h) {
    for (const Grid &g : f.grids)
        if (auto v = g.at(lat, lon)) {
            *h = *v;
            return &g;
        }
    return nullptr;
}

// Central differences over one cell each way give the slope, with degrees turned into metres. The
// result is the unit normal's east and south parts: ground rising north at 45 degrees gives (0,
// 0.707). If a neighbour is missing the land counts as level.
std::pair<float, float> normalAt(const Grid &g, double lat, double lon) {
    auto w = g.at(lat, lon - g.dlon), e = g.at(lat, lon + g.dlon), s = g.at(lat - g.dlat, lon), n = g.at(lat + g.dlat, lon);
    if (!w || !e || !s || !n) return {0, 0};
    const double gx = (*e - *w) / (2 * g.dlon * kRad * kR * std::cos(lat * kRad));
    const double gy = (*n - *s) / (2 * g.dlat * kRad * kR);
    const double len = std::sqrt(gx * gx + gy * gy + 1);
    return {float(-gx / len), float(gy / len)};
}

// Curvature lowers land by distance² / 2R, and the factor 0.87 takes off 13% for refraction. At 10
// km the drop is about 6.8 m, so a 600 m top seen from 100 m gives 493.2 m over 10 km, a sine near
// 0.049.
float sineOf(double distance, double h, double eyeAlt) {
    const double e = h + 0.87 * distance * distance / (-2 * kR) - eyeAlt;
    return float(e / std::sqrt(distance * distance + e * e));
}

// Compares only upper ends, in kilometres, so the limits must ascend. With ends 8, 20 and 40, 8000
// m falls in band 1 and 40000 m in none (-1).
int bandFor(const Field &f, double metres) {
    for (size_t m = 0; m < f.limits.size(); ++m)
        if (double(f.limits[m].second) * 1000 > metres) return int(m);
    return -1;
}

} // namespace

// Writes only columns first to last - 1, so calls with separate ranges touch separate elements.
// The caller sizes and clears both outputs beforehand.
void march(const Field &f, uint32_t n, const Eye &eye, const Cut &cut, uint32_t first, uint32_t last,
           std::vector<Band> &bands, std::vector<std::array<float, 4>> &relief) {
    // At least 1 m, since sineOf would divide zero by zero at distance 0 with the eye on the
    // ground.
    const double start = std::max(std::max(double(cut.minimum), 0.0), 1.0);
    if (f.grids.empty() || start >= kFar || n == 0) return;
    // An eye inside the last grid lets a ray stop at its first point off the grids, which loses
    // nothing while that grid encloses the others. An eye outside may still have land ahead, so
    // the ray steps on across the gap.
    const bool eyeInLast = f.grids.back().at(eye.lat, eye.lon).has_value();
    for (uint32_t i = first; i < last && i < n; ++i) {
        const double theta = 2 * M_PI * i / n;
        double F = start;
        float highest = -std::numeric_limits<float>::infinity();
        int row = 0;
        int lastRow = -1;
        std::array<float, 4> lastEntry {};
        while (F < kFar) {
            const double lat = eye.lat + std::cos(theta) * F * kDegPerMetre;
            const double lon = eye.lon + std::sin(theta) * F * kDegPerMetre / std::cos(eye.lat * kRad);
            double h = 0;
            const Grid *g = holding(f, lat, lon, &h);
            if (!g) {
                if (eyeInLast) break;
                F += std::max(0.006 * F, 200.0);
                continue;
            }
            const float s = sineOf(F, h, eye.alt);
            // Relief takes only land rising above everything nearer on the ray. The box is not
            // applied here, so land inside it still fills and hides relief.
            if (s > highest) {
                bool normalMade = false;
                std::pair<float, float> nrm {0, 0};
                // Row centres lie 0.0044 apart in sine from -0.0778 up. A sine of 0.049 fills rows
                // up to 28 (centre 0.0454); row never steps back, so the nearest land reaching a
                // row keeps it.
                while (row < kReliefRows && -0.08 + 0.0044 * (row + 0.5) <= s) {
                    if (!normalMade) nrm = normalAt(*g, lat, lon), normalMade = true;
                    lastEntry = {float(F / 1000), float(h / 1000), nrm.first, nrm.second};
                    relief[size_t(row) * n + i] = lastEntry;
                    lastRow = row;
                    ++row;
                }
                highest = s;
            }
            // Not tied to the highest sine so far: each band keeps its own best land even when a
            // nearer band hides it.
            if (!f.limits.empty() && F >= cut.minimum) {
                const int m = bandFor(f, F);
                if (m >= 0 && !cut.contains(lat, lon) && bands[size_t(m)][i].sine < s)
                    bands[size_t(m)][i] = {s, float(F / 1000), float(h / 1000)};
            }
            // Half a grid row, or 0.6% of the distance once that is longer: with 100 m rows, 50 m
            // steps up to about 8.3 km.
            F += std::max(0.5 * g->dlat * kRad * kR, 0.006 * F);
        }
        // Up to four rows above the top repeat its entry with the distance negated, which tells a
        // cap from land really met.
        if (lastRow >= 0) {
            const std::array<float, 4> cap {-lastEntry[0], lastEntry[1], lastEntry[2], lastEntry[3]};
            for (int k = lastRow + 1; k <= std::min(lastRow + 4, kReliefRows - 1); ++k) relief[size_t(k) * n + i] = cap;
        }
    }
}

void finish(const Field &f, uint32_t n, const Eye &eye, const Cut &cut, std::vector<Band> &bands) {
    if (n == 0) return;
    struct Recorded {
        bool ok = false;
        int eyeBand = -1;
        bool viewNearer = false;
        double p = 0, w = 0, h = 0, viewDistance = 0;
        float sine = -1;
    };
    for (const View &view : f.views) {
        const double eyeEast = kR * kRad * (eye.lon - view.lon) * std::cos(view.lat * kRad);
        const double eyeNorth = kR * kRad * (eye.lat - view.lat);
        for (size_t vb = 0; vb < view.bands.size(); ++vb) {
            const auto &samples = view.bands[vb].samples;
            std::vector<Recorded> rec(samples.size());
            // Azimuths are worked out from n, so a view's sample i must stand for the same
            // direction as the eye's.
            for (size_t i = 0; i < samples.size() && i < n; ++i) {
                if (std::isnan(samples[i].first)) continue;
                const double D = double(samples[i].first) * 1000, theta = 2 * M_PI * double(i) / n;
                const double ye = D * std::sin(theta) - eyeEast, xn = D * std::cos(theta) - eyeNorth;
                const double w = std::hypot(ye, xn);
                const int eb = bandFor(f, w);
                const double lat = view.lat + D * std::cos(theta) * kDegPerMetre;
                const double lon = view.lon + D * std::sin(theta) * kDegPerMetre / std::cos(view.lat * kRad);
                if (w < cut.minimum || eb < 0 || cut.contains(lat, lon)) continue;
                Recorded &r = rec[i];
                r.ok = true;
                r.eyeBand = eb;
                const int byView = bandFor(f, D);
                // Land 7 km from the view but 9 km from the eye, with a limit at 8 km, goes into
                // the eye's band first and into the view's nearer band in the second pass.
                r.viewNearer = byView >= 0 && byView < eb;
                double a = std::atan2(ye, xn);
                if (a < 0) a += 2 * M_PI;
                r.p = a / (2 * M_PI) * n;
                r.h = double(samples[i].second) * 1000;
                r.w = w;
                r.viewDistance = D;
                r.sine = sineOf(w, r.h, eye.alt);
            }
            for (int pass = 0; pass < 2; ++pass) {
                auto bandOf = [&](const Recorded &r) { return pass == 0 ? r.eyeBand : bandFor(f, r.viewDistance); };
                for (size_t j = 0; j < rec.size(); ++j) {
                    const Recorded &r = rec[j];
                    if (!r.ok || (pass == 1 && !r.viewNearer)) continue;
                    const int m = bandOf(r);
                    if (m < 0 || size_t(m) >= bands.size()) continue;
                    Band &band = bands[size_t(m)];
                    // A position such as 63.7 of 64 rounds to 64, so the modulo brings it back to
                    // 0.
                    const size_t at = size_t(std::llround(r.p)) % n;
                    if (band[at].sine < r.sine) band[at] = {r.sine, float(r.w / 1000), float(r.h / 1000)};
                    const Recorded &q = rec[(j + 1) % rec.size()];
                    if (!q.ok || (pass == 1 && !q.viewNearer) || bandOf(q) != m) continue;
                    const double larger = std::max(r.viewDistance, q.viewDistance);
                    // Neighbours are joined only if their view distances differ by at most 12% of
                    // the larger: 10 and 11 km join, 10 and 12 km do not, so no land is drawn
                    // between separate ridges.
                    if (std::fabs(r.viewDistance - q.viewDistance) > 0.12 * larger) continue;
                    double qp = q.p;
                    // Takes the short way round north: from 63.6 to 0.4 of 64 becomes 63.6 to
                    // 64.4, which fills only sample 0, halfway between.
                    if (qp - r.p > n / 2.0) qp -= n;
                    else if (r.p - qp > n / 2.0) qp += n;
                    for (double x = std::ceil(std::min(r.p, qp)); x <= std::max(r.p, qp); x += 1) {
                        const double t = qp == r.p ? 0 : (x - r.p) / (qp - r.p);
                        const float s = float(r.sine + t * (q.sine - r.sine));
                        const int64_t k = ((int64_t(x) % int64_t(n)) + int64_t(n)) % int64_t(n);
                        if (band[size_t(k)].sine < s)
                            band[size_t(k)] = {s, float((r.w + t * (q.w - r.w)) / 1000), float((r.h + t * (q.h - r.h)) / 1000)};
                    }
                }
            }
        }
    }
    for (Band &band : bands) {
        // Reading from a copy keeps a filled sample from feeding the next one.
        const Band copy = band;
        const size_t N = copy.size();
        if (N == 0) continue;
        auto at = [&](int64_t k) -> const Sample & { return copy[size_t(((k % int64_t(N)) + int64_t(N)) % int64_t(N))]; };
        for (size_t k = 0; k < N; ++k) {
            const int64_t i = int64_t(k);
            const Sample &l1 = at(i - 1), &l2 = at(i - 2), &r1 = at(i + 1), &r2 = at(i + 2);
            const Sample &left = l1.sine >= l2.sine ? l1 : l2, &right = r1.sine >= r2.sine ? r1 : r2;
            const float m = std::min(left.sine, right.sine);
            // Raised to the lower of the two sides' best, each taken over two samples, so a gap
            // one or two wide between land closes. Distance and altitude come from the side that
            // gave the sine.
            if (copy[k].sine < m && m > -1) {
                const Sample &from = left.sine < right.sine ? left : right;
                band[k] = {m, from.distance, from.altitude};
            }
        }
    }
}

Sighting sight(const Field &f, uint32_t n, const Eye &eye, const Cut &cut) {
    Sighting s;
    s.bands.assign(f.limits.size(), Band(n, Sample {-1, 0, 0}));
    s.relief.assign(size_t(kReliefRows) * n, {0, 0, 0, 0});
    march(f, n, eye, cut, 0, n, s.bands, s.relief);
    finish(f, n, eye, cut, s.bands);
    return s;
}

} // namespace vw::skyline::field

namespace vw::skyline {

std::pair<Sighting, float> bandsAt(const SkylineData &data, const std::optional<field::Eye> &eye, const Cut &cut) {
    if (data.field) {
        if (eye) return {field::sight(*data.field, data.samples, *eye, cut), float(eye->alt)};
        Sighting none;
        none.bands.assign(data.field->limits.size(), Band(data.samples, Sample {-1, 0, 0}));
        return {std::move(none), 0.0f};
    }
    Sighting fixed;
    fixed.bands = data.bands;
    // This exact cut returns the bands unfiltered, so a stored sample at 0.5 km survives here but
    // not with a minimum of 999.
    if (cut.minimum == 1000.0f && !cut.hasBox) return {std::move(fixed), data.altitude};
    constexpr double k = 8.99320363724538e-6; // degrees of latitude per metre
    const double toRad = M_PI / 180.0;
    for (Band &band : fixed.bands) {
        for (size_t i = 0; i < band.size(); ++i) {
            Sample &s = band[i];
            const double D = double(s.distance) * 1000.0;
            bool out = D < double(cut.minimum);
            if (!out && cut.hasBox) {
                // The azimuth follows from the index and the band's own length, and the land's
                // place is then rebuilt from the data's centre to test it against the box.
                const double theta = 2 * M_PI * double(i) / double(band.size());
                const double lat = data.lat + std::cos(theta) * D * k;
                const double lon = data.lon + std::sin(theta) * D * k / std::cos(data.lat * toRad);
                out = cut.contains(lat, lon);
            }
            if (out) s = {-1, 0, 0};
        }
    }
    return {std::move(fixed), data.altitude};
}

} // namespace vw::skyline
