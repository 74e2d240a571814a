#pragma once
// The style a world is built with, and its quality tiers.
#include <cstdint>
#include <optional>
#include <string>

#include "render/RiderColors.h"
#include "core/base/Look.h"

namespace vw {

struct WorldQuality {
    bool msaa = true, rider_shadow = true, trees = true, grass = true, haze = true, lens_blur = true;
    float rider_detail = 1.0f, scenery_detail = 1.0f, min_render_scale = 0.5f;

    static WorldQuality full() { return {}; }
    static WorldQuality reduced() { return {true, true, true, true, true, false, 0.6f, 0.5f, 0.5f}; }
    static WorldQuality lowest() { return {false, false, true, false, true, false, 0.4f, 0.25f, 0.35f}; }
    static WorldQuality forTier(uint32_t tier) { return tier == 1 ? reduced() : tier == 2 ? lowest() : full(); }
    // WorldQuality { msaa: true, ..., min_render_scale: 0.5 }
    std::string debug() const;
};

struct WorldStyle {
    std::optional<look::Look> look;
    bool lens = true;
    float lens_focus = 35, lens_aperture = 32, lens_strength = 0;
    WorldQuality quality;
    rider::RiderColors rider_colors = rider::RiderColors::fromSrgb(0x5f1bd6, 0x1c1d22, 0xe9e8e3);
    float terrain_exaggeration = 1.0f;
    uint32_t seed = 7;
    uint8_t body = 0;
    bool dark = false;
    // A CPU device starts gradually (World::startUpPasses); the host asks for it (VW_LAYER_GRADUAL_START).
    bool gradualStart = false;
};

} // namespace vw
