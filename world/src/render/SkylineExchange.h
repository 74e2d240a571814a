#pragma once
// The hand-over of skyline sightings from the step to the frame, and the cross-fade between the
// two texture layers. Sightings wait in a pending slot (its own lock) until the frame takes them:
// at once when they jump, otherwise only once the fade of the one before has finished, so a new
// sighting never cuts a fade short. The fade state (the layer of the newer sighting and its
// weight) has a lock of its own; the frame takes the fade lock first, then the pending lock.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace vw::renderer::skyline {

using Texels = std::vector<std::array<float, 4>>;

class SkylineExchange {
public:
    // What one frame writes: the texels into each listed layer (none when nothing was taken), then
    // the fade uniform.
    struct Upload {
        std::optional<Texels> texels;
        std::vector<uint32_t> layers;
        std::array<float, 4> fade {0, 1, 0, 0};
    };

    // A new pass starts with its first texels pending as a jump, layer 0 shown at weight 1.
    explicit SkylineExchange(Texels first);

    // Replaces what still waits; a replaced sighting's jump carries over.
    void offer(Texels texels, bool jump);
    // The frame's side.
    Upload take();
    // The step's side: the newer sighting's weight grows to 1 over 0.4 s.
    void advance(float dt);

    std::array<float, 4> fade() const;

private:
    mutable std::mutex fadeLock;
    uint32_t shown = 0;
    float weight = 1;
    std::mutex pendingLock;
    std::optional<Texels> pending;
    bool pendingJump = false;
};

} // namespace vw::renderer::skyline
