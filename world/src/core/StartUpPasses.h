#pragma once
// A gradual start. A CPU device compiles a pipeline's code the first time a frame draws with it,
// on its one queue thread and before any of that frame's pixels: a first frame with every pass
// waits for all of them, seconds on a fresh install. A gradual start draws its first frames with
// the ground, the road, a plain sky and the riders (a ride shows no frame without its rider), the
// surface in its few broad variants rather than one for each set of kinds in sight, then lets the
// other passes join one at a time (the surface's own variants first), each once the frame that
// first drew the one before it has finished on the device: the world shows early and the rest
// streams in, each pass's compile costing one slow frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/FramePlan.h"
#include "core/PassDeclaration.h"

namespace vw {

class StartUpPasses {
public:
    // How many passes join after the first frames: those whose declarations give them a place in
    // the order they join (PassDeclaration.h).
    static constexpr size_t kPasses = passes::kStartUp.count;
    // The name of the pass at that place of the order.
    static std::string_view name(size_t place) { return passes::startUpName(place); }

    // Off: every frame draws every pass, as a world built whole does.
    explicit StartUpPasses(bool gradual = false) : on(gradual), gradual(gradual) {}

    // Whether some pass has not joined yet.
    bool starting() const { return on; }
    // The passes joined so far, of kPasses.
    size_t joined() const { return next; }
    // Leaves out of a frame's options the passes that have not joined.
    void mask(FrameOptions &options) const;
    // Before a frame: `full` is what the frame would draw unmasked, `completed` the device's last
    // finished submission. Once the frame that drew the newest pass has finished, the next pass
    // this world draws joins (passes it never draws join at once, without a frame of their own).
    void beforeFrame(const FrameOptions &full, uint64_t completed);
    // After a frame: the submission it was given.
    void submitted(uint64_t value);
    // The pass that would join before a frame with these options and this finished submission
    // (none: none would).
    std::optional<PlanStep> joining(const FrameOptions &full, uint64_t completed) const;

    // What a frame clears up after a gradual start, once per frame before it is recorded. The
    // pipelines only the first frames drew (a plain sky, the passes without plants or riders) are
    // drawn no more: let go kLeftoverFrames frames after the last pass joined, rather than when
    // idle long enough for any pipeline, they no longer sit beside the ones the governor's first
    // steps to a larger scale make (some 30 MB of compiled code on a CPU device, the ride's
    // highest memory). Their pages go back to the system kTrimFrames later, the device having
    // destroyed them by then.
    enum class Leftovers : uint8_t { None,
                                     ReleaseIdle,
                                     TrimHeap };
    static constexpr uint32_t kLeftoverFrames = 60, kTrimFrames = 10;
    // While the passes join, what an earlier one drew and a later one replaced (the surface's broad
    // variants, the plain sky, the rider before its shadow) goes once no frame has drawn it for
    // this many frames, about a join apart: the plants, built before theirs, and the passes after
    // them would otherwise come on top of it, a fresh install's highest memory. Only pipelines a
    // frame has drawn: those made ahead for the passes still to come stay.
    static constexpr uint32_t kReplacedFrames = 2;
    Leftovers leftovers();
    // Whether the start is over, its leftovers let go: a gradual start's frames and those of the
    // leftovers' wait read the device's compiles into their time, and a larger render scale taken
    // before the leftovers go has its own pipelines made beside them, the ride's highest memory.
    bool settled() const { return !gradual || startSettled; }
    // The governor changed the render scale of a settled gradual start: the pipelines only the
    // scale before drew are let go and the heap trimmed as after the start, rather than when idle
    // long enough for any pipeline. Beside the new scale's own they were the ride's highest memory
    // once more, some 30 MB on a CPU device for several seconds. The heap is also trimmed before
    // the new scale's first frame: the governor's first search steps up four scales within a
    // second, each leaving the software GPU's freed blocks of the one before resident, which took
    // a fresh install's ride to 499 to 515 MB.
    void scaleChanged();

private:
    // Whether a world with these options draws the pass at that place of the order.
    static bool present(size_t place, const FrameOptions &options);

    bool on;
    bool gradual;              // the start was gradual: what only it drew is let go after it
    uint32_t sinceEnd = 0;     // frames since the last pass joined, or since the last change of scale
    bool startSettled = false; // the start's own leftovers are let go
    size_t next = 0;           // the first pass that has not joined
    bool drawn = false;        // a first frame was submitted
    bool joinedNow = false;    // the frame being recorded is the first with the newest pass
    uint64_t awaited = 0;      // the submission whose end lets the next pass join
};

} // namespace vw
