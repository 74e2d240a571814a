/*
 * Turns a list of geographic points into a Route: the points are put into local metres, thinned,
 * resampled every 2 m and smoothed, then measured. prepareRound drives the whole path and each
 * stage needs the one before it. Stations count metres along the unsmoothed polyline, distances
 * count metres along the finished points, and hostFrame ties the two together. findTurns comes
 * late because it samples the Route being built. Input that fails a check ends in a RouteError
 * instead.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "route/Climbs.h"
#include "route/Passes.h"
#include "route/Roundabouts.h"
#include "route/Route.h"
#include "route/StoredTiles.h"

namespace vw::route {
namespace {

float hdist(const Vec3 &a, const Vec3 &b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Columns or rows of the 9 m ground grid over [lo, hi] with a 258 m margin, saturating.
uint64_t gridCount(float lo, float hi) {
    double v = std::ceil((double(hi) - lo + 516.0) / 9.0) + 1;
    if (!(v < 1.8e19)) return std::numeric_limits<uint64_t>::max();
    return uint64_t(v);
}

} // namespace

// Each pass reads a copy of the previous result, so the order of j does not matter. A loop wraps
// its window across the seam. An open route leaves the n points at either end as they are, so its
// start and finish never move. With n = 6 the window is 13 points, about 24 m.
void smooth(std::vector<Vec3> &points, bool isLoop, int n, int coordinate) {
    size_t N = points.size();
    if (N == 0) return;
    auto get = [&](Vec3 &p) -> float & { return coordinate == 0 ? p.x : coordinate == 1 ? p.y
                                                                                        : p.z; };
    std::vector<float> v(N), u;
    for (size_t i = 0; i < N; ++i) v[i] = get(points[i]);
    float w = float(2 * n + 1);
    for (int pass = 0; pass < 3; ++pass) {
        u = v;
        for (size_t j = 0; j < N; ++j) {
            if (isLoop) {
                float s = 0;
                for (int k = -n; k <= n; ++k) s += u[size_t(((int64_t(j) + k) % int64_t(N) + int64_t(N)) % int64_t(N))];
                v[j] = s / w;
            } else if (int64_t(j) >= n && j + size_t(n) < N) {
                float s = 0;
                for (int k = -n; k <= n; ++k) s += u[size_t(int64_t(j) + k)];
                v[j] = s / w;
            }
        }
    }
    for (size_t i = 0; i < N; ++i) get(points[i]) = v[i];
}

// Walks in half metre steps and compares the direction at s with the one a metre on; a dot product
// under -0.5 means the heading swings by more than 120 degrees. Stopping at L - 1 keeps s + 1 on
// the route, and the jump of 10 m after a hit keeps one turn from being reported twice.
std::vector<float> findTurns(const Route &route) {
    std::vector<float> out;
    float L = route.length;
    if (L - 1 <= 0) return out;
    auto dir = [&](float s) { auto x = route.sample(s); return std::pair{x.dx, x.dz}; };
    auto dotp = [](std::pair<float, float> a, std::pair<float, float> b) { return a.first * b.first + a.second * b.second; };
    float s = 0;
    while (s < L - 1) {
        if (dotp(dir(s), dir(s + 1)) < -0.5f) {
            float lo = s, hi = s + 1;
            auto r = dir(s);
            for (int i = 0; i < 12; ++i) {
                float m = (lo + hi) * 0.5f;
                if (dotp(r, dir(m)) > 0) lo = m;
                else hi = m;
            }
            out.push_back((lo + hi) * 0.5f);
            s += 10;
        }
        s += 0.5f;
    }
    return out;
}

std::pair<std::vector<float>, double> hostFrame(float Lw, std::optional<double> H,
                                                const std::vector<std::pair<float, float>> &P,
                                                const std::vector<size_t> &index, const std::vector<float> &d,
                                                const std::vector<float> &station, bool isLoop) {
    if (!H || !(*H > 1)) return {{}, double(Lw)};
    std::vector<double> c(P.size(), 0);
    for (size_t k = 1; k < P.size(); ++k)
        c[k] = c[k - 1] + double(std::hypot(P[k].first - P[k - 1].first, P[k].second - P[k - 1].second));
    double T = c.empty() ? 0 : c.back();
    size_t m = index.size(), nw = d.size();
    std::vector<float> w(m);
    for (size_t i = 0; i < m; ++i) {
        double t = c[index[i]];
        // Finds the last station at or before t and takes the same share of the world gap as t has
        // of the station gap. Stations are cut at T because an open route's last gap can be
        // shorter than 2 m: on a 5 m route with stations 0, 2, 4, 6, t = 5 gives (5 - 4) / (5 - 4)
        // = 1 and maps to the last distance.
        auto it = std::upper_bound(station.begin(), station.end(), float(t));
        size_t j = it == station.begin() ? 0 : size_t(it - station.begin()) - 1;
        if (j + 1 >= nw) {
            if (!isLoop) {
                w[i] = d[j];
                continue;
            }
            double a = std::min(double(station[j]), T), b = T;
            w[i] = float(d[j] + std::clamp((t - a) / std::max(b - a, 1e-9), 0.0, 1.0) * (double(Lw) - d[j]));
            continue;
        }
        double a = std::min(double(station[j]), T), b = std::min(double(station[j + 1]), T);
        w[i] = float(d[j] + std::clamp((t - a) / std::max(b - a, 1e-9), 0.0, 1.0) * (double(d[j + 1]) - d[j]));
    }
    if (m < 3) return {w, *H};
    double step = *H / double(m - 1);
    int64_t u = std::max<int64_t>(1, int64_t(std::llround(40.0 / step)));
    std::vector<float> frame(m);
    int64_t M1 = int64_t(m) - 1;
    for (int64_t i = 0; i < int64_t(m); ++i) {
        // The window spans about 40 host metres each way. On an open route it shrinks to the point
        // alone at both ends, so the first and last entries keep their values.
        int64_t f = isLoop ? u : std::min({i, u, M1 - i});
        double s = 0;
        for (int64_t k = i - f; k <= i + f; ++k) {
            if (isLoop) {
                // Floor division gives the lap q, and r is the entry within it. With M1 = 100, k =
                // -1 gives q = -1 and r = 99, so the sum takes entry 99 less one world length and
                // the average runs on across the seam.
                int64_t q = k >= 0 ? k / M1 : -((-k + M1 - 1) / M1);
                int64_t r = k - q * M1;
                s += double(w[size_t(r)]) + double(Lw) * double(q);
            } else {
                s += w[size_t(k)];
            }
        }
        frame[size_t(i)] = float(s / double(2 * f + 1));
    }
    return {frame, *H};
}

std::variant<Route, RouteError> Route::prepareRound(const RouteInput &input, const std::vector<Ring> &rings) {
    const auto &in = input.points;
    if (in.empty()) return RouteError {"route has no points"};
    double base = in[0].ele;
    for (const auto &p : in) base = std::min(base, p.ele);
    double lat0 = in[0].lat, lon0 = in[0].lon;
    std::vector<Vec3> kept;
    std::vector<size_t> index;
    index.reserve(in.size());
    for (const auto &p : in) {
        if (!std::isfinite(p.lat) || !std::isfinite(p.lon) || !std::isfinite(p.ele))
            return RouteError {"route has non-finite coordinates"};
        const auto m = localMetres(p.lat, p.lon, lat0, lon0);
        Vec3 q {float(m[0]), float(p.ele - base), float(m[1])};
        // Points within 0.5 m of the last kept one are dropped, but index still records which kept
        // point stands for each input point, as hostFrame makes one entry per input point.
        if (kept.empty() || hdist(q, kept.back()) > 0.5f) kept.push_back(q);
        index.push_back(kept.size() - 1);
    }
    if (kept.size() < 2) return RouteError {"route needs at least two distinct points"};
    auto tooLarge = [](const std::vector<Vec3> &pts) {
        float x0 = pts[0].x, x1 = x0, z0 = pts[0].z, z1 = z0;
        for (const auto &p : pts) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            z0 = std::min(z0, p.z);
            z1 = std::max(z1, p.z);
        }
        uint64_t W = gridCount(x0, x1), H = gridCount(z0, z1), cells;
        bool overflow = __builtin_mul_overflow(W, H, &cells);
        return std::tuple {overflow || cells > 2500000000ull, W, H, x0 - 258.0f, z0 - 258.0f};
    };
    if (std::get<0>(tooLarge(kept))) return RouteError {"route is too large"};
    bool isLoop = input.isLoop ? *input.isLoop : hdist(kept.front(), kept.back()) < 30.0f;
    if (isLoop) {
        if (hdist(kept.front(), kept.back()) > 0.5f) kept.push_back(kept.front());
        else kept.back() = kept.front();
    }
    std::vector<Vec3> pts {kept[0]};
    float carried = 0;
    for (size_t s = 0; s + 1 < kept.size(); ++s) {
        const Vec3 &a = kept[s], &b = kept[s + 1];
        float l = hdist(a, b);
        // carried is the distance since the last point laid, so the 2 m rhythm runs on across
        // corners. With two 3 m segments the first lays a point at 2 and carries 1; the second
        // starts at t = 1 and lays points at 4 and 6 m.
        float t = 2 - carried;
        while (t <= l) {
            pts.push_back(a + (b - a) * (t / l));
            t += 2;
        }
        carried = l - (t - 2);
    }
    if (hdist(pts.back(), kept.back()) > 0.6f) pts.push_back(kept.back());
    if (pts.size() < 4) return RouteError {"route is too short"};
    // On a loop the last point lies within 0.6 m of the start, and the wrap from last to first
    // takes its place. The count above is taken before this, so a loop can go on with three
    // points.
    if (isLoop) pts.pop_back();
    smooth(pts, isLoop, 6, 0);
    smooth(pts, isLoop, 6, 2);
    smooth(pts, isLoop, 12, 1);
    // One height where the road is used twice, then the paths around the scenery's roundabouts.
    passes::apply(pts, isLoop);
    std::vector<float> stations(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) stations[i] = 2.0f * float(i);
    rings::insert(pts, stations, rings);
    {
        auto [large, W, H, ox, oz] = tooLarge(pts);
        (void)large;
        auto tiles = storedTiles(pts, isLoop, W, H, ox, oz);
        uint64_t flagged = 0;
        for (uint8_t f : tiles) flagged += f;
        // A tile has 24 x 24 = 576 cells, so 6944 tiles (3999744 cells) pass and 6945 do not.
        if (flagged * 576 > 4000000) return RouteError {"route is too long"};
    }
    Route r;
    r.isLoop = isLoop;
    r.base = float(base);
    r.points = std::move(pts);
    size_t n = r.points.size();
    r.distances.resize(n);
    r.distances[0] = 0;
    for (size_t i = 1; i < n; ++i) r.distances[i] = r.distances[i - 1] + hdist(r.points[i], r.points[i - 1]);
    r.length = r.distances.back() + (isLoop ? hdist(r.points.back(), r.points.front()) : 0.0f);
    r.grades.resize(n);
    for (size_t i = 0; i < n; ++i) {
        int64_t a = int64_t(i) - 5, b = int64_t(i) + 5;
        if (isLoop) {
            a = (a % int64_t(n) + int64_t(n)) % int64_t(n);
            b = b % int64_t(n);
        } else {
            a = std::max<int64_t>(a, 0);
            b = std::min<int64_t>(b, int64_t(n) - 1);
        }
        // On a loop the window wraps: with 100 points, i = 2 looks from point 97 to point 7, and
        // the run is the rest of the lap plus the distance of point 7. The floor of 0.1 m keeps
        // the division finite when both ends fall on one point.
        float run = r.distances[size_t(b)] - r.distances[size_t(a)];
        if (isLoop && b < a) run = r.length - r.distances[size_t(a)] + r.distances[size_t(b)];
        r.grades[i] = std::clamp((r.points[size_t(b)].y - r.points[size_t(a)].y) / std::max(run, 0.1f), -0.3f, 0.3f);
    }
    std::vector<std::pair<float, float>> poly;
    poly.reserve(kept.size());
    for (const auto &p : kept) poly.emplace_back(p.x, p.z);
    std::tie(r.host, r.hostLength) = hostFrame(r.length, input.length, poly, index, r.distances, stations, isLoop);
    for (const auto &ring : rings) {
        bool inside = false;
        for (size_t i = 0; i < n; ++i) {
            const bool now = rings::inside(ring, r.points[i]);
            if (now && !inside) r.rings.push_back({r.distances[i], r.distances[i]});
            if (now) r.rings.back().end = r.distances[i];
            inside = now;
        }
    }
    r.turns = findTurns(r);
    // Climbs on the host profile (the given points at even spacing over the frame length), their
    // ends taken into world distances through the host table.
    std::vector<double> hd(in.size()), he(in.size());
    const double spacing = r.hostLength / double(std::max<size_t>(in.size() - 1, 1));
    for (size_t i = 0; i < in.size(); ++i) {
        hd[i] = double(i) * spacing;
        he[i] = in[i].ele;
    }
    auto toWorld = [&](double h) {
        const size_t m = r.host.size();
        if (m < 2 || !(r.hostLength > 0)) return float(h);
        const double u = std::clamp(h, 0.0, r.hostLength) / r.hostLength * double(m - 1);
        // At h = hostLength, u is m - 1; the cap on k makes that the far end of the last gap
        // instead of a read past the table.
        const size_t k = std::min(m - 2, size_t(std::floor(u)));
        return float(r.host[k] + (u - double(k)) * (double(r.host[k + 1]) - r.host[k]));
    };
    for (const auto &c : climbs::climbs(hd, he, spacing)) r.climbs.push_back({toWorld(c.start), toWorld(c.end)});
    return r;
}

} // namespace vw::route
