/*
 * Builds the pennant's mesh as a function of plane coordinates. flag walks a triangular grid once
 * per face and hands each grid point to flagPoint, which samples bulge at the point for the offset
 * and around it for the normal.
 */
#include "furniture/FlammeRouge.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::flamme_rouge {
namespace {

constexpr float kCorners[3][2] = {{-1.3f, 0}, {1.3f, 0}, {0, -2.2f}};
// Twice the signed area, 2.6 * -2.2; dividing by this negative value makes the weights in bulge
// positive inside the triangle.
constexpr float kTwiceArea = -5.72f;
constexpr Vec3 kUp {0, 1, 0};

float crossAt(int i, int j, float a, float b) {
    const float ex = kCorners[j][0] - kCorners[i][0], ez = kCorners[j][1] - kCorners[i][1];
    return ex * (b - kCorners[i][1]) - ez * (a - kCorners[i][0]);
}

} // namespace

float bulge(float a, float b) {
    // Barycentric weights, a third each at the centroid, where 27 * 1/27 gives the full 0.16.
    // Clamping keeps pow from a negative base, which would yield NaN, when flagPoint samples past
    // an edge.
    const float l0 = std::max(crossAt(0, 1, a, b) / kTwiceArea, 0.0f);
    const float l1 = std::max(crossAt(1, 2, a, b) / kTwiceArea, 0.0f);
    const float l2 = std::max(crossAt(2, 0, a, b) / kTwiceArea, 0.0f);
    return 0.16f * std::pow(27 * l0 * l1 * l2, 0.4f);
}

mesh::Vertex flagPoint(float a, float b, Vec3 hanging, Vec3 across, Vec3 heading, float face) {
    static const Vec3 kRed {0.6866854f, 0.0144438f, 0.0231534f};
    const float g = bulge(a, b);
    const float ga = (bulge(a + 0.01f, b) - bulge(a - 0.01f, b)) / 0.02f;
    const float gb = (bulge(a, b + 0.01f) - bulge(a, b - 0.01f)) / 0.02f;
    const float na = mesh::fbm(2, 61863, 1.3f * a, 1.3f * b), nb = mesh::fbm(2, 61860, 1.3f * a, 1.3f * b);
    const Vec3 out = heading * face;
    const Vec3 n = out - across * ga - kUp * gb + (across * (na - 0.5f) + kUp * (nb - 0.5f)) * 0.3f;
    return {hanging + across * a + kUp * b + out * g, normalizeOr(n, out), kRed, {3, 0.25f, 0, 0}};
}

void flag(std::vector<mesh::Vertex> &out, Vec3 hanging, Vec3 across, Vec3 heading) {
    auto at = [](int i, int k, int axis) {
        return kCorners[0][axis] + (kCorners[1][axis] - kCorners[0][axis]) * float(i) / 18 +
               (kCorners[2][axis] - kCorners[0][axis]) * float(k) / 18;
    };
    for (float face : {-1.0f, 1.0f}) {
        auto put = [&](int i, int k) { out.push_back(flagPoint(at(i, k, 0), at(i, k, 1), hanging, across, heading, face)); };
        for (int i = 0; i < 18; ++i)
            for (int k = 0; k <= 17 - i; ++k) {
                put(i, k), put(i + 1, k), put(i, k + 1);
                // On the last diagonal, i + k = 17, this second triangle would cross the outline;
                // 171 + 153 makes 324.
                if (i + k < 17) put(i + 1, k), put(i + 1, k + 1), put(i, k + 1);
            }
    }
}

} // namespace vw::terrain::flamme_rouge
