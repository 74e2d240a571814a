/*
 * Converts the view's values to the library's C records and back, and kits to and from JSON. Raw
 * numbers pass a range check before they become enum values, and kits read from JSON go through
 * the same checks. For a route, nativePoints runs first and nativeRoute then builds on its result.
 */
#include "VelmoraWorldTypes.h"

#include "foundation/JsonError.h"

#include <algorithm>

namespace tarvik {

std::optional<VelmoraWorldCamera> velmoraWorldCamera(uint32_t raw)
{
    if (raw > 3)
        return std::nullopt;
    return static_cast<VelmoraWorldCamera>(raw);
}

std::optional<VelmoraWorldAppearance> velmoraWorldAppearance(uint32_t raw)
{
    if (raw > 1)
        return std::nullopt;
    return static_cast<VelmoraWorldAppearance>(raw);
}

std::optional<VelmoraWorldKit::Jersey> VelmoraWorldKit::jerseyFrom(uint32_t raw)
{
    // The bound is the highest Jersey value, raglan; a design added after it needs this raised, or
    // it is refused here and in fromJson.
    if (raw > 4)
        return std::nullopt;
    return static_cast<Jersey>(raw);
}

std::optional<VelmoraWorldKit::Bib> VelmoraWorldKit::bibFrom(uint32_t raw)
{
    if (raw > 1)
        return std::nullopt;
    return static_cast<Bib>(raw);
}

VwRiderKit VelmoraWorldKit::native() const
{
    VwRiderKit k {};
    k.jersey = static_cast<uint32_t>(jersey);
    k.bib = static_cast<uint32_t>(bib);
    k.frame = frame;
    // Slot i takes entry min(i, size - 1): colours A and B give A, B, B, and entries past the
    // third are ignored. The empty check comes first because size() - 1 would wrap around on an
    // empty list.
    for (size_t i = 0; i < 3; ++i)
        k.jersey_colors[i] = jerseyColors.empty() ? 0 : jerseyColors[std::min(i, jerseyColors.size() - 1)];
    for (size_t i = 0; i < 2; ++i)
        k.bib_colors[i] = bibColors.empty() ? 0 : bibColors[std::min(i, bibColors.size() - 1)];
    return k;
}

Json VelmoraWorldKit::toJson() const
{
    Json j;
    json::put(j, "jersey", static_cast<uint32_t>(jersey));
    json::put(j, "jerseyColors", jerseyColors);
    json::put(j, "bib", static_cast<uint32_t>(bib));
    json::put(j, "bibColors", bibColors);
    json::put(j, "frame", frame);
    return j;
}

// Design numbers are checked before they are stored; colour lists are taken at any length, since
// native repeats or cuts them to fit.
VelmoraWorldKit VelmoraWorldKit::fromJson(const Json& j)
{
    VelmoraWorldKit kit;
    const auto jersey = jerseyFrom(json::get<uint32_t>(j, "jersey"));
    if (!jersey)
        throw JsonError("unknown jersey design", "jersey");
    kit.jersey = *jersey;
    kit.jerseyColors = json::get<std::vector<uint32_t>>(j, "jerseyColors");
    const auto bib = bibFrom(json::get<uint32_t>(j, "bib"));
    if (!bib)
        throw JsonError("unknown bib design", "bib");
    kit.bib = *bib;
    kit.bibColors = json::get<std::vector<uint32_t>>(j, "bibColors");
    kit.frame = json::get<uint32_t>(j, "frame");
    return kit;
}

std::vector<VwRoutePoint> nativePoints(const VelmoraWorldRoute& route)
{
    std::vector<VwRoutePoint> points;
    points.reserve(route.points.size());
    for (const auto& p : route.points)
        points.push_back({p.lat, p.lon, p.ele});
    return points;
}

// The record keeps only a pointer into points, so the vector must outlive it and must not be
// changed meanwhile.
VwRoute nativeRoute(const VelmoraWorldRoute& route, const std::vector<VwRoutePoint>& points)
{
    VwRoute r {};
    r.points = points.data();
    r.count = points.size();
    // Three states: 1 for a loop, 0 for an open route, -1 where the route does not say.
    r.is_loop = route.isLoop ? (*route.isLoop ? 1 : 0) : -1;
    r.length_m = route.lengthMeters.value_or(0);
    return r;
}

VwWorldStyle nativeStyle(const VelmoraWorldStyle& style, VelmoraWorldAppearance appearance)
{
    VwWorldStyle s {};
    s.jersey = style.jersey;
    s.accent = style.accent;
    s.frame = style.frame;
    s.terrain_exaggeration = style.terrainExaggeration;
    s.seed = style.seed;
    s.appearance = static_cast<uint32_t>(appearance);
    // Only mobile gives 1; automatic and desktop both go over as 0.
    s.tier = style.tier == VelmoraWorldTier::mobile ? 1 : 0;
    return s;
}

// ftpWatts and laneMeters are not part of what is filled in here.
VwRideState nativeRideState(const VelmoraWorldRideState& state)
{
    VwRideState s {};
    s.distance_m = state.distanceMeters;
    s.speed_mps = static_cast<float>(state.speedMetersPerSecond);
    s.cadence_rpm = static_cast<float>(state.cadenceRPM);
    s.power_w = static_cast<float>(state.powerWatts);
    s.paused = state.paused ? 1 : 0;
    return s;
}

VelmoraWorldRiderScreenPosition screenPosition(const VwRiderScreenPosition& p)
{
    // Filled by position, so the order must follow the struct's fields: id, x, y, distance,
    // opacity.
    return {p.id, p.x, p.y, p.distance_m, p.alpha};
}

} // namespace tarvik
