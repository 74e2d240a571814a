/*
 * Keeps at most one sighting waiting between offer and take, along with the state of the
 * cross-fade. A jump fills both layers at full weight. Any other sighting goes into the layer not
 * shown and starts at weight 0, which advance then raises.
 */
#include "render/SkylineExchange.h"

#include <algorithm>
#include <cmath>

namespace vw::renderer::skyline {

SkylineExchange::SkylineExchange(Texels first) : pending(std::move(first)), pendingJump(true) {}

void SkylineExchange::offer(Texels texels, bool jump) {
    std::lock_guard hold(pendingLock);
    pendingJump = jump || (pending && pendingJump);
    pending = std::move(texels);
}

SkylineExchange::Upload SkylineExchange::take() {
    Upload up;
    std::lock_guard fadeHold(fadeLock);
    bool jump = false;
    {
        std::lock_guard hold(pendingLock);
        if (pending && (pendingJump || weight >= 1)) {
            up.texels = std::move(pending);
            jump = pendingJump;
            pending.reset();
            pendingJump = false;
        }
    }
    if (up.texels) {
        if (jump) {
            // With the same texels in both layers, nothing older is left to blend with.
            up.layers = {0, 1};
            weight = 1;
        } else {
            shown = 1 - shown;
            up.layers = {shown};
            weight = 0;
        }
    }
    up.fade = {float(shown), weight, 0, 0};
    return up;
}

void SkylineExchange::advance(float dt) {
    // Written this way round so that a NaN step returns too.
    if (!(dt > 0)) return;
    std::lock_guard hold(fadeLock);
    weight = std::min(weight + dt / 0.4f, 1.0f);
}

std::array<float, 4> SkylineExchange::fade() const {
    std::lock_guard hold(fadeLock);
    return {float(shown), weight, 0, 0};
}

} // namespace vw::renderer::skyline
