#pragma once
// What the world's tests look at past its operations, for tests only: the state a step leaves,
// grouped by what a test checks, and the renderer and horizons a test swaps or changes between
// frames. Library code goes through World's own operations.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/World.h"

namespace vw {

struct WorldInternals {
    // The local rider as the last step left it.
    struct Rider {
        const double &shownDistance;
        const float &shownSpeed;
        const LaneBlend &lane;
        const Cornering &motion;
        const rider::animation::Animation &animation;
        const float &besideFade;
        const Vec3 &position;
    };
    static Rider rider(const World &w) {
        return {w.shownDistance, w.shownSpeed, w.laneBlend, w.motion, w.animation, w.besideFade, w.riderPosition};
    }

    // The other riders: as the host listed them, as the world shows them, and every rider's matrix
    // (the local rider's first).
    struct Others {
        const std::vector<RemoteRider> &listed;
        const uint32_t &count;
        const std::unordered_map<uint32_t, Remote> &shown;
        const std::unordered_map<uint64_t, PairSide> &pairSides;
        const std::vector<Mat4> &matrices;
        const std::vector<LabelPoint> &labels;
    };
    static Others others(const World &w) { return {w.remoteRiders, w.remoteCount, w.remotes, w.pairSides, w.riderMatrices, w.labels}; }

    // The skyline's follow and where the eye stands on the earth, which a test places.
    struct Skyline {
        skyline::follow::Shown &shown;
        double &originLat, &originLon;
        std::optional<World::GroundCorrection> &groundCorrection;
    };
    static Skyline skyline(World &w) { return {w.skylineShown, w.originLat, w.originLon, w.groundCorrection}; }

    // What frames are drawn with and what they left: the renderer, the device, the land's horizons
    // (a test takes one away and gives it back), the governor and the last frame's batches.
    struct Frames {
        renderer::Renderer &renderer;
        gpu::Device &device;
        std::unique_ptr<renderer::Horizon> &horizon, &mapHorizon;
        const Governor &governor;
        const uint32_t &batchesMarked;
        const std::vector<float> &duskLightDistances;
    };
    static Frames frames(World &w) {
        return {*w.renderer, w.device, w.horizon, w.mapHorizon, w.governor, w.batchesMarked, w.duskLightDistances};
    }
    static renderer::Renderer &renderer(World &w) { return *w.renderer; }
};

} // namespace vw
