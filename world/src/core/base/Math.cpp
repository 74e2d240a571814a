/*
 * Builds view and projection matrices, inverts general 4x4 matrices and turns packed sRGB colours
 * linear. The matrices act on column vectors, so in a product the projection stands to the left of
 * the view. The functions don't depend on each other, and the only state kept is a colour table
 * filled on first use.
 */
#include "core/base/Math.h"

#include <array>

namespace vw {

Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 f = normalizeOr(target - eye, {0, 0, -1});
    // Looking straight along `up` makes the cross product zero, so x stands in as the right axis:
    // with the default up and f = (0, -1, 0), u becomes (0, 0, -1).
    Vec3 s = normalizeOr(cross(f, up), {1, 0, 0});
    Vec3 u = cross(s, f);
    Mat4 r = Mat4::identity();
    r.at(0, 0) = s.x;
    r.at(0, 1) = s.y;
    r.at(0, 2) = s.z;
    r.at(0, 3) = -dot(s, eye);
    r.at(1, 0) = u.x;
    r.at(1, 1) = u.y;
    r.at(1, 2) = u.z;
    r.at(1, 3) = -dot(u, eye);
    // The camera looks down its own -z, so this row is the negated forward axis and its
    // translation flips sign too.
    r.at(2, 0) = -f.x;
    r.at(2, 1) = -f.y;
    r.at(2, 2) = -f.z;
    r.at(2, 3) = dot(f, eye);
    return r;
}

Mat4 perspectiveReversedInfinite(float fovY, float aspect, float near) {
    float f = 1.0f / std::tan(fovY / 2);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Clip w becomes -z and clip z the constant `near`, so depth is near / -z: with near 0.1, z =
    // -0.1 gives 1 and z = -10 gives 0.01.
    r.at(3, 2) = -1;
    r.at(2, 3) = near;
    return r;
}

Mat4 orthographic(float l, float rt, float b, float t, float n, float f) {
    Mat4 r = Mat4::identity();
    r.at(0, 0) = 2 / (rt - l);
    r.at(1, 1) = 2 / (t - b);
    // Depth is not reversed here: z = -n maps to 0 and z = -f to 1.
    r.at(2, 2) = 1 / (n - f);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = n / (n - f);
    return r;
}

Mat4 inverse(const Mat4 &mat) {
    const float *m = mat.m.data();
    float inv[16];
    // These are the cofactors, already transposed. Transposing a matrix transposes its inverse, so
    // the same index pattern would serve row-major storage.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    double det = double(m[0]) * inv[0] + double(m[1]) * inv[4] + double(m[2]) * inv[8] + double(m[3]) * inv[12];
    Mat4 r;
    // A singular matrix yields all zeros, not identity; callers get no other signal.
    if (det == 0) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = float(inv[i] / det);
    return r;
}

Vec3 srgbToLinear(uint32_t rgb) {
    // One entry per byte, made once: the build turns look colours linear per ground face.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t {};
        for (uint32_t v = 0; v < 256; ++v) {
            const float x = float(v) / 255.0f;
            // Bytes 0 to 10 take the linear piece, since 10 / 255 is about 0.039.
            t[v] = x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    // Bits above the low 24 are masked off, so an alpha byte there has no effect.
    return {table[(rgb >> 16) & 0xff], table[(rgb >> 8) & 0xff], table[rgb & 0xff]};
}

} // namespace vw
