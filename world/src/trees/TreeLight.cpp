/*
 * Traces rays through ellipsoidal crowns and turns the absorbing length into sun and sky light.
 * `Light::make` stores the shades, lays out nine weighted sky directions and then computes seven
 * probes per own mass, which leave that mass out. `at` sums over every shade for each direction,
 * whereas `inMass` blends the stored probes and adds the mass's own absorption, tracing one ray at
 * most. Ray directions must be unit vectors, since `depth` relies on that for its early exits and
 * for lengths in metres.
 */
#include "trees/TreeLight.h"

#include <cmath>

namespace vw::terrain::tree_light {
namespace {

constexpr float kPi = 3.14159265f;

Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 axesOf(const Shade &s) { return {1 / s.inverseAxes.x, 1 / s.inverseAxes.y, 1 / s.inverseAxes.z}; }

// The order (centre, +x, -x, +y, -y, +z, -z) must match the weights `w` in `inMass`, which pair
// with the probes by index.
constexpr Vec3 kProbeOffsets[7] = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

} // namespace

float depth(const Shade &s, Vec3 p, Vec3 d) {
    const Vec3 m = s.centre - p;
    const float o = dot(d, m);
    if (o < -s.reach) return 0;
    if (dot(m, m) - o * o > s.reach * s.reach) return 0;
    // Scaling by the inverse axes turns the ellipsoid into a unit sphere but leaves the ray
    // parameter in metres. For a unit ball at the origin, p = (0, -3, 0) and d up: a = 1, b = -3,
    // c = 8, so the ray is inside from 2 to 4, a length of 2.
    const Vec3 q = mul(p - s.centre, s.inverseAxes), e = mul(d, s.inverseAxes);
    const float a = dot(e, e), b = dot(e, q), c = dot(q, q) - 1;
    const float disc = b * b - a * c;
    // The negated test rejects misses, tangents and NaN alike.
    if (!(disc > 0)) return 0;
    const float root = std::sqrt(disc);
    const float far = (root - b) / a;
    if (!(far > 0)) return 0;
    // From a point inside the crown the entry lies behind it; clamping to 0 counts just the part
    // ahead.
    const float near = std::max((-b - root) / a, 0.0f);
    return s.density * (far - near);
}

Light Light::make(std::vector<Shade> masses, std::span<const Shade> neighbours, bool probe, Vec3 sun, float sunFactor) {
    Light l;
    // Must be read before the move below empties `masses`.
    l.ownCount_ = uint32_t(masses.size());
    l.shades_ = std::move(masses);
    l.shades_.insert(l.shades_.end(), neighbours.begin(), neighbours.end());
    l.sun_ = sun;
    l.sunFactor_ = sunFactor;
    float phi = 0;
    if (!l.shades_.empty()) {
        // The fraction of `v` turns the sky rings by a part of a full circle, so plants differ but
        // the same first shade always gives the same turn. Its height plays no part.
        const float v = 0.37f * l.shades_[0].centre.x + 0.61f * l.shades_[0].centre.z;
        phi = 2 * kPi * (v - std::trunc(v));
    }
    // The weights are 0.33 + 4 * 0.1225 + 4 * 0.045 = 1. The zenith and the upper ring must fill
    // slots 0 to 4, because `skyOfFirstFive` reads just those, and all of this must precede the
    // probes.
    l.sky_[0] = {{0, 1, 0}, 0.33f};
    for (int k = 0; k < 4; ++k) {
        const float a = phi + float(k) * kPi / 2;
        l.sky_[1 + k] = {{0.7512656f * std::cos(a), 0.66f, 0.7512656f * std::sin(a)}, 0.1225f};
        const float b = phi + float(k) * kPi / 2 + 0.78f;
        l.sky_[5 + k] = {{0.9797959f * std::cos(b), 0.2f, 0.9797959f * std::sin(b)}, 0.045f};
    }
    l.probes_.resize(l.ownCount_);
    for (uint32_t i = 0; i < l.ownCount_; ++i) {
        const Shade &s = l.shades_[i];
        const Vec3 r = axesOf(s);
        auto &pr = l.probes_[i];
        if (probe) {
            const Vec3 top = s.centre + Vec3 {0, 0.8f * r.y, 0}, bottom = s.centre - Vec3 {0, 0.8f * r.y, 0};
            const float topSky = l.skyOfFirstFive(top, i), bottomSky = l.skyOfFirstFive(bottom, i);
            for (int k = 0; k < 7; ++k) {
                const Vec3 o = kProbeOffsets[k];
                const Vec3 point = s.centre + mul(r * 0.8f, o);
                const float sunValue = sun.y > 0 ? l.transmittance(point, sun, i) : 0.0f;
                // Sky is traced at the top and bottom only: the +y probe takes the top value, the
                // -y probe the bottom one, and the other five their mean.
                pr[k] = {sunValue, topSky * (0.5f + 0.5f * o.y) + bottomSky * (0.5f - 0.5f * o.y)};
            }
        } else {
            const float sunValue = sun.y > 0 ? l.transmittance(s.centre, sun, i) : 0.0f;
            const float skyValue = l.skyOfFirstFive(s.centre, i);
            pr.fill({sunValue, skyValue});
        }
    }
    return l;
}

float Light::transmittance(Vec3 p, Vec3 d, size_t skip) const {
    float sum = 0;
    for (size_t j = 0; j < shades_.size(); ++j)
        if (j != skip) sum += depth(shades_[j], p, d);
    // Depths add up along the ray, so this equals the product of the single transmittances, and 1
    // when nothing is hit.
    return std::exp(-sum);
}

float Light::skyOfFirstFive(Vec3 p, size_t skip) const {
    float sum = 0, weights = 0;
    for (int j = 0; j < 5; ++j) {
        sum += sky_[j].weight * transmittance(p, sky_[j].direction, skip);
        weights += sky_[j].weight;
    }
    return sum / weights;
}

Sample Light::at(Vec3 p) const {
    const size_t none = shades_.size();
    const float sunValue = sun_.y > 0 ? transmittance(p, sun_, none) * sunFactor_ : 0.0f;
    float sum = 0, weights = 0;
    for (const SkyDirection &s : sky_) {
        sum += s.weight * transmittance(p, s.direction, none);
        weights += s.weight;
    }
    return {sunValue, sum / weights};
}

Sample Light::inMass(uint32_t i, Vec3 p) const {
    if (i >= ownCount_) return at(p);
    const Shade &s = shades_[i];
    const Vec3 r = axesOf(s);
    // The probes skipped this mass, so its own shadow is added here exactly once.
    const float ownSun = sun_.y > 0 ? std::exp(-depth(s, p, sun_)) : 0.0f;
    const Vec3 q = mul(p - s.centre, s.inverseAxes);
    const float lq = length(q);
    // The 0.05 keeps the centre weight, and with it `total`, above zero even on or beyond the
    // crown's surface.
    const float w[7] = {std::max(1 - lq, 0.0f) + 0.05f, std::max(q.x, 0.0f), std::max(-q.x, 0.0f), std::max(q.y, 0.0f),
                        std::max(-q.y, 0.0f), std::max(q.z, 0.0f), std::max(-q.z, 0.0f)};
    float total = 0, probeSun = 0, probeSky = 0;
    for (int k = 0; k < 7; ++k) {
        total += w[k];
        probeSun += w[k] * probes_[i][k].first;
        probeSky += w[k] * probes_[i][k].second;
    }
    probeSun /= total;
    probeSky /= total;
    const float flat = q.x * q.x + q.z * q.z;
    // Metres of crown straight above the point; outside the ellipsoid's outline seen from above
    // there are none, and the root would be of a negative number.
    const float above = flat < 1 ? std::max(r.y * (std::sqrt(1 - flat) - q.y), 0.0f) : 0.0f;
    const float darkening = std::exp(-0.5f * s.density * (above + (r.x + r.y + r.z) / 3 * std::max(1 - lq, 0.0f)));
    return {probeSun * ownSun * sunFactor_, probeSky * darkening};
}

} // namespace vw::terrain::tree_light
