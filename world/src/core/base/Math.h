#pragma once
// Small vector and matrix types of the world: metres, right-handed, y up; matrices column-major.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace vw {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 &operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    bool operator==(const Vec3 &) const = default;
};
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
// Unit vector, or `fallback` when `a` has no usable length.
inline Vec3 normalizeOr(Vec3 a, Vec3 fallback) {
    float l = length(a);
    if (!(l > 0) || !std::isfinite(l)) return fallback;
    return a / l;
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// The one projection of the world: metres east (x) and south (z) of (lat0, lon0) for a point at
// (lat, lon), on a sphere of the mean earth radius, in double precision.
constexpr double kEarthRadius = 6371008.8;
inline std::array<double, 2> localMetres(double lat, double lon, double lat0, double lon0) {
    constexpr double k = 3.14159265358979323846 / 180.0;
    return {std::cos(lat0 * k) * (lon - lon0) * k * kEarthRadius, -(lat - lat0) * k * kEarthRadius};
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

inline float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
inline float smoothstep01(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
inline float smootherstep01(float t) {
    t = clamp01(t);
    return t * t * t * (t * (6 * t - 15) + 10);
}
inline float smoothstepEdges(float e0, float e1, float x) { return smoothstep01((x - e0) / (e1 - e0)); }
// Exponential approach factor for a rate per second over dt.
inline float approach(float rate, float dt) { return 1 - std::exp(-rate * dt); }

struct Mat4 {
    std::array<float, 16> m {}; // column-major: m[col * 4 + row]
    static Mat4 identity() {
        Mat4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
        return r;
    }
    float &at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4 &o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }
    Vec4 operator*(Vec4 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
                at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
    }
    Vec4 row(int r) const { return {at(r, 0), at(r, 1), at(r, 2), at(r, 3)}; }
};

// Right-handed look-at from eye to target with up (0, 1, 0).
Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0});
// Right-handed perspective, infinite far plane, reversed depth: near 0.1 m maps to 1, infinity to 0.
Mat4 perspectiveReversedInfinite(float fovY, float aspect, float near = 0.1f);
// Right-handed orthographic with depth 0..1.
Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);
Mat4 inverse(const Mat4 &m);

// IEC 61966-2-1 transfer function of one 0xRRGGBB colour, to linear.
Vec3 srgbToLinear(uint32_t rgb);

} // namespace vw
