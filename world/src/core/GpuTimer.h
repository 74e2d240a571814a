#pragma once
// The GPU frame timer: timestamps around a frame's passes, resolved into one of three readback
// slots that are read without waiting, and the render-scale governor that reads them.
#include <array>
#include <utility>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vw::gpu {
class Buffer;
class Device;
class QuerySet;
} // namespace vw::gpu

namespace vw {

struct GpuTimer {
    explicit GpuTimer(gpu::Device &device);
    ~GpuTimer();
    std::unique_ptr<gpu::QuerySet> queries;
    std::unique_ptr<gpu::Buffer> resolve;
    std::array<std::unique_ptr<gpu::Buffer>, 3> readback;
    std::array<std::shared_ptr<std::atomic<uint8_t>>, 3> state; // 0 free, 1 submitted, 2 mapped
    uint32_t cursor = 0;
    std::atomic<bool> warm {false};
};

struct Governor {
    static constexpr float kLadder[7] = {1.0f, 0.85f, 0.75f, 0.66f, 0.5f, 0.42f, 0.35f};
    // A new budget starts a quick search: a world starts at full scale, and a software device there
    // draws a few frames a second, so the steady rules (15 readings over, 30 skipped after a
    // switch) would keep a ride slow for its first 15 s. While searching, two readings over the
    // budget or three with room move the scale, and a switch skips only the readings of the frames
    // still in flight at the old scale. The search ends where the scale fits, at either end of the
    // ladder, or after kSearchReadings readings.
    static constexpr uint32_t kSearchReadings = 40, kSearchOver = 2, kSearchUnder = 3, kSearchCooldown = 2;
    std::optional<uint32_t> steps; // ladder entries in use; absent: off
    float budget = 0;
    // The share of the budget a larger scale's predicted frame must stay under for the scale to
    // grow. A CPU device's host sets more (World::setFrameBudget): its budget is already a floor
    // of 30 frames a second, not the display's rate.
    float room = 0.8f;
    // The share of a frame at its scale taken not to grow with the pixels where the readings cannot
    // tell (one scale read, or two too close together for their noise): none takes all of it as
    // growing. A CPU device's host sets a share, since its vertices and per-frame work are a good
    // part of its frame, and from the scales as close as its lower ladder's it then fits no shape.
    float fixedShare = 0;
    // How far a fit's share of fixed work at the smaller of its two scales may lie from fixedShare
    // (where one is set) for the fit to stand: lavapipe's own is 37 to 60 % at half scale.
    static constexpr float kShareSpread = 0.2f;
    // How many readings in a row past the budget the steady rules take to step down: a GPU's
    // kOverReadings, a quarter second at 60. A CPU device's host sets more (World::setFrameBudget):
    // a village's heavy moments take its frame a few milliseconds past its floor of 30 frames a
    // second for half a second at a time, and a step down there costs nearly half the picture's
    // pixels for the rest of the village, where the steady rules take a larger scale back only
    // once it is predicted well within the budget. Only within kFarOver of the budget, though: a
    // frame further past it steps down after kOverReadings on any device, so that riding a moment
    // out costs no more than a tenth of the frame rate, for a second at the most.
    static constexpr uint32_t kOverReadings = 15;
    static constexpr float kFarOver = 1.1f;
    uint32_t overReadings = kOverReadings;
    uint32_t over = 0, under = 0, cooldown = 30;
    uint32_t search = 0; // readings left in the quick search
    // The last settled readings at this scale and at the one before it. A frame's cost is taken
    // as a part that grows with the pixels (the scale squared) and a part that does not, fitted
    // through the two; with one, or two that do not fit, fixedShare stands in. A CPU
    // device's vertices and per-frame work are a good part of its frame at a reduced scale.
    // The shape comes from the last reading at the other scale and the settled first one here, so
    // a scene that grows heavier or lighter at this scale scales the whole frame and keeps its
    // shape: a fit that followed the latest reading alone would take a heavier stretch for a
    // frame all of which is fixed, and drop the scale to the floor for it.
    static constexpr uint32_t kSettleReadings = 8;
    struct Seen {
        float scale = 0, ms = 0, first = 0;
        uint32_t readings = 0;
    };
    std::optional<Seen> here, before;
    // How the frames read at each ladder entry ran against what a step up to it predicted for
    // them, where that prediction was no fit through a reading there: 1 until read. A CPU device's frame at
    // full scale is not its frame at 0.85 with more pixels: there the composite smooths the
    // edges and draws the lens at the window's size, which below it the host's stretch takes
    // over, and the model's 0.85 to 1.0 fell 8 to 21 % short on the demo ride (world_bench, least
    // of 30 frames). Such a step up then met a frame past the budget, stepped down a second later
    // and up again after the next 120 readings with room. A prediction up to an entry, but for a
    // fit through a reading there, scales by its misreading, clamped to kMisreadRange.
    std::array<float, 7> misread {1, 1, 1, 1, 1, 1, 1};
    static constexpr float kMisreadRange[2] = {0.8f, 1.5f};
    // What a misreading keeps of its departure from 1 at each reading: half of it after about
    // 2,300 readings, 77 s of a CPU device's frames at 30 a second.
    static constexpr float kMisreadKept = 0.9997f;
    // The step up the governor made last, what it predicted for the scale it took and whether that
    // prediction took its misreading: its settled readings there over about a second (a CPU
    // device's frames) then correct it.
    struct Expected {
        float scale = 0, ms = 0;
        float misread = 1;     // the entry's misreading that prediction took
        uint32_t readings = 0; // read at the entry since
        bool learns = false;
    };
    static constexpr uint32_t kMisreadReadings = 30;
    std::optional<Expected> expected;
    // A CPU device draws its frames in the host's own memory: the scene's targets, their read-back
    // and the rasteriser's bins grow with the pixels. Where a budget is set, a larger scale is
    // taken only while the process's resident memory at its recent peak and what the larger frame
    // is expected to add stay within it, less a reserve; a smaller scale is always taken. The
    // peak, not the reading of the moment: at one scale the heap swings by 10 to 15 MB between its
    // trims, as the device's frames free and take their blocks again. The reserve is for what a
    // busier stretch ahead adds at any scale (a finish's arch, barriers and houses in sight at
    // once: more surface variants made, fuller bins), 20 to 55 MB within 10 s, and more for a
    // frame of more pixels. Where the memory comes within stepBelow of the budget all the same,
    // for kMemoryOverReadings readings in a row, the scale steps down, once a cooldown, until it
    // is back below that or at the floor. The step back up then waits for the peak to leave it
    // room again, as any step up does: past the stretch.
    struct Memory {
        double budget = 0;  // bytes
        double reserve = 0; // bytes a step up leaves free below the budget
        // and, for a larger frame, this many bytes a pixel of it where that is more: a busier
        // stretch fills the rasteriser's bins of more pixels.
        double reservePerPixel = 0;
        // How far short of the budget the step down starts: a busier stretch's memory rises over
        // seconds, and a smaller frame takes a few to give its share back.
        double stepBelow = 0;
        // and, for a larger window, this many bytes a pixel of it at full scale where that is
        // more: what its frames take and give back within themselves, and its own drawing, grow
        // with it.
        double stepBelowPerPixel = 0;
        double perPixel = 0; // bytes a pixel of the frame is expected to hold
        double pixels = 0;   // the frame's pixels at full scale
        // The process's resident bytes at their highest since the last reading, read once a reading.
        std::function<double()> resident;
        double peak = 0, peakBefore = 0; // the highest read in this run of readings and the last
        uint32_t readings = 0;           // in this run
        uint32_t over = 0;               // readings in a row past the budget, less stepBelow
        // What the scales grown to in the last kMemorySettleReadings readings are expected to add
        // that the readings may not show yet: a new scale's targets and bins are touched over its
        // first frames, and a quick search grows a step every few readings.
        double pending = 0;
        uint32_t pendingReadings = 0;
    };
    static constexpr uint32_t kMemoryReadings = 60, kMemorySettleReadings = 15, kMemoryOverReadings = 10;
    std::optional<Memory> memory;
    // What the memory budget decided since the world began, for the frame trace and the runs
    // that judge it: the steps down it took, and the steps up the frame's time had room for that
    // it held back.
    uint32_t memorySteps = 0, memoryHeld = 0;

    static uint32_t stepsFor(float minRenderScale);
    // The entry of a ladder of `steps` a scale stands at: the first at or below it, else the last.
    static uint32_t indexOf(float scale, uint32_t steps);
    // Installs a ladder of `steps` entries (none: off) for `budget` and starts the quick search.
    void start(std::optional<uint32_t> steps, float budget);
    bool searching() const { return search > 0; }
    // Folds a reading into the smoothed GPU time. While searching the smoothing follows fast, and
    // the frames still in flight at the scale just left do not count against the one chosen.
    void smooth(std::optional<float> &smoothed, float reading) const;
    // One reading g at the current scale; returns the new scale when the governor switches.
    std::optional<float> run(float g, float renderScale);
    // What a frame that costs g at `from` would cost at `to`.
    float predict(float g, float from, float to) const;
    // The same, and whether it came from a fit through a reading at `to` itself (which then needs
    // no misreading).
    std::pair<float, bool> predictFitted(float g, float from, float to) const;
    // Whether growing from `from` to `to` stays within the memory budget less its reserve (always
    // without one), against the peak noteMemory has read, this reading's included, and what the
    // last steps up are still expected to add.
    bool memoryAllows(float from, float to) const;
    // Notes a step up's expected memory as pending until the readings can show it.
    void notePending(float from, float to);
    bool memoryBudgeted() const;
    // What a frame at `to` is expected to hold beyond one at `from` (none for a smaller scale).
    double memoryAdded(float from, float to) const;
    // What a step up to `to` leaves free below the budget.
    double memoryReserve(float to) const;
    // How far short of the budget the scale steps down: stepBelow, or more for a larger window.
    double memoryStepBelow() const;
    // Reads the resident memory into its recent peak and its count within stepBelow of the budget
    // or past it (once a reading, where a budget is set).
    void noteMemory();
    // Whether the memory has been within stepBelow of its budget, or past it, long enough for a
    // step down.
    bool memoryOver() const;
};

} // namespace vw
