/*
 * Builds a house block's roof in two forms, a dressed one and a far one, from the same RoofFrame,
 * which turns shape and house into overhangs, pitch and ridge length. Points are given as
 * f.at(along the ridge, across it, height), and loops over -1 and 1 mirror each part to the other
 * side or end. Each face is turned away from a reference point, so corner order matters little but
 * the choice of reference decides which side is seen. Fittings come from roof_fittings and work on
 * the same frame.
 */
#include "buildings/PitchedRoof.h"

#include <utility>

#include "buildings/RoofFittings.h"
#include "buildings/RoofFrame.h"
#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::roofs {

void pitched(const RoofShape &shape, const RoofHouse &house, const look::Look &look, std::vector<mesh::Vertex> &out) {
    const RoofFrame f = RoofFrame::of(shape, house);
    const float eaveY = shape.eaveY, ridgeY = shape.ridgeY;
    const float W = f.W, e = f.e, ye = f.ye, L = f.L, Le = f.Le, Lr = f.Lr, k = f.k;
    const Vec3 timber = look.color(look::Key::timber).lin();
    const Vec4 soffit {9, house.shade, 0.24f, 1}, cap {7, house.shade, 0.04f, 1}, slope {7, house.shade, 0.05f, 1};
    const Vec4 board {9, house.shade, 0.1f, 1};
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 ref, Vec3 colour, Vec4 extra) {
        mesh::pushQuad(out, a, b, c, d, ref, colour, extra);
    };
    // A triangle turned so that its normal points away from `ref`.
    auto triangle = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 ref, Vec3 colour, Vec4 extra) {
        // Mirroring by s reverses the winding at one of the two ends; swapping two corners puts it
        // right, so both ends can share one corner order.
        if (dot(mesh::faceNormal(a, b, c), (a + b + c) / 3 - ref) < 0) std::swap(b, c);
        mesh::pushTriangle(out, a, b, c, colour, extra);
    };
    // Soffits use the point over the ridge and so face down. The cap, slopes and boards use points
    // under the roof and so face up or outward.
    const Vec3 above = f.at(0, 0, ridgeY + 1), below = f.at(0, 0, eaveY - 1), under = f.at(0, 0, eaveY - 2);
    // The slope goes on falling past the wall to this distance: with W = 4, e = 0.45, k = 0.75 and
    // eaveY = 6 the edge lies 4.45 m out, at ye = 5.6625.
    const float out_ = W + e;

    for (float s : {-1.0f, 1.0f}) {
        quad(f.at(-Le, W * s, eaveY - 0.2f), f.at(Le, W * s, eaveY - 0.2f), f.at(Le, out_ * s, ye - 0.2f),
             f.at(-Le, out_ * s, ye - 0.2f), above, timber * 0.72f, soffit);
        // Here s picks the gable end and t the slope, so the two loops together give four
        // undersides. A hipped roof has no such strip, as its ends slope down to eaves of their
        // own.
        if (!f.hipped)
            for (float t : {-1.0f, 1.0f})
                quad(f.at(L * s, out_ * t, ye - 0.2f), f.at(Le * s, out_ * t, ye - 0.2f),
                     f.at(Le * s, 0, ridgeY - 0.2f), f.at(L * s, 0, ridgeY - 0.2f), above, timber * 0.72f, soffit);
        // This is the slope's height 0.17 m from the ridge, lifted by 0.055 so that the cap clears
        // the tiles. With k = 0.75 it comes to 0.0725 under the ridge, while the cap's top stands
        // 0.13 over it.
        const float capY = ridgeY - 0.17f * k + 0.055f;
        quad(f.at(-Lr, 0.17f * s, capY), f.at(Lr, 0.17f * s, capY), f.at(Lr, 0, ridgeY + 0.13f),
             f.at(-Lr, 0, ridgeY + 0.13f), below, house.roofColor * 0.82f, cap);
        roof_fittings::rafterTails(f, house, look, s, out);
    }
    if (house.style == 0) roof_fittings::dormers(f, shape, house, look, false, out);
    for (float s : {-1.0f, 1.0f}) {
        // On a hipped roof Lr is shorter than Le and the slope is a trapezoid; on a pyramid Lr is
        // 0 and the quad closes to a point.
        quad(f.at(-Le, out_ * s, ye), f.at(Le, out_ * s, ye), f.at(Lr, 0, ridgeY), f.at(-Lr, 0, ridgeY), under,
             house.roofColor, slope);
        quad(f.at(-Le, out_ * s, ye), f.at(Le, out_ * s, ye), f.at(Le, out_ * s, ye - 0.2f),
             f.at(-Le, out_ * s, ye - 0.2f), under, timber * 0.75f, board);
        if (f.hipped) {
            triangle(f.at(Le * s, -out_, ye), f.at(Le * s, out_, ye), f.at(Lr * s, 0, ridgeY), under, house.roofColor,
                     slope);
            quad(f.at(Le * s, -out_, ye), f.at(Le * s, out_, ye), f.at(Le * s, out_, ye - 0.2f),
                 f.at(Le * s, -out_, ye - 0.2f), under, timber * 0.75f, board);
            // What follows belongs to gables only: wall triangle, sloping edge boards and gable
            // windows.
            continue;
        }
        if (house.style != 4) {
            const bool timbered = house.style == 0 && house.variant > 0.55f;
            // The triangle stands at L, in the wall's plane, while the roof runs on to Le over it.
            // Plaster passes eaveY as the extra's last value, where the other materials here pass
            // 1.
            triangle(f.at(L * s, -W, eaveY), f.at(L * s, W, eaveY), f.at(L * s, 0, ridgeY), f.at(0, 0, eaveY),
                     timbered ? timber : house.wallColor * 0.97f,
                     timbered ? board : Vec4 {6, house.shade, 0.15f, eaveY});
        }
        for (float t : {-1.0f, 1.0f})
            quad(f.at(Le * s, out_ * t, ye), f.at(Le * s, 0, ridgeY), f.at(Le * s, 0, ridgeY - 0.2f),
                 f.at(Le * s, out_ * t, ye - 0.2f), under, timber * 0.75f, board);
        roof_fittings::gableWindows(f, shape, house, look, s, false, out);
    }
    roof_fittings::panelsOrRoofWindows(f, shape, house, look, out);
    roof_fittings::chimney(f, shape, house, look, out);
    roof_fittings::gutters(f, house, out);
}

// Keeps the dressed roof's slopes, ends, boards and soffits in the same places, so the outline
// holds when one form takes over from the other, but leaves out ridge cap, rafter tails, chimney
// and roof windows. The fitting calls pass true where the dressed roof passes false.
void prism(const RoofShape &shape, const RoofHouse &house, const look::Look &look, std::vector<mesh::Vertex> &out) {
    const RoofFrame f = RoofFrame::of(shape, house);
    const float eaveY = shape.eaveY, ridgeY = shape.ridgeY, ye = f.ye, Le = f.Le, Lr = f.Lr, out_ = f.W + f.e;
    const Vec4 slope {7, house.shade, 0.05f, 1}, gable {6, house.shade, 0.15f, eaveY}, board {9, house.shade, 0.1f, 1};
    const Vec4 soffit {9, house.shade, 0.24f, 1};
    const Vec3 timber = look.color(look::Key::timber).lin(), under = f.at(0, 0, eaveY - 2), above = f.at(0, 0, ridgeY + 1);
    // Where the dressed roof has gutters, they hide most of the board along its eaves.
    const bool gutters = f.wide && house.eaveDetails;
    const Vec3 eaves = gutters ? roof_fittings::kGutterMetal : timber * 0.75f;
    const Vec4 eaveExtra = gutters ? Vec4 {0, house.shade, 0.1f, 1} : board;
    for (float s : {-1.0f, 1.0f}) {
        mesh::pushQuad(out, f.at(-Le, out_ * s, ye), f.at(Le, out_ * s, ye), f.at(Lr, 0, ridgeY), f.at(-Lr, 0, ridgeY), under,
                       house.roofColor, slope);
        // The boards along the eaves and up the gables' edges, a line of their own colour round the
        // roof, and the dark soffits under its overhang that a rider sees from below.
        mesh::pushQuad(out, f.at(-Le, out_ * s, ye), f.at(Le, out_ * s, ye), f.at(Le, out_ * s, ye - 0.2f),
                       f.at(-Le, out_ * s, ye - 0.2f), under, eaves, eaveExtra);
        mesh::pushQuad(out, f.at(-Le, f.W * s, eaveY - 0.2f), f.at(Le, f.W * s, eaveY - 0.2f),
                       f.at(Le, out_ * s, ye - 0.2f), f.at(-Le, out_ * s, ye - 0.2f), above, timber * 0.72f, soffit);
        if (!f.hipped)
            for (float t : {-1.0f, 1.0f}) {
                mesh::pushQuad(out, f.at(Le * s, out_ * t, ye), f.at(Le * s, 0, ridgeY), f.at(Le * s, 0, ridgeY - 0.2f),
                               f.at(Le * s, out_ * t, ye - 0.2f), under, timber * 0.75f, board);
                mesh::pushQuad(out, f.at(f.L * s, out_ * t, ye - 0.2f), f.at(Le * s, out_ * t, ye - 0.2f),
                               f.at(Le * s, 0, ridgeY - 0.2f), f.at(f.L * s, 0, ridgeY - 0.2f), above, timber * 0.72f, soffit);
            }
        // These start as the hip end's triangle, coloured as roof; a gable overwrites corners,
        // colour and material before the shared turning and push below.
        Vec3 a = f.at(Le * s, -out_, ye), b = f.at(Le * s, out_, ye), c = f.at(Lr * s, 0, ridgeY);
        Vec3 colour = house.roofColor;
        Vec4 extra = slope;
        // The skip comes after the edge boards and soffits, so an open end still has its trim but
        // gets neither wall triangle nor windows.
        if (!f.hipped && house.style == 4) continue; // a hayrack's ends stay open
        if (!f.hipped) {
            // The gable: the wall's triangle under the roof's end.
            a = f.at(f.L * s, -f.W, eaveY), b = f.at(f.L * s, f.W, eaveY), c = f.at(f.L * s, 0, ridgeY);
            const bool timbered = house.style == 0 && house.variant > 0.55f;
            colour = timbered ? timber : house.wallColor * 0.97f, extra = timbered ? board : gable;
        }
        if (dot(mesh::faceNormal(a, b, c), (a + b + c) / 3 - under) < 0) std::swap(b, c);
        mesh::pushTriangle(out, a, b, c, colour, extra);
        if (!f.hipped) roof_fittings::gableWindows(f, shape, house, look, s, true, out);
    }
    if (house.style == 0) roof_fittings::dormers(f, shape, house, look, true, out);
    roof_fittings::solarPanels(f, shape, house, true, out);
}

} // namespace vw::terrain::roofs
