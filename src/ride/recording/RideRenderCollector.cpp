/*
 * Turns frame reports into the render statistics of a ride. record() measures the interval between
 * two frames of one source and counts it in a histogram of 0.1 ms buckets, from which snapshot()
 * reads its quantiles through rateAt(). The public methods on a collector take the lock
 * themselves; rateAt() does not and relies on snapshot() holding it, since the mutex is not
 * recursive.
 */
#include "ride/recording/RideRenderCollector.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Empty text counts as none, so an empty device name leaves the place free for a later one.
std::optional<std::string> cut128(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    std::size_t scalars = 0;
    for (std::size_t i = 0; i < text->size(); ++i) {
        if ((static_cast<unsigned char>((*text)[i]) & 0xC0) != 0x80) {
            if (scalars == 128)
                return text->substr(0, i);
            ++scalars;
        }
    }
    return text;
}

} // namespace

RideRenderCollector& RideRenderCollector::shared()
{
    // Never destroyed: a world's render thread may still report a frame while the process exits,
    // after the statics are gone.
    static auto* collector = new RideRenderCollector;
    return *collector;
}

void RideRenderCollector::record(const Frame& frame, const Uuid& source)
{
    std::lock_guard guard(lock);
    if (frame.framesPerSecond < 20) {
        // Forgetting the source keeps the slow stretch from being measured as one long interval
        // once the rate rises again.
        last.erase(source);
        return;
    }
    auto found = last.find(source);
    std::optional<Last> previous;
    if (found != last.end())
        previous = found->second;
    // Stored before the checks below, so a frame whose own interval is refused still starts the
    // next one.
    last[source] = Last {frame.timestamp, frame.framesPerSecond};
    if (!previous || previous->framesPerSecond != frame.framesPerSecond)
        return;
    double dt = frame.timestamp - previous->timestamp;
    // Written as a negation so that NaN is refused too, along with repeated timestamps and gaps of
    // a second or more.
    if (!(dt > 0 && dt < 1))
        return;
    buckets[static_cast<std::size_t>(std::min(std::floor(dt * 10000), 9999.0))] += 1;
    ++frames;
    // The slower of display and requested rate: 120 requested on a 60 Hz display expects 60, so a
    // frame counts as dropped after 25 ms, not 12.5.
    int expected = frame.displayHz > 0 ? std::min(frame.displayHz, frame.framesPerSecond) : frame.framesPerSecond;
    if (dt > 1.5 / expected)
        ++dropped;
    // Widened before multiplying, so the product cannot overflow an int.
    std::int64_t size = std::int64_t {frame.width} * frame.height;
    // Frames smaller than the largest so far change neither these fields nor the GPU average;
    // equal ones keep refreshing them.
    if (size >= pixels) {
        pixels = size;
        resolution = std::to_string(frame.width) + "x" + std::to_string(frame.height);
        if (frame.displayHz >= 1)
            displayHz = std::min(frame.displayHz, 1000);
        renderScale = std::clamp(frame.renderScale, 0.0, 10.0);
        if (frame.gpuMilliseconds) {
            gpuTotal += *frame.gpuMilliseconds;
            ++gpuFrames;
        }
    }
}

void RideRenderCollector::noteGpu(const std::string& name)
{
    std::lock_guard guard(lock);
    if (!gpu)
        gpu = cut128(name);
}

double RideRenderCollector::rateAt(double quantile) const
{
    // Rank counts from 0, shortest interval first: with 101 frames, 0.95 gives rank 95, so the
    // higher quantiles return the lower rates.
    auto rank = static_cast<std::int64_t>(std::round(quantile * static_cast<double>(frames - 1)));
    std::int64_t running = 0;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        running += buckets[i];
        // Uses the middle of the bucket: 16.67 ms falls in bucket 166 and gives 10000 / 166.5,
        // about 60.06.
        if (rank < running)
            return 10000.0 / (static_cast<double>(i) + 0.5);
    }
    return 0;
}

std::optional<RideRender> RideRenderCollector::snapshot(const std::optional<std::string>& appVersion)
{
    std::lock_guard guard(lock);
    if (frames < 30)
        return std::nullopt;
    RideRender render;
    render.fpsMedian = rateAt(0.5);
    render.fpsP95 = rateAt(0.95);
    render.fpsP99 = rateAt(0.99);
    render.droppedFramePct = static_cast<double>(dropped) * 100.0 / static_cast<double>(frames);
    render.gpu = gpu;
    render.resolution = resolution;
    render.displayHz = displayHz;
    render.renderScale = renderScale;
    if (gpuFrames >= 1)
        render.gpuFrameMs = gpuTotal / static_cast<double>(gpuFrames);
    render.appVersion = cut128(appVersion);
    return render;
}

void RideRenderCollector::reset()
{
    std::lock_guard guard(lock);
    buckets.fill(0);
    frames = dropped = pixels = gpuFrames = 0;
    gpuTotal = 0;
    // Otherwise the first interval after a reset would start at a frame from before it.
    last.clear();
    resolution.reset();
    displayHz.reset();
    renderScale.reset();
}

} // namespace tarvik
