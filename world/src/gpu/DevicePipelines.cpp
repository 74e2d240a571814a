// The device's pipelines: the pipeline cache, the pipelines being made on the build workers and
// those made, counted by label, and the release of those a while idle.
#include "gpu/Device.h"

#include <chrono>
#include <exception>

#include "gpu/PipelineCache.h"
#include "gpu/RenderPipeline.h"

namespace vw::gpu {

VkPipelineCache Device::pipelineCache() const { return pipelineCache_ ? pipelineCache_->handle() : VK_NULL_HANDLE; }

bool Device::pipelineCacheLoaded() const { return pipelineCache_ && pipelineCache_->loaded(); }

// The builds already registered through pipelineStarted are waited for first, so none of them is
// still running while the cache is saved.
void Device::savePipelineCache() {
    waitForPipelines();
    if (pipelineCache_) pipelineCache_->save();
}

void Device::pipelineStarted(std::shared_future<VkPipeline> made) {
    std::lock_guard g(pipelinesLock_);
    // Finished ones need no keeping.
    std::erase_if(pipelinesMaking_, [](const std::shared_future<VkPipeline> &f) {
        // A wait of zero seconds only asks whether the build has finished and never blocks while
        // the lock is held.
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    pipelinesMaking_.push_back(std::move(made));
}

std::map<std::string, uint32_t> Device::livePipelines() const {
    std::lock_guard g(pipelinesLock_);
    return livePipelines_;
}

void Device::pipelineMade(const std::string &label) {
    std::lock_guard g(pipelinesLock_);
    ++livePipelines_[label];
}

void Device::pipelineReleased(const std::string &label) {
    std::lock_guard g(pipelinesLock_);
    // A label leaves the map as its count falls from 1 to 0, so livePipelines lists just the
    // labels with a pipeline alive. An unknown label is ignored.
    if (auto it = livePipelines_.find(label); it != livePipelines_.end() && --it->second == 0) livePipelines_.erase(it);
}

// The list holds plain pointers that are dereferenced later, so a pipeline has to be taken out
// with pipelineRemoved before it is destroyed.
void Device::pipelineAdded(const RenderPipeline *pipeline) {
    std::lock_guard g(pipelinesLock_);
    pipelines_.push_back(pipeline);
}

void Device::pipelineRemoved(const RenderPipeline *pipeline) {
    std::lock_guard g(pipelinesLock_);
    std::erase(pipelines_, pipeline);
}

void Device::releaseIdlePipelines(uint64_t idleFrames, bool drawnOnly) {
    // Idle time is counted in calls of this method. With idleFrames 3, a pipeline last used at 10
    // stays at 13 and goes at 14.
    ++pipelineFrame_;
    std::vector<const RenderPipeline *> idle;
    {
        std::lock_guard g(pipelinesLock_);
        for (const RenderPipeline *p : pipelines_)
            if (p->lastUse() + idleFrames < pipelineFrame_ && p->ready() && (!drawnOnly || p->given())) idle.push_back(p);
    }
    // Released outside the lock, which a release takes to count the pipeline out.
    for (const RenderPipeline *p : idle) p->release();
}

std::pair<uint32_t, uint32_t> Device::pipelinesInUse(uint64_t frames) const {
    std::lock_guard g(pipelinesLock_);
    uint32_t made = 0, used = 0;
    for (const RenderPipeline *p : pipelines_) {
        if (!p->started() || !p->ready()) continue;
        ++made;
        // With frames 2 at frame 10, a last use at 9 counts and one at 8 does not.
        used += p->lastUse() + frames > pipelineFrame_;
    }
    return {made, used};
}

void Device::finishPipelines() {
    std::vector<std::shared_future<VkPipeline>> making;
    {
        std::lock_guard g(pipelinesLock_);
        // Swapping empties the shared list, so a failure is reported by one call only, and the
        // waits below run without the lock.
        making.swap(pipelinesMaking_);
    }
    std::exception_ptr first;
    for (auto &f : making) {
        try {
            // Every build is waited for even after one has failed; only the first exception is
            // kept and thrown at the end.
            f.get();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

void Device::waitForPipelines() noexcept {
    std::vector<std::shared_future<VkPipeline>> making;
    {
        std::lock_guard g(pipelinesLock_);
        // Copied, not swapped: the futures stay listed for finishPipelines to report their
        // failures. wait(), unlike get(), does not throw a build's exception.
        making = pipelinesMaking_;
    }
    for (auto &f : making) f.wait();
}

} // namespace vw::gpu
