#pragma once
// The rider animation state that the world steps. Pedalling, standing, clips and the rider pose
// join with the rider models (their animation replaces `advance`); until then the crank turns
// with the cadence and the rest blend follows the pause.
#include <cmath>

namespace vw::rider {

struct Animation {
    float crank = 4.35f, clock = 0, rest = 1, coastTarget = 1, coast = 1, crankRate = 1, lowSpeed = 0.6f, ftp = 0;
    float knee = 0, lean = 0, lead = 0;

    void advance(bool paused, float cadence, float power, float speed, float moved, float dt) {
        (void)power;
        (void)moved;
        clock += dt;
        bool riding = !paused && speed > 0.3f;
        if (riding && std::isfinite(cadence)) crank = std::fmod(crank + std::max(cadence, 0.0f) / 60.0f * 6.2831853f * dt, 6.2831853f);
        float target = riding ? 0.0f : 1.0f;
        rest += (target - rest) * (1 - std::exp(-3.0f * dt));
    }
};

} // namespace vw::rider
