/*
 * Times the draw groups of a frame through a ring of three slots, each owning its own stretch of
 * the query set and of the readback buffer. A frame calls begin, stamp, finish and submitted in
 * that order, and recording_ names its slot from begin until submitted. collect later turns
 * finished slots into group times with split and feeds the smoothed times, totals and minima. A
 * frame that finds its slot still in flight goes untimed, so nothing here waits for the device.
 */
#include "core/PassTimer.h"

#include <algorithm>

#include <charconv>

#include <cstring>

#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/QuerySet.h"

namespace vw {
namespace {

// The longest float has 39 digits before the point, so with sign and decimals it fits the 48
// characters.
std::string twoDecimals(float v) {
    char buf[48];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(buf, end) : std::string("0.00");
}

} // namespace

PassTimer::PassTimer(gpu::Device &device)
    : device_(device), queries_(std::make_unique<gpu::QuerySet>(device, "pass times", 3 * kQueries)),
      results_(std::make_unique<gpu::Buffer>(device, "pass times readback", uint64_t(3 * kQueries) * 8,
                                             gpu::BufferMapRead | gpu::BufferCopyDst | gpu::BufferQueryResolve, true)) {}

PassTimer::~PassTimer() = default;

bool PassTimer::begin(gpu::CommandEncoder &encoder) {
    // A frame that never reached its submit gives its slot back.
    if (recording_) slots_[*recording_].state = Slot::State::Free;
    recording_.reset();
    uint32_t s = cursor_ % 3;
    Slot &slot = slots_[s];
    if (slot.state != Slot::State::Free) return false;
    // Moves on only when a slot is taken, so an untimed frame tries the same slot again.
    ++cursor_;
    slot.state = Slot::State::Recording;
    slot.count = 0;
    encoder.resetQueries(*queries_, s * kQueries, kQueries);
    recording_ = s;
    return true;
}

void PassTimer::stamp(gpu::RenderPass &pass, std::optional<FramePass> group) {
    if (!recording_) return;
    Slot &slot = slots_[*recording_];
    if (slot.count == kStamps) return;
    const uint32_t q = *recording_ * kQueries + 2 * slot.count;
    pass.writeTimestamp(*queries_, q);
    pass.writeTimestamp(*queries_, q + 1);
    // Null and kClosed both lie outside the group places, so split skips that interval.
    slot.opened[slot.count++] = group ? uint8_t(*group) : kClosed;
}

// Leaves recording_ set, because submitted still needs it to find the slot.
void PassTimer::finish(gpu::CommandEncoder &encoder) {
    if (!recording_) return;
    const uint32_t s = *recording_;
    const uint32_t n = 2 * slots_[s].count;
    if (n > 0) encoder.resolveQueries(*queries_, s * kQueries, n, *results_, uint64_t(s) * kQueries * 8);
}

void PassTimer::submitted(uint64_t timelineValue) {
    if (!recording_) return;
    Slot &slot = slots_[*recording_];
    slot.state = Slot::State::Submitted;
    slot.value = timelineValue;
    recording_.reset();
}

void PassTimer::collect() {
    const uint64_t done = device_.completed();
    for (uint32_t i = 0; i < 3; ++i) {
        // Starts at the oldest slot, so the smoothing and lastOpened_ end on the newest finished
        // frame.
        uint32_t s = (cursor_ + i) % 3;
        Slot &slot = slots_[s];
        if (slot.state != Slot::State::Submitted || slot.value > done) continue;
        slot.state = Slot::State::Free;
        std::array<uint64_t, kQueries> both {};
        // A frame without stamps frees its slot but does not count towards the mean.
        if (slot.count == 0) continue;
        std::memcpy(both.data(), static_cast<const uint8_t *>(results_->mapped()) + size_t(s) * kQueries * 8,
                    size_t(2 * slot.count) * 8);
        std::array<uint64_t, kStamps> ticks {};
        // Keeps the first timestamp of each pair; the second only seals it.
        for (uint32_t k = 0; k < slot.count; ++k) ticks[k] = both[2 * k];
        Times t = split(ticks.data(), slot.opened.data(), slot.count, device_.timestampPeriod(), device_.timestampMask());
        lastOpened_ = 0;
        for (uint32_t k = 0; k < slot.count; ++k)
            if (slot.opened[k] != kClosed) lastOpened_ |= 1u << slot.opened[k];
        if (!warm_) {
            warm_ = true;
        } else if (!smoothed_) {
            smoothed_ = t;
        } else {
            // With 2.0 ms smoothed, a reading of 3.0 ms gives 2.1 ms.
            for (size_t g = 0; g < kPasses; ++g) (*smoothed_)[g] += (t[g] - (*smoothed_)[g]) * 0.1f;
        }
        for (size_t g = 0; g < kPasses; ++g) {
            totals_[g] += t[g];
            // The first frame seeds the minimum, since the initial zeros would otherwise always
            // win.
            least_[g] = frames_ == 0 ? t[g] : std::min(least_[g], t[g]);
        }
        ++frames_;
    }
}

void PassTimer::restartTotals() {
    // Finished frames are read into the old totals first; those still in flight will count in the
    // new ones.
    collect();
    totals_ = {};
    least_ = {};
    frames_ = 0;
}

PassTimer::Times PassTimer::mean() const {
    Times m {};
    if (frames_ == 0) return m;
    for (size_t g = 0; g < kPasses; ++g) m[g] = float(totals_[g] / frames_);
    return m;
}

PassTimer::Times PassTimer::split(const uint64_t *ticks, const uint8_t *opened, size_t count, double period, uint64_t mask) {
    Times t {};
    // The last stamp only ends an interval, so a group it opens gets no time.
    for (size_t k = 0; k + 1 < count; ++k) {
        if (opened[k] >= kPasses) continue;
        // Masking comes before the comparison, as noise in the upper bits could reverse the order.
        uint64_t b = ticks[k] & mask, e = ticks[k + 1] & mask;
        if (e > b) t[opened[k]] += float(period * double(e - b) / 1e6);
    }
    return t;
}

std::string PassTimer::list(const Times &ms) {
    std::string out;
    const std::vector<std::string_view> &names = FramePlan::timeGroups();
    for (size_t g = 0; g < names.size(); ++g) {
        if (g) out += ", ";
        out += names[g];
        out += ' ';
        out += twoDecimals(ms[g]);
    }
    return out;
}

std::string PassTimer::traceLine(const Times &ms) { return "passes: " + list(ms) + " ms\n"; }

} // namespace vw
