/*
 * Works out the far field's inset box in metres about its anchor, then turns the corners into the
 * latitudes and longitudes of a Cut.
 */
#include "course/FarFieldCut.h"

#include <algorithm>
#include <cmath>

#include "core/base/Math.h"

namespace vw::skyline {

std::array<double, 4> farFieldCutBox(const farfield::FarFieldData &d) {
    const double inset = double(d.cell) + 1252.5127;
    const double nearX = double(d.origin[0]) + inset, nearZ = double(d.origin[1]) + inset;
    // A field narrower than twice the inset gives a box of no extent on that axis.
    const double farX = std::max(double(d.origin[0]) + double(d.columns - 1) * d.cell - inset, nearX);
    // The max keeps far from falling below near: 2000 m from -5000 with an inset of 1352.5 would
    // end at -4352.5, short of the near edge at -3647.5.
    const double farZ = std::max(double(d.origin[1]) + double(d.rows - 1) * d.cell - inset, nearZ);
    return {nearX, nearZ, farX, farZ};
}

Cut farFieldCut(const farfield::FarFieldData &d) {
    const auto [nearX, nearZ, farX, farZ] = farFieldCutBox(d);
    const double degrees = 180.0 / M_PI;
    const double lat0 = d.anchor[0], lon0 = d.anchor[1];
    auto lat = [&](double z) { return lat0 - z / kEarthRadius * degrees; };
    // A degree of longitude shrinks with the cosine of the latitude, taken at the anchor for the
    // whole box.
    auto lon = [&](double x) { return lon0 + x / (kEarthRadius * std::cos(lat0 / degrees)) * degrees; };
    Cut c;
    c.hasBox = true;
    c.minLat = lat(farZ); // z grows southward
    c.minLon = lon(nearX);
    c.maxLat = lat(nearZ);
    c.maxLon = lon(farX);
    c.minimum = 1000;
    return c;
}

} // namespace vw::skyline
