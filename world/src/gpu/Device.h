#pragma once
// The instance, adapter, device and queue of one world (or one benchmark), with the WebGPU-shaped
// services the world uses: queue writes through a staging ring, one timeline semaphore for every
// submission, deferred release of objects still in flight, and map callbacks completed in poll().
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class Buffer;
class PipelineCache;
class RenderPipeline;
class Texture;

enum class PowerPreference : uint8_t { LowPower,
                                       HighPerformance };

struct DeviceFeatures {
    bool timestamps = false;
    bool bc = false;
    bool astc = false;
    bool anisotropy = false;
    bool unifiedMemory = false; // integrated or CPU device: static buffers written in place
    bool software = false;      // a CPU device: frames are rasterised on the host's cores
    // Images drawn into keep one layout, GENERAL, and need no transitions: a frame's render passes
    // then wait only for what they read or overwrite (gpu::PassOrder::Declared). A CPU device's
    // every barrier waits for all the work before it in its command buffer, and it has no layouts
    // to gain by.
    bool oneLayout = false;
    // A command buffer ends at each of a frame's waits (CommandEncoder::memoryBarrier), and the
    // next begins with it: a CPU device's barrier then holds its queue thread for none of the work
    // before it, which its rasterisers draw first all the same.
    bool splitAtWaits = false;
    bool workCounts = false; // pipeline statistics queries (the benchmark's counts of a frame's work)
};

// What a device's maker chooses where the device would: the tests that draw a CPU device's frame
// the way a GPU records it. Nothing leaves each to the device (a CPU device on, others off).
struct DeviceChoices {
    std::optional<bool> oneLayout, splitAtWaits;
};

class Device {
public:
    // Fails with "adapter: ..." when no Vulkan 1.3 device with a graphics queue exists, and with
    // "device: ..." when the device cannot be made.
    static std::unique_ptr<Device> create(PowerPreference preference, const DeviceChoices &choices = {});
    // Whether a Vulkan 1.3 device exists at all (tests skip without one).
    static bool probe(bool *isLlvmpipe = nullptr);
    ~Device();
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    VkDevice handle() const { return device_; }
    VkPhysicalDevice physical() const { return physical_; }
    VkQueue queue() const { return queue_; }
    VkInstance instance() const { return instance_; }
    const DeviceFeatures &features() const { return features_; }
    const VkPhysicalDeviceLimits &limits() const { return limits_; }
    uint32_t maxTexture2D() const { return std::min<uint32_t>(8192, limits_.maxImageDimension2D); }
    uint64_t maxBufferSize() const { return maxBufferSize_; }
    float timestampPeriod() const { return limits_.timestampPeriod; }
    uint64_t timestampMask() const { return timestampMask_; }
    const std::string &adapterName() const { return adapterName_; }
    const std::string &driverName() const { return driverName_; }
    const std::string &driverInfo() const { return driverInfo_; }
    bool isLlvmpipe() const { return llvmpipe_; }

    uint32_t memoryType(uint32_t bits, VkMemoryPropertyFlags want, VkMemoryPropertyFlags prefer) const;
    VkCommandPool commandPool() const { return pool_; }

    // Queue writes, in queue order before the next submission's commands.
    void writeBuffer(Buffer &buffer, uint64_t offset, const void *data, uint64_t size);
    // A queue copy of `size` bytes from the start of `src` to the start of `dst`, in the same order
    // as the queue writes around it.
    void copyBuffer(const Buffer &src, Buffer &dst, uint64_t size);
    void writeTexture(Texture &texture, const void *data, uint32_t bytesPerRow, uint32_t layer = 0);
    // WebGPU's writeTexture of one mip level for every layer, origin (0, 0, 0): `size` bytes laid
    // out as `rowsPerImage` rows of `bytesPerRow` per layer, covering width × height texels
    // (rounded up to whole blocks, as WebGPU counts a copy). Large levels go in several copies.
    void writeTextureLevel(Texture &texture, uint32_t mipLevel, const void *data, uint64_t size, uint32_t bytesPerRow,
                           uint32_t rowsPerImage, uint32_t width, uint32_t height);
    // Submits the pending writes and the given command buffers, in order, signalling the next
    // timeline value.
    uint64_t submit(std::span<const VkCommandBuffer> commands);
    uint64_t lastSubmitted() const { return nextValue_ - 1; }
    uint64_t completed() const;
    // Non-blocking: runs deferred releases and map callbacks whose work has finished.
    void poll();
    // Blocks until everything submitted has finished (10 s limit, else "Device::poll").
    void waitIdle();
    void waitFor(uint64_t value);
    // Runs `release` once the work submitted so far has finished.
    void defer(std::function<void()> release);
    // Runs `done` once the work submitted so far has finished ("map callback").
    void mapAsync(std::function<void()> done);
    void nameObject(VkObjectType type, uint64_t handle, const char *label);

    // The pipeline cache every pipeline is made with (loaded from disk, saved by
    // `savePipelineCache` and when the device goes).
    VkPipelineCache pipelineCache() const;
    bool pipelineCacheLoaded() const;
    void savePipelineCache();
    // Pipelines being made on the build workers: `finishPipelines` waits for all of them and
    // rethrows the first failure; `waitForPipelines` only waits.
    void pipelineStarted(std::shared_future<VkPipeline> made);
    void finishPipelines();
    void waitForPipelines() noexcept;
    // The pipelines alive on this device, by label: each one holds its compiled code (on a CPU
    // device megabytes of it), so what a world makes shows in its memory.
    std::map<std::string, uint32_t> livePipelines() const;
    void pipelineMade(const std::string &label);
    void pipelineReleased(const std::string &label);
    // Every pipeline of this device, for `releaseIdlePipelines`.
    void pipelineAdded(const RenderPipeline *pipeline);
    void pipelineRemoved(const RenderPipeline *pipeline);
    // A frame's count of the device's pipeline frames, which each pipeline notes when given out.
    uint64_t pipelineFrame() const { return pipelineFrame_.load(std::memory_order_relaxed); }
    // One more pipeline frame; then the made pipelines not given out in the last `idleFrames` are
    // released (made again when next drawn): a pipeline of another time of day, render scale or
    // stretch of the course no longer holds its compiled code. `drawnOnly` keeps those not given
    // out since they were made, made ahead for passes still to come. Render thread, before
    // recording.
    void releaseIdlePipelines(uint64_t idleFrames, bool drawnOnly = false);
    // The pipelines made now, and of them those given out in the last `frames` pipeline frames,
    // this one included (the frame trace's account of what the compiled code a world holds is for).
    std::pair<uint32_t, uint32_t> pipelinesInUse(uint64_t frames) const;
    // The memory of the buffers and textures alive on this device, in bytes by label: on a CPU
    // device it is the process's own heap, so this is what a world holds there.
    std::map<std::string, uint64_t> liveMemory() const;
    void memoryTaken(const std::string &label, uint64_t bytes);
    void memoryGiven(const std::string &label, uint64_t bytes);

private:
    Device() = default;
    struct Pending {
        uint64_t value;
        std::function<void()> fn;
    };
    struct StagingRange {
        uint64_t value, start, end;
    };
    uint64_t stage(const void *data, uint64_t size, uint64_t align);
    void runCompleted(uint64_t done);

    VkInstance instance_ = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT messenger_ = VK_NULL_HANDLE;
    VkPhysicalDevice physical_ = VK_NULL_HANDLE;
    VkDevice device_ = VK_NULL_HANDLE;
    VkQueue queue_ = VK_NULL_HANDLE;
    uint32_t family_ = 0;
    VkCommandPool pool_ = VK_NULL_HANDLE;
    VkSemaphore timeline_ = VK_NULL_HANDLE;
    uint64_t nextValue_ = 1;
    VkPhysicalDeviceLimits limits_ {};
    VkPhysicalDeviceMemoryProperties memory_ {};
    DeviceFeatures features_;
    uint64_t maxBufferSize_ = 256ull << 20;
    uint64_t timestampMask_ = 0;
    std::string adapterName_, driverName_, driverInfo_;
    bool llvmpipe_ = false;
    bool debugNames_ = false;

    std::unique_ptr<Buffer> staging_;
    uint64_t stagingHead_ = 0;
    std::deque<StagingRange> stagingInFlight_;
    std::vector<std::function<void(VkCommandBuffer)>> uploads_;
    std::vector<StagingRange> uploadRanges_;
    std::vector<Pending> pending_;
    std::unique_ptr<PipelineCache> pipelineCache_;
    mutable std::mutex pipelinesLock_;
    std::vector<std::shared_future<VkPipeline>> pipelinesMaking_;
    std::map<std::string, uint32_t> livePipelines_;
    std::vector<const RenderPipeline *> pipelines_;
    std::atomic<uint64_t> pipelineFrame_ {0};
    mutable std::mutex memoryLock_;
    std::map<std::string, uint64_t> liveMemory_;
};

} // namespace vw::gpu
