#include "core/GpuTimer.h"

#include <algorithm>
#include <cmath>

#include "gpu/Buffer.h"
#include "gpu/QuerySet.h"

namespace vw {

GpuTimer::GpuTimer(gpu::Device &device) {
    queries = std::make_unique<gpu::QuerySet>(device, "frame time", 6);
    resolve = std::make_unique<gpu::Buffer>(device, "frame time resolve", 768, gpu::BufferQueryResolve | gpu::BufferCopySrc, false);
    for (int i = 0; i < 3; ++i) {
        readback[i] = std::make_unique<gpu::Buffer>(device, "frame time readback", 16, gpu::BufferMapRead | gpu::BufferCopyDst, true);
        state[i] = std::make_shared<std::atomic<uint8_t>>(0);
    }
}

GpuTimer::~GpuTimer() = default;

uint32_t Governor::stepsFor(float m) {
    float c = m - 0.001f;
    if (c > 0.85f) return 1;
    if (c > 0.75f) return 2;
    if (c > 0.66f) return 3;
    if (c > 0.5f) return 4;
    if (c > 0.42f) return 5;
    if (c > 0.35f) return 6;
    return 7;
}

uint32_t Governor::indexOf(float scale, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
        if (kLadder[i] <= scale + 0.001f) return i;
    return n - 1;
}

void Governor::start(std::optional<uint32_t> ladderSteps, float frameBudget) {
    steps = ladderSteps;
    budget = frameBudget;
    over = under = 0;
    here.reset();
    before.reset();
    search = steps ? kSearchReadings : 0;
    // The first reading after a new budget may still hold a pipeline made on first use: skip it.
    cooldown = steps ? 1 : 30;
}

void Governor::smooth(std::optional<float> &smoothed, float reading) const {
    if (!smoothed) smoothed = reading;
    else if (!searching()) *smoothed += (reading - *smoothed) * 0.1f;
    else if (cooldown == 0) *smoothed += (reading - *smoothed) * 0.5f;
}

float Governor::predict(float g, float from, float to) const { return predictFitted(g, from, to).first; }

std::pair<float, bool> Governor::predictFitted(float g, float from, float to) const {
    const float share = std::clamp(fixedShare, 0.0f, 1.0f);
    // Carried up to `to` by the model alone, it is off by what that entry was misread by.
    const float misreadBy = to > from + 0.001f ? misread[indexOf(to, 7)] : 1.0f;
    const std::pair<float, bool> assumed {g * (share + (1 - share) * (to / from) * (to / from)) * misreadBy, false};
    if (!before || std::abs(before->scale - from) < 0.001f) return assumed;
    const float span = from * from - before->scale * before->scale;
    // Scales too close together tell the two parts apart no better than the readings' noise; with
    // a share to fall back on, adjacent steps of the lower ladder (0.42 and 0.5: 0.07 apart) are.
    if (std::abs(span) < (share > 0 ? 0.1f : 0.05f)) return assumed;
    // The shape comes from the last reading at the other scale and the settled first one here, a
    // stretch of the scene apart; the scene may have grown heavier or lighter since, everywhere
    // alike, which scales the whole frame.
    const bool fromHere = here && std::abs(here->scale - from) < 0.001f && here->first > 0;
    const float at = fromHere ? here->first : g;
    const float perPixel = (at - before->ms) / span, fixed = at - perPixel * from * from;
    if (!(perPixel > 0) || !(fixed >= 0) || !std::isfinite(fixed)) return assumed;
    // Read a stretch apart, the two can also disagree with the device itself: a heavy moment read
    // at the larger scale just before the switch takes nearly all of a CPU device's frame for
    // pixels, which would keep the smaller scale long after the moment passed. Where the device
    // has a share of its own, a fit that strays far from it is taken for that.
    if (share > 0) {
        const float low = std::min(from, before->scale);
        if (std::abs(fixed / (fixed + perPixel * low * low) - share) > kShareSpread) return assumed;
    }
    // A fit through a reading at `to` itself holds what that entry costs.
    const bool through = std::abs(before->scale - to) < 0.001f;
    return {(fixed + perPixel * to * to) * (g / at) * (through ? 1.0f : misreadBy), through};
}

bool Governor::memoryBudgeted() const { return memory && memory->resident && memory->budget > 0; }

double Governor::memoryAdded(float from, float to) const {
    return std::max(memory->perPixel * memory->pixels * (double(to) * to - double(from) * from), 0.0);
}

double Governor::memoryReserve(float to) const {
    return std::max(memory->reserve, memory->reservePerPixel * memory->pixels * double(to) * to);
}

double Governor::memoryStepBelow() const { return std::max(memory->stepBelow, memory->stepBelowPerPixel * memory->pixels); }

bool Governor::memoryAllows(float from, float to) const {
    if (!memoryBudgeted()) return true;
    const double peak = std::max(memory->peak, memory->peakBefore);
    return peak + memory->pending + memoryAdded(from, to) <= memory->budget - memoryReserve(to);
}

bool Governor::memoryOver() const { return memoryBudgeted() && memory->over >= kMemoryOverReadings; }

void Governor::notePending(float from, float to) {
    if (!memoryBudgeted()) return;
    memory->pending += memoryAdded(from, to);
    memory->pendingReadings = kMemorySettleReadings;
}

void Governor::noteMemory() {
    if (!memoryBudgeted()) return;
    Memory &m = *memory;
    const double now = m.resident();
    m.peak = std::max(m.peak, now);
    m.over = now > m.budget - memoryStepBelow() ? m.over + 1 : 0;
    if (m.pendingReadings > 0 && --m.pendingReadings == 0) m.pending = 0;
    if (++m.readings < kMemoryReadings) return;
    m.peakBefore = m.peak;
    m.peak = 0;
    m.readings = 0;
}

std::optional<float> Governor::run(float g, float scale) {
    if (!steps) return std::nullopt;
    noteMemory();
    // A misreading fades: read in a stretch unlike the rest, it would keep its entry out of reach
    // for good, and the frames there are read again whenever a step up is next taken.
    for (float &m : misread) m = 1 + (m - 1) * kMisreadKept;
    const bool seeking = search > 0;
    if (seeking) --search;
    if (cooldown > 0) {
        --cooldown;
        return std::nullopt;
    }
    // A reading past the cooldown is this scale's; the last one at another scale is kept beside it.
    if (here && std::abs(here->scale - scale) >= 0.001f) {
        before = here;
        here.reset();
    }
    if (!here) here = Seen {scale, g, g};
    here->ms = g;
    // The first readings past a switch still hold some of the frame predicted for it.
    if (here->readings < kSettleReadings) {
        ++here->readings;
        here->first = g;
    }
    // Settled, the frame here against what the step up predicted for it, over the readings of
    // about a second: the smoothed time still nears the frame's own over the first of them, and
    // past them the scene may have grown lighter or heavier, which the next prediction reads.
    if (expected && std::abs(expected->scale - scale) < 0.001f) {
        if (expected->learns && expected->ms > 0 && here->readings >= kSettleReadings)
            misread[indexOf(scale, 7)] = std::clamp(expected->misread * g / expected->ms, kMisreadRange[0], kMisreadRange[1]);
        if (++expected->readings >= kMisreadReadings) expected.reset();
    }
    const uint32_t steadyOver = g > kFarOver * budget ? std::min(overReadings, kOverReadings) : overReadings;
    const uint32_t needOver = seeking ? kSearchOver : std::max(steadyOver, 1u), needUnder = seeking ? kSearchUnder : 120;
    const uint32_t n = *steps, idx = indexOf(scale, n);
    auto predicted = [&](float entry) { return predict(g, scale, entry); };
    std::optional<float> to;
    bool forMemory = false;
    if (memoryOver() && idx + 1 < n) {
        forMemory = true;
        // Memory comes before time: one step, whatever the frame's cost, and the next only after
        // the cooldown has shown what this one gave back.
        to = kLadder[idx + 1];
        ++memorySteps;
        memory->over = 0;
        memory->pending = 0;
        search = 0;
    } else if (g > budget) {
        under = 0;
        ++over;
        float cand = kLadder[n - 1];
        for (uint32_t i = idx + 1; i < n; ++i)
            if (predicted(kLadder[i]) <= budget) {
                cand = kLadder[i];
                break;
            }
        if (idx == n - 1) search = 0; // at the floor: nothing left to find
        if (idx == n - 1 || over < needOver) return std::nullopt;
        to = cand;
    } else {
        over = 0;
        if (idx == 0) {
            under = 0;
            search = 0;
            return std::nullopt;
        }
        float cand = kLadder[idx - 1];
        if (predicted(cand) < room * budget) {
            // Memory is weighed once the time has room: short of it, the scale stays, as if
            // found, and the steady rules weigh it again after their run of readings with room.
            if (++under >= needUnder) {
                if (memoryAllows(scale, cand)) {
                    to = cand;
                    notePending(scale, cand);
                } else {
                    ++memoryHeld;
                    under = 0;
                    search = 0;
                }
            }
        } else {
            under = 0;
            search = 0; // within the budget without room to grow: found
        }
    }
    if (!to) return std::nullopt;
    // Steps up are what the misreadings correct; one for memory predicts nothing of its frame.
    if (forMemory || !(*to > scale)) expected.reset();
    else {
        const auto [ms, through] = predictFitted(g, scale, *to);
        expected = Expected {*to, ms, misread[indexOf(*to, 7)], 0, !through};
    }
    over = under = 0;
    cooldown = search > 0 ? kSearchCooldown : 30;
    return to;
}

} // namespace vw
