// The world's own parts: its start and end, the rider's poses and rebuild, the plants' late build,
// the parts' store, the frame trace of each update and the counters a caller switches on.
#include "core/World.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/PassTimer.h"
#include "core/WorldBuild.h"
#include "core/base/Env.h"
#include "core/base/PageVector.h"
#include "gpu/Device.h"
#include "gpu/QuerySet.h"
#include "render/RiderPass.h"

namespace vw {
namespace {

std::atomic<void (*)(const char *)> loadProbe {nullptr};

} // namespace

double world_build::msSince(std::chrono::steady_clock::time_point t0) {
    auto d = std::chrono::steady_clock::now() - t0;
    return d.count() < 0 ? 0.0 : std::chrono::duration<double, std::milli>(d).count();
}

void world_build::buildPhase(std::chrono::steady_clock::time_point t0, const char *label) {
    if (auto probe = loadProbe.load()) probe(label);
    static const bool trace = env::flag("VW_LOAD_TRACE");
    if (trace) std::fprintf(stderr, "load: %s done at %.0f ms\n", label, msSince(t0));
}

namespace {

struct FrameTrace {
    std::mutex lock;
    uint32_t count = 0;
    double cpuMs = 0, seconds = 0;
};
FrameTrace &frameTrace() {
    static FrameTrace t;
    return t;
}

} // namespace

bool world_build::traceFrame() {
    static const bool on = env::flag("VW_FRAME_TRACE");
    return on;
}

bool World::cullsHidden(const gpu::Device &device, const WorldSwitches &switches) {
    return switches.horizon.value_or(device.features().software);
}

bool World::bakesGround(const gpu::Device &device, const WorldSwitches &switches) {
    return switches.bakedGround.value_or(!device.features().software);
}

skinning::SkinPose World::pose(const rider::animation::Animation &a, float beside) const {
    return riderModel.pose({a.crank, a.wheel, a.clock, a.stopBlend, a.coastBlend, beside});
}

std::array<uint8_t, 1536> World::poseBytes(const rider::animation::Animation &a, float beside) const {
    return poseBytes(pose(a, beside));
}

std::array<uint8_t, 1536> World::poseBytes(const skinning::SkinPose &pose) {
    std::array<uint8_t, 1536> out {};
    std::memcpy(out.data(), &pose, sizeof pose);
    return out;
}

void World::rebuildRider(uint8_t body) {
    riderModel = rider::RiderModel::withBody(body, riderColors);
    builtBody = body;
    renderer->setRiderLods(riderModel.lods());
    renderer->riderPass()->setDesigns(riderColors.jerseyDesign, riderColors.bibDesign);
}

void World::setLoadProbe(void (*probe)(const char *)) {
    void (*none)(const char *) = nullptr;
    loadProbe.compare_exchange_strong(none, probe);
}

World::World(gpu::Device &dev, route::Route r, line::Line l)
    : route(std::move(r)), line(std::move(l)), device(dev),
      switches(WorldSwitches::read()) {}

World::~World() {
    // GPU objects go through deferred release; wait so that nothing the world owned is in flight.
    // A lost device cannot be waited for; its objects go with it.
    try {
        device.waitIdle();
    } catch (const std::exception &) {
        // released: a lost device cannot be waited for; its objects go with it.
    }
}

void World::finishPipelines() {
    // Pipelines are made on the build workers meanwhile: a world is whole only with all of them,
    // and a failure among them fails the build. What they added to the pipeline cache is kept.
    device.finishPipelines();
    device.savePipelineCache();
}

void World::buildPlants() {
    if (!pendingVegetation) return;
    Vegetation vegetation = std::move(*pendingVegetation);
    pendingVegetation.reset();
    storeParts();
    // The device's compiles for the passes before the plants are over: their scratch goes back
    // before the plants' build adds its own, which is the start's busiest moment for memory.
    PageAllocator::trimHeap();
    renderer->buildLeaves(std::move(vegetation));
    finishPipelines();
    world_build::buildPhase(buildStarted, "plants and pipelines, after the first frames");
}

void World::storeParts() {
    if (!partsToStore || !renderer) return;
    renderer::PartsCache::store(*partsToStore, renderer->parts(), {horizon.get(), skylineHorizon.get(), mapHorizon.get()});
    partsToStore.reset();
}

void World::update(const RideState &state, float dt) {
    auto t0 = std::chrono::steady_clock::now();
    step(state, dt);
    double cpu = world_build::msSince(t0);
    if (!world_build::traceFrame()) return;
    auto &t = frameTrace();
    std::lock_guard g(t.lock);
    ++t.count;
    t.cpuMs += cpu;
    t.seconds += double(dt);
    if (t.seconds >= 5.0) {
        char gpu[32] = "-";
        if (smoothedGpu) std::snprintf(gpu, sizeof gpu, "%.2f ms", double(*smoothedGpu));
        std::fprintf(stderr, "frames: %.1f fps, update %.2f ms cpu, gpu %s, render scale %.2f", t.count / t.seconds, t.cpuMs / t.count,
                     gpu, double(renderer->renderScale()));
        // Under a memory budget, what it has decided so far: steps down, and steps up held back.
        if (governor.memory)
            std::fprintf(stderr, ", memory steps down %u, held %u", governor.memorySteps, governor.memoryHeld);
        if (const uint64_t away = renderer->groundReleasedBytes()) std::fprintf(stderr, ", ground away %.1f MB", double(away) / (1 << 20));
        if (const uint64_t away = renderer->maizeReleasedBytes()) std::fprintf(stderr, ", maize away %.1f MB", double(away) / (1 << 20));
        const auto [made, drawn] = device.pipelinesInUse(t.count);
        std::fprintf(stderr, ", pipelines %u made, %u drawn in these frames", made, drawn);
        std::fputc('\n', stderr);
        if (passTimer && passTimer->smoothed()) std::fputs(PassTimer::traceLine(*passTimer->smoothed()).c_str(), stderr);
        t.count = 0;
        t.cpuMs = t.seconds = 0;
    }
}

void World::setWorkCounting(bool on) {
    if (!on || !device.features().workCounts) workCounter.reset();
    else if (!workCounter) workCounter = std::make_unique<gpu::QuerySet>(device, "frame work", 1, gpu::QuerySet::Kind::Work);
}

void World::setPassTiming(bool on) {
    if (!on || !device.features().timestamps) passTimer.reset();
    else if (!passTimer) passTimer = std::make_unique<PassTimer>(device);
}

} // namespace vw
