// The settings a caller changes between frames.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "core/World.h"
#include "core/base/ResidentPeak.h"
#include "gpu/Device.h"
#include "gpu/JobPool.h"
#include "gpu/QuerySet.h"
#include "render/GearMaps.h"
#include "render/Renderer.h"
#include "render/RiderPass.h"
#include "textures/Codec.h"

namespace vw {

void World::setCamera(CameraMode mode) {
    camera.setMode(mode);
}

void World::aimCamera(Vec3 eye, Vec3 target) {
    camera.eye = eye;
    camera.target = target;
}

void World::chooseRenderScale(float scale) {
    governor.start(std::nullopt, governor.budget);
    setRenderScale(scale);
}

std::optional<std::array<uint64_t, 4>> World::frameWork() const {
    static_assert(gpu::QuerySet::kWorkValues == 4);
    std::array<uint64_t, 4> counts;
    if (!workCounter || !workCounter->read(0, 1, counts.data())) return std::nullopt;
    return counts;
}

void World::setRiderFtp(float watts) { animation.ftp = std::isfinite(watts) ? std::clamp(watts, 0.0f, 2000.0f) : 0.0f; }

void World::setRiderBody(uint8_t body) {
    riderBody = body;
    if (body != builtBody) setRiderAsset(std::nullopt);
}

void World::setRiderAsset(std::optional<uint8_t> body) {
    uint8_t want = uint8_t((body ? *body : riderBody) & 1);
    if (want == builtBody) return;
    rebuildRider(want);
}

void World::setRiderColors(const rider::RiderColors &colors) {
    if (colors == riderColors) return;
    riderColors = colors;
    rebuildRider(builtBody);
}

float World::softwareFrameBudgetMs(uint32_t cores, std::optional<float> framesPerSecond, bool dusk) {
    if (framesPerSecond && *framesPerSecond >= 10 && *framesPerSecond <= 60) return 1000.0f / *framesPerSecond;
    if (cores <= 2) return kSoftwareTwoCoreFrameBudgetMs;
    return dusk ? kSoftwareDuskFrameBudgetMs : kSoftwareFrameBudgetMs;
}

uint32_t World::softwareGovernorOverReadings(float budgetMs) {
    const float second = budgetMs > 0 && std::isfinite(budgetMs) ? 1000.0f / budgetMs : 0.0f;
    return std::max(Governor::kOverReadings, uint32_t(std::lround(second)));
}

bool World::setFrameBudget(float budget) {
    bool on = budget > 0 && std::isfinite(budget) && gpuTimer;
    // A CPU device draws every pixel on the host's cores: its ladder reaches the lowest tier's floor
    // at any quality, so a slow frame costs sharpness rather than frames.
    float floor = quality.min_render_scale;
    if (device.features().software) floor = std::min(floor, WorldQuality::lowest().min_render_scale);
    // And it takes at least a frame of 30 a second, where a ride still looks smooth: a host
    // asking for 60 would otherwise keep it at its floor for a rate its cores never reach. Two
    // cores never draw a frame of 30 above that floor, so there a frame of 25 buys the sharpness,
    // as it does at dusk. A change of light builds a new world, so `dusk` holds.
    if (device.features().software)
        budget = std::max(budget, softwareFrameBudgetMs(gpu::JobPool::processors(), switches.softwareFrameRate, dusk));
    // There a larger scale is taken where its frame is predicted within nine tenths of that, not
    // four fifths: the frame rate it leaves is still above the 30 the floor of the budget keeps,
    // and the picture is the sharper for it.
    governor.room = 0.8f;
    governor.fixedShare = device.features().software ? kSoftwareGovernorFixedShare : 0.0f;
    governor.overReadings = Governor::kOverReadings;
    if (device.features().software) {
        governor.room = kSoftwareGovernorRoom;
        governor.overReadings = softwareGovernorOverReadings(budget);
    }
    const bool wasOn = governor.steps.has_value();
    governor.start(on ? std::optional<uint32_t>(Governor::stepsFor(floor)) : std::nullopt, budget);
    // A CPU device's first budget starts it at its floor, where its frames come quickest; the search
    // raises it within a second where the cores have room. A scale the host set first stays, or
    // under a memory budget starts a step below: the world's build and first compiles come on top
    // of its frame (a change of light's new world at the old one's 0.85 peaked over 500 MB), and
    // the search takes the step back where memory and time have room.
    if (on && !wasOn && device.features().software) {
        const float set = renderer->renderScale();
        if (set == 1.0f) setRenderScale(Governor::kLadder[*governor.steps - 1]);
        else if (const uint32_t at = Governor::indexOf(set, *governor.steps); governor.memory && at + 1 < *governor.steps)
            setRenderScale(Governor::kLadder[at + 1]);
    }
    return on;
}

bool World::setMemoryBudget(uint64_t bytes) {
    if (const std::optional<float> mb = switches.memoryBudgetMb) bytes = *mb > 0 ? uint64_t(double(*mb) * 1048576) : 0;
    if (!bytes || !device.features().software) {
        governor.memory.reset();
        return false;
    }
    Governor::Memory m;
    m.budget = double(bytes);
    m.reserve = kSoftwareMemoryReserveMegabytes * 1048576;
    m.reservePerPixel = kSoftwareMemoryReservePerPixel;
    m.stepBelow = kSoftwareMemoryStepBelowMegabytes * 1048576;
    m.stepBelowPerPixel = kSoftwareMemoryStepBelowPerPixel;
    m.perPixel = kSoftwareMemoryPerPixel;
    m.pixels = double(width) * height;
    auto peak = std::make_shared<ResidentPeak>(std::chrono::microseconds(int64_t(kSoftwareMemorySampleMicroseconds)));
    m.resident = [peak] { return double(peak->take()); };
    governor.memory = std::move(m);
    return true;
}

void World::setRenderScale(float scale) {
    float s = std::isfinite(scale) ? std::max(scale, 0.25f) : 1.0f;
    if (s > 1) s = 1;
    if (s == renderer->renderScale()) return;
    renderer->rebuildTargets(renderer->width(), renderer->height(), s);
}

void World::resize(uint32_t w, uint32_t h) {
    width = std::max(w, 1u);
    height = std::max(h, 1u);
    if (lens.state != 2) lens.state = 1;
    renderer->rebuildTargets(width, height, renderer->renderScale());
    if (governor.memory) governor.memory->pixels = double(width) * height;
}

void World::setShowroom(std::optional<float> yaw) {
    bool on = yaw && std::isfinite(*yaw);
    camera.setShowroom(on, on ? *yaw : 0.0f);
    renderer->setShowroom(on);
}

bool World::setGearTextures(bool enabled) {
    gearTextures = enabled;
    renderer::RiderPass &pass = *renderer->riderPass();
    if (!enabled) {
        pass.dropTextures();
        return true;
    }
    // The built-in maps pass every check but the device's size limit, which their sizes answer.
    if (renderer::gear_maps::largestSide() > pass.largestImage()) return false;
    if (pass.texturesPending()) return true; // the maps are on their way already
    // Made on a build worker (read back from the cache after the first time) and taken by the
    // first frame after they are ready: the render thread never waits for them.
    const texcomp::Codec codec = texcomp::codec(device.features());
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto set = gpu::JobPool::shared().run([codec, cancel] {
        return std::make_shared<renderer::RiderTextureSet>(renderer::gear_maps::prepare(codec, cancel.get()));
    });
    pass.setTexturesLater(std::move(set), std::move(cancel), false);
    return true;
}

bool World::setRiderTextures(const std::array<renderer::RiderImageSet, 6> &layers, std::array<float, 3> tint, bool riderPainted,
                             std::string &refusal) {
    return renderer->riderPass()->setTextures(layers, tint, riderPainted, refusal);
}

void World::setRemoteRiders(std::vector<RemoteRider> riders) {
    remoteRiders.clear();
    for (auto &r : riders)
        if (std::isfinite(r.distance) && std::isfinite(r.speed) && std::isfinite(r.cadence)) remoteRiders.push_back(r);
}

void World::setReportGhosts(bool on) {
    reportGhosts.reset();
    if (on) reportGhosts.emplace();
}

} // namespace vw
