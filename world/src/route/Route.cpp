/*
 * Answers queries by distance along a prepared route. Most go through reduce, which wraps or
 * clamps the distance, and lookup, which finds the two points around it and the fraction between
 * them; positions, grades and the spline are mixed from that. A second group converts between
 * route distance and host distance through the host table, whose entries are route distances at
 * equal host steps. The lookups need points to be non-empty and both distances and host to be
 * ascending.
 */
#include "route/Route.h"

#include <algorithm>
#include <cmath>

#include "core/base/Fault.h"

namespace vw::route {

float Route::reduce(float d) const {
    if (isLoop) {
        float r = std::fmod(d, length);
        if (r < 0) r += std::fabs(length);
        // A zero length or a NaN distance makes fmod return NaN, which becomes 0 here.
        return std::isfinite(r) ? r : 0.0f;
    }
    // std::clamp needs its upper bound to be no lower than 0, so the length is checked first; the
    // negated test also catches NaN.
    if (!(length >= 0)) VW_FAULT("route length is not valid");
    if (std::isnan(d)) return 0;
    return std::clamp(d, 0.0f, length);
}

Route::Seg Route::lookup(float r) const {
    size_t n = points.size();
    auto it = std::upper_bound(distances.begin(), distances.end(), r);
    size_t i = it == distances.begin() ? 0 : size_t(it - distances.begin()) - 1;
    i = std::min(i, n - 1);
    size_t j;
    float e;
    if (i + 1 < n) {
        j = i + 1;
        e = distances[j];
    } else if (isLoop) {
        // A loop closes from its last point to its first: with distances 0, 10, 20 and length 30,
        // r = 25 gives i = 2, j = 0, t = 0.5.
        j = 0;
        e = length;
    } else {
        j = i;
        e = distances[i];
    }
    float t = std::clamp((r - distances[i]) / std::max(e - distances[i], 0.0001f), 0.0f, 1.0f);
    return {i, j, t};
}

Vec3 Route::pointAt(float d) const {
    float r = reduce(d);
    Seg s = lookup(r);
    return points[s.i] * (1 - s.t) + points[s.j] * s.t;
}

Sample Route::sample(float d) const {
    float r = reduce(d);
    Seg s = lookup(r);
    Sample out;
    out.position = points[s.i] * (1 - s.t) + points[s.j] * s.t;
    out.grade = grades[s.i] + s.t * (grades[s.j] - grades[s.i]);
    // The heading comes from a chord of up to 6 m around the point, which smooths out single
    // corners; at the ends of an open route pointAt clamps, so the chord shortens to 3 m.
    Vec3 a = pointAt(r + 3), b = pointAt(r - 3);
    float vx = a.x - b.x, vz = a.z - b.z;
    float inv = 1.0f / std::sqrt(vx * vx + vz * vz);
    if (inv > 0 && std::isfinite(inv)) {
        out.dx = vx * inv;
        out.dz = vz * inv;
    } else {
        out.dx = 0;
        out.dz = 1;
    }
    return out;
}

std::pair<float, float> Route::curve(float d) const {
    float r = reduce(d);
    Seg s = lookup(r);
    int64_t n = int64_t(points.size());
    // The spline reaches one point back and two ahead, so indexes wrap on a loop and repeat the
    // end point on an open route.
    auto through = [&](int64_t k) -> const Vec3 & {
        if (isLoop) k = ((k % n) + n) % n;
        else k = std::clamp<int64_t>(k, 0, n - 1);
        return points[size_t(k)];
    };
    float t = s.t, t2 = t * t, t3 = t2 * t;
    // Uniform cubic B-spline weights, which sum to 1. At t = 0 they are 1/6, 4/6, 1/6 and 0, so
    // the curve passes near the points rather than through them.
    float b0 = (1 - t) * (1 - t) * (1 - t) / 6, b1 = (3 * t3 - 6 * t2 + 4) / 6;
    float b2 = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6, b3 = t3 / 6;
    int64_t i = int64_t(s.i);
    const Vec3 &p0 = through(i - 1), &p1 = through(i), &p2 = through(i + 1), &p3 = through(i + 2);
    return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.z + b1 * p1.z + b2 * p2.z + b3 * p3.z};
}

float Route::atHost(double h) const {
    size_t m = host.size();
    double H = hostLength, L = length, w;
    if (m >= 2 && H > 0) {
        double laps = 0, hh;
        if (isLoop) {
            laps = std::floor(h / H);
            hh = h - laps * H;
        } else {
            hh = std::clamp(h, 0.0, H);
        }
        double u = hh / H * double(m - 1);
        // With 0.0 as its first argument std::max turns a NaN into 0, so the cast is defined; the
        // NaN stays in w and ends as distance 0.
        size_t k = std::min(m - 2, size_t(std::max(0.0, std::floor(u))));
        // For host {0, 10, 30} and hostLength 40, h = 30 gives u = 1.5, k = 1 and w = 20; toHost
        // takes 20 back to 30.
        w = laps * L + host[k] + (u - double(k)) * (double(host[k + 1]) - host[k]);
    } else {
        w = h;
    }
    if (isLoop) {
        w = std::fmod(w, L);
        if (w < 0) w += std::fabs(L);
        // Narrowing to float can round w up to the full length, so it is wrapped once more.
        float f = std::fmod(float(w), length);
        if (f < 0) f += std::fabs(length);
        return std::isfinite(f) ? f : 0.0f;
    }
    if (std::isnan(w)) return 0;
    return float(std::clamp(w, 0.0, L));
}

double Route::toHost(float d) const {
    float r = reduce(d);
    size_t m = host.size();
    if (m < 2) return r;
    auto it = std::upper_bound(host.begin(), host.end(), r);
    size_t k = it == host.begin() ? 0 : size_t(it - host.begin()) - 1;
    k = std::min(k, m - 2);
    // The tiny floor avoids dividing by zero where two neighbouring entries are equal.
    double t = std::clamp((double(r) - host[k]) / std::max(double(host[k + 1]) - host[k], 0.000001), 0.0, 1.0);
    return hostLength * (double(k) + t) / double(m - 1);
}

float Route::stretchAt(double h) const {
    size_t m = host.size();
    if (m < 2 || !(hostLength > 0)) return 1;
    double hh = isLoop ? h - std::floor(h / hostLength) * hostLength : std::clamp(h, 0.0, hostLength);
    double u = hh / hostLength * double(m - 1);
    size_t k = std::min(m - 2, size_t(std::max(0.0, std::floor(u))));
    double step = hostLength / double(m - 1);
    // The slope of the table, in route metres per host metre, is constant within a segment: in the
    // table 0, 10, 30 over 40 m, h = 10 gives 10 / 20 = 0.5.
    return float((double(host[k + 1]) - host[k]) / step);
}

float Route::roundabout(float d, float before, float after) const {
    auto ease = [](float u) { return u * u * (3 - 2 * u); };
    float best = 0;
    for (const Span &span : rings) {
        // u measures how far d lies into a window that opens `before` metres ahead of the span.
        // For a span of 100 to 140 with 60 and 20, d = 45 gives u = 5, halfway up the 10 m ramp,
        // so 0.5.
        float u = before + (d - span.start);
        if (isLoop && length != 0) {
            // Wrapping lets a window run over the seam: span 990 to 999, length 1000, d = 5 and
            // before = 60 give −925, which becomes 75.
            u = std::fmod(u, length);
            if (u < 0) u += std::fabs(length);
        }
        const float w = before + (span.end - span.start) + after;
        if (!(u >= 0 && u <= w)) continue;
        best = std::max(best, ease(std::clamp(u / 10, 0.0f, 1.0f)) * ease(std::clamp((w - u) / 10, 0.0f, 1.0f)));
    }
    return best;
}

} // namespace vw::route
