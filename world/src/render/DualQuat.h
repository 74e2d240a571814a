#pragma once
// A rigid transform as a unit dual quaternion: the real part rotates, the dual part carries the
// translation. Blends of several are normalised back onto rigid transforms.
#include <array>
#include <cmath>

namespace vw::skinning {

struct DualQuat {
    std::array<float, 4> real {0, 0, 0, 1}; // x, y, z, w
    std::array<float, 4> dual {0, 0, 0, 0};

    static DualQuat identity() { return {}; }

    // Rotation by the unit quaternion q, then translation by t.
    static DualQuat fromRotationTranslation(std::array<float, 4> q, std::array<float, 3> t) {
        DualQuat d;
        d.real = q;
        // dual = 0.5 · (t, 0) ⊗ q
        std::array<float, 4> tq = mul({t[0], t[1], t[2], 0}, q);
        for (int i = 0; i < 4; ++i) d.dual[i] = 0.5f * tq[i];
        return d;
    }

    // The rotation of angle a (radians) about the unit axis through the point `pivot`.
    static DualQuat aboutPivot(std::array<float, 3> axis, float a, std::array<float, 3> pivot) {
        const float s = std::sin(a / 2), c = std::cos(a / 2);
        std::array<float, 4> q {axis[0] * s, axis[1] * s, axis[2] * s, c};
        std::array<float, 3> rp = rotate(q, pivot);
        return fromRotationTranslation(q, {pivot[0] - rp[0], pivot[1] - rp[1], pivot[2] - rp[2]});
    }

    static std::array<float, 4> mul(std::array<float, 4> a, std::array<float, 4> b) {
        return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
    }
    static std::array<float, 4> conjugate(std::array<float, 4> q) { return {-q[0], -q[1], -q[2], q[3]}; }
    static std::array<float, 3> rotate(std::array<float, 4> q, std::array<float, 3> p) {
        std::array<float, 4> r = mul(mul(q, {p[0], p[1], p[2], 0}), conjugate(q));
        return {r[0], r[1], r[2]};
    }

    std::array<float, 3> translation() const {
        std::array<float, 4> t = mul(dual, conjugate(real));
        return {2 * t[0], 2 * t[1], 2 * t[2]};
    }
    // Rotate by the real part, then add the translation.
    std::array<float, 3> apply(std::array<float, 3> p) const {
        std::array<float, 3> r = rotate(real, p), t = translation();
        return {r[0] + t[0], r[1] + t[1], r[2] + t[2]};
    }
    // This transform after `first`.
    DualQuat after(const DualQuat &first) const {
        DualQuat d;
        d.real = mul(real, first.real);
        std::array<float, 4> a = mul(real, first.dual), b = mul(dual, first.real);
        for (int i = 0; i < 4; ++i) d.dual[i] = a[i] + b[i];
        return d;
    }

    // Adds q times weight, the sign chosen so that q's real part agrees with the sum so far.
    static void addAligned(DualQuat &sum, const DualQuat &q, float weight) {
        const float d = sum.real[0] * q.real[0] + sum.real[1] * q.real[1] + sum.real[2] * q.real[2] + sum.real[3] * q.real[3];
        const float s = d < 0 ? -weight : weight;
        for (int i = 0; i < 4; ++i) {
            sum.real[i] += s * q.real[i];
            sum.dual[i] += s * q.dual[i];
        }
    }

    // A blend brought back to a rigid transform: identity when the real part vanishes.
    DualQuat normalised() const {
        const float len = std::sqrt(real[0] * real[0] + real[1] * real[1] + real[2] * real[2] + real[3] * real[3]);
        if (!(len >= 1e-6f)) return identity();
        DualQuat d;
        for (int i = 0; i < 4; ++i) {
            d.real[i] = real[i] / len;
            d.dual[i] = dual[i] / len;
        }
        const float k = d.real[0] * d.dual[0] + d.real[1] * d.dual[1] + d.real[2] * d.dual[2] + d.real[3] * d.dual[3];
        for (int i = 0; i < 4; ++i) d.dual[i] -= d.real[i] * k;
        return d;
    }
};

} // namespace vw::skinning
