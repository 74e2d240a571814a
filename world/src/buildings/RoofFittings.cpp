/*
 * Appends the parts that sit on one pitched roof block to a vertex list, as upright boxes or as
 * quads laid on the slopes. Places are worked out in the RoofFrame's (u, w) coordinates and turned
 * into world points by its at(). Each part first tests the house's flags, its variant and the
 * block's size, and adds nothing when they fail. Dormers, solar panels and roof windows compete
 * for the same slopes: hasDormers refuses a solar house, and panelsOrRoofWindows tries panels
 * first and then asks hasDormers before it adds windows.
 */
#include "buildings/RoofFittings.h"

#include <algorithm>
#include <cmath>

#include "buildings/Dormer.h"
#include "buildings/HouseDetail.h"
#include "buildings/HouseParts.h"
#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::roof_fittings {
namespace {

using roofs::RoofFrame;

// A box on the roof frame centred at roof point (u, w), along `axis`.
void box(std::vector<mesh::Vertex> &out, const RoofFrame &f, Vec3 axis, float u, float w, float halfAlong,
         float halfAcross, float bottom, float top, Vec3 color, Vec4 extra) {
    // Only x and z of this point are used; `bottom` and `top` are world heights, not heights above
    // the eaves.
    const Vec3 c = f.at(u, w, 0);
    house_detail::block(out, color, extra, c.x, c.z, axis.x, axis.z, halfAlong, halfAcross, bottom, top);
}

// The half length of a slope row that holds panels or windows, `d` from the ridge line. A hipped
// slope is a trapezium: its hips meet the ridge's ends, so `d` from the ridge it reaches Lr + d
// along it (the hips run at the slope's own pitch, Lr being L - W), and the row keeps 0.9 m
// within that: a panel's near edge stands 0.85·c_p nearer the ridge than its row's centre line.
float usable(const RoofFrame &f, float d) {
    return f.hipped ? std::max(f.Lr + d - 0.9f, 0.0f) : f.L - 0.6f;
}

} // namespace

// Asked by dormers and by panelsOrRoofWindows, so a change here also changes which roofs may have
// roof windows. Those need a variant below 0.45, so on a style 0 block that is large enough for
// dormers only variants under 0.08 are left to them.
bool hasDormers(const RoofFrame &f, const RoofHouse &house) {
    return house.style == 0 && !house.solar && house.mainRoof && f.h > 2.2f && f.W > 3 && f.L > 4 &&
           house.variant >= 0.08f && house.variant < 0.6f;
}

void rafterTails(const RoofFrame &f, const RoofHouse &house, const look::Look &look, float s,
                 std::vector<mesh::Vertex> &out) {
    if (!(f.L > 3 && f.wide && house.eaveDetails)) return;
    // N counts the gaps, so there are N + 1 tails, one at each end. With L = 6, 12 / 2.1 gives 5
    // gaps: six tails 2.4 m apart.
    const int N = std::clamp(int(std::floor(2 * f.L / 2.1f)), 2, 18);
    const Vec3 colour = look.color(look::Key::timber).lin() * 0.72f * 0.84f;
    for (int i = 0; i <= N; ++i) {
        const float u = 2 * f.L * float(i) / float(N) - f.L;
        // The tail runs from 0.05 e to 0.85 e beyond the wall, so it ends short of the eave edge.
        // `s` is ±1 and picks the eave.
        box(out, f, f.A, u, (f.W + 0.45f * f.e) * s, 0.4f * f.e, 0.055f, f.ye - 0.29f, f.ye - 0.18f, colour,
            {9, house.shade, 0.24f, 1});
    }
}

void dormers(const RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look, bool far,
             std::vector<mesh::Vertex> &out) {
    if (!hasDormers(f, house)) return;
    // The across axis may point either way along z; g turns it so that the first dormer's
    // direction has z >= 0. Variants under 0.35 get a second one on the opposite slope.
    const float g = f.A.z > 0 ? 1.0f : -1.0f;
    roof_detail::dormer(out, shape, house, look, f.R.x, f.R.z, f.A.x * g, f.A.z * g, f.L, f.W, f.k, far);
    if (house.variant < 0.35f)
        roof_detail::dormer(out, shape, house, look, f.R.x, f.R.z, -f.A.x * g, -f.A.z * g, f.L, f.W, f.k, far);
}

void gableWindows(const RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look, float s,
                  bool far, std::vector<mesh::Vertex> &out) {
    // Whether the roof is hipped is not looked at here, so the caller decides which ends are
    // gables.
    if (!(f.h > 2.2f && house.eaveDetails && f.wide)) return;
    const house_detail::WindowStyle style = house_detail::WindowStyle::of(house.style, look, house.variant);
    const float H = std::min(0.42f * f.h, 1.1f), sill = shape.eaveY + 0.3f;
    const float wide[2] = {-0.33f, 0.33f}, centred[1] = {0};
    const float *offsets = f.W > 4.5f ? wide : centred;
    const int n = f.W > 4.5f ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        const float fr = offsets[i];
        // The window must fit under the slope: the gable's height 0.6 m outside the window's
        // centre has to exceed the sill's 0.3 m plus H plus 0.1 m. With h = 3, W = 5 and an offset
        // of 0.33 that height is 3 · (1 − 2.25 / 5) = 1.65, more than 1.1 + 0.4, so both windows
        // stay.
        if (!(f.h * (1 - (f.W * std::fabs(fr) + 0.6f) / f.W) > H + 0.4f)) continue;
        const Vec3 c = f.at(f.L * s, f.W * fr, 0);
        (far ? house_parts::farWindow : house_parts::window)(out, false, style, look, {0, house.shade, 0.1f, 1}, c.x, c.z,
                                                             f.A.x, f.A.z, f.R.x * s, f.R.z * s, sill, H);
    }
}

namespace {

// A rectangle lying on the slopes, centred at (u, w) of the roof's frame, ±du along it and ±dw across.
struct RoofPatch {
    // These are references, so a patch must not outlive the frame, shape and vertex list it was
    // made from.
    const RoofFrame &f;
    const RoofShape &shape;
    std::vector<mesh::Vertex> &out;
    // The slopes fall by k per metre of plan distance from the ridge, alike on both sides; `lift`
    // is added straight up, not along the slope's normal.
    Vec3 onRoof(float u, float w, float lift) const { return f.at(u, w, shape.ridgeY - f.k * std::fabs(w) + lift); }
    void operator()(float u, float du, float w, float dw, float lift, Vec3 colour, Vec4 extra) const {
        mesh::pushQuad(out, onRoof(u - du, w - dw, lift), onRoof(u + du, w - dw, lift), onRoof(u + du, w + dw, lift),
                       onRoof(u - du, w + dw, lift), f.at(0, 0, shape.eaveY - 2), colour, extra);
    }
};

} // namespace

bool solarPanels(const RoofFrame &f, const RoofShape &shape, const RoofHouse &house, bool joined,
                 std::vector<mesh::Vertex> &out) {
    if (!(f.h > 1 && house.solar)) return false;
    const RoofPatch patch {f, shape, out};
    // Cosine of the pitch: it turns a length measured up the slope into its plan width, which is
    // what w is counted in.
    const float cp = 1 / std::sqrt(f.k * f.k + 1);
    const float g = f.A.z < 0 ? -1.0f : 1.0f;
    // Panels are 1.7 m up the slope and may fill 80 % of W. With W = 5 and k = 0.75, cp is 0.8 and
    // 4 / 1.36 gives 2 rows.
    const int rows = std::clamp(int(std::floor(0.8f * f.W / (1.7f * cp))), 1, 3);
    const Vec3 cells {0.012286487f, 0.020288562f, 0.051269468f};
    const Vec4 extra {8, house.shade, 0.05f, 1};
    for (int j = 0; j < rows; ++j) {
        // Rows start 0.12 W below the ridge and repeat every 1.72 m of slope, which leaves 2 cm
        // between them. In the same example their centres lie at d = 1.29 and 2.66.
        const float d = 0.12f * f.W + cp * (float(j) + 0.5f) * 1.72f, w = g * d;
        const int n = std::min(int(std::floor(2 * usable(f, d) / 1.05f)), 14);
        // One plate as long as the single panels with their gaps: for n = 4 the outer centre is at
        // 1.575 and the half length 2.075, so the row's outline does not change between the two
        // forms.
        if (joined && n > 0) patch(0, 0.5f + float(n - 1) * 0.525f, w, 0.85f * cp, 0.1f, cells, extra);
        for (int m = 0; m < n && !joined; ++m) patch((float(m) - float(n - 1) / 2) * 1.05f, 0.5f, w, 0.85f * cp, 0.1f, cells, extra);
    }
    // True even if no row had room for a panel, so such a house does not fall back to roof
    // windows.
    return true;
}

void panelsOrRoofWindows(const RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look,
                         std::vector<mesh::Vertex> &out) {
    const float cp = 1 / std::sqrt(f.k * f.k + 1);
    const RoofPatch patch {f, shape, out};
    if (solarPanels(f, shape, house, false, out)) return;
    if (!(f.wide && !hasDormers(f, house) && f.h > 2.2f && house.variant < 0.45f)) return;
    const Vec3 frame = look.color(look::Key::window_frame).lin() * 0.45f, glass = look.color(look::Key::window_glass).lin();
    for (float s : {-1.0f, 1.0f}) {
        const float w = 0.45f * f.W * s;
        // A half length is divided here, so the windows keep to the middle of the slope. A gabled
        // L = 6 gives 5.4 / 2.5, so 2 windows, at u = ±1.2.
        const int n = std::min(int(std::floor(usable(f, 0.45f * f.W) / 2.5f)), 3);
        for (int m = 0; m < n; ++m) {
            const float u = (float(m) - float(n - 1) / 2) * 2.4f;
            patch(u, 0.45f, w, 0.6f * cp, 0.03f, frame, {7, house.shade, 0.05f, 1});
            // The glass lies 3 cm above the frame; at the same lift the two quads would share one
            // plane and flicker.
            patch(u, 0.36f, w, 0.5f * cp, 0.06f, glass, {8, house.shade, 0.05f, 1});
        }
    }
}

void chimney(const RoofFrame &f, const RoofShape &shape, const RoofHouse &house, const look::Look &look,
             std::vector<mesh::Vertex> &out) {
    if (!(house.mainRoof && (house.style == 5 || house.style == 0) && house.variant < 0.85f)) return;
    // Variants from 0 to 0.85 move the chimney from −0.4 to 0.45 of this length. A hipped roof
    // without a ridge has Lr = 0, and half of L then still spreads the chimneys.
    const float t = (house.variant - 0.4f) * std::max(f.Lr, 0.5f * f.L);
    // At 0.3 W the slope is 0.3 h below the ridge, so with a 4 m rise the shaft starts 0.4 m under
    // the roof at its centre.
    box(out, f, f.R, t, 0.3f * f.W, 0.3f, 0.3f, shape.ridgeY - 1.6f, shape.ridgeY + 0.6f, house.wallColor * 0.9f,
        {6, house.shade, 0.15f, 1000000});
    box(out, f, f.R, t, 0.3f * f.W, 0.38f, 0.38f, shape.ridgeY + 0.6f, shape.ridgeY + 0.7f,
        look.color(look::Key::timber).lin() * 0.75f, {9, house.shade, 0.1f, 1});
}

void gutters(const RoofFrame &f, const RoofHouse &house, std::vector<mesh::Vertex> &out) {
    if (!(f.wide && house.eaveDetails)) return;
    const Vec3 metal = kGutterMetal;
    const Vec4 extra {0, house.shade, 0.1f, 1};
    for (float s : {-1.0f, 1.0f}) {
        // The gutter's inner side reaches 1 cm under the eave edge, so no gap shows between them.
        box(out, f, f.R, 0, (f.W + f.e + 0.05f) * s, f.Le, 0.06f, f.ye - 0.17f, f.ye - 0.05f, metal, extra);
        for (float t : {-1.0f, 1.0f}) {
            const Vec3 corner = f.at(f.L * t, f.W * s, 0);
            // A pipe needs a corner of the house's outline within 0.8 m of the block's corner. A
            // wing's corner that lies inside the house has none and gets no pipe.
            const auto p = std::find_if(house.outline.begin(), house.outline.end(), [&](const scenery::Point &q) {
                return std::hypot(q[0] - corner.x, q[1] - corner.z) < 0.8f;
            });
            if (p == house.outline.end()) continue;
            // Starts from the outline's corner, moved 0.12 m out from the eave wall and 0.25 m
            // back from the block's end. The top, at ye − 0.1, lies within the gutter's height.
            const Vec3 c = Vec3 {(*p)[0], 0, (*p)[1]} + f.A * (0.12f * s) - f.R * (0.25f * t);
            house_detail::block(out, metal, extra, c.x, c.z, f.R.x, f.R.z, 0.05f, 0.05f, house.groundY, f.ye - 0.1f);
        }
    }
}

} // namespace vw::terrain::roof_fittings
