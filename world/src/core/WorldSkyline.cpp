// The world's skyline: installing the course's data and the cut, the geographic eye, and the
// frame step's fade and follow stages.
#include <cmath>

#include "core/World.h"

namespace vw {
namespace {

renderer::skyline::SightingTexels texelsOf(const skyline::Sighting &s, Vec3 position) {
    renderer::skyline::SightingTexels t;
    t.bands.reserve(s.bands.size());
    for (const auto &band : s.bands) {
        auto &out = t.bands.emplace_back();
        out.reserve(band.size());
        for (const auto &sample : band) out.push_back({sample.sine, sample.distance, sample.altitude});
    }
    t.relief = s.relief;
    t.position = {position.x, position.y, position.z};
    return t;
}

} // namespace

skyline::field::Eye World::skylineEye(Vec3 p) const {
    constexpr double R = 6371008.8, toDeg = 180.0 / 3.14159265358979323846;
    skyline::field::Eye eye;
    eye.lat = originLat - double(p.z) / R * toDeg;
    eye.lon = originLon + double(p.x) / (std::cos(originLat / toDeg) * R) * toDeg;
    // Over far land the eye stands on the far field's ground, which the world lifted to the route.
    const float g = groundCorrection ? groundCorrection->at(p.x, p.z) : 0.0f;
    eye.alt = double(p.y) + double(route.base) - double(g);
    return eye;
}

void World::setSkyline(const std::optional<skyline::SkylineData> &data) {
    skylineShown.setData(data);
    if (!data) {
        renderer->setSkyline(std::nullopt, false, 0);
        return;
    }
    const bool field = bool(data->field);
    std::optional<skyline::field::Eye> eye;
    if (field) eye = skylineEye(camera.eye);
    auto [sighting, altitude] = skyline::bandsAt(*data, eye, skylineShown.cutRecord());
    renderer->setSkyline(texelsOf(sighting, field ? camera.eye : Vec3 {}), field, altitude);
}

void World::setSkylineCut(const skyline::Cut &cut) {
    skylineShown.setCut(cut);
    const auto &data = skylineShown.skylineData();
    if (!data || data->field) return;
    auto [sighting, altitude] = skyline::bandsAt(*data, std::nullopt, cut);
    renderer->updateSkyline(texelsOf(sighting, {}), true, altitude);
}

void World::stepSkyline(float dt) {
    // 19. A new sighting fades in over 0.4 s after the frame took it over.
    renderer->advanceSkyline(dt);
    // 20. Follow the camera.
    Vec3 e = camera.eye;
    skylineShown.step(
        {e.x, e.y, e.z}, [this](skyline::follow::Position p) { return skylineEye({p[0], p[1], p[2]}); },
        [this](const skyline::Sighting &s, bool jump, float altitude, skyline::follow::Position at) {
            renderer->updateSkyline(texelsOf(s, {at[0], at[1], at[2]}), jump, altitude);
        });
}

} // namespace vw
