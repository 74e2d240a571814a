#include "gpu/Device.h"

#include "gpu/RenderPipeline.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/Env.h"
#include "core/base/Fault.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/GpuError.h"
#include "gpu/PipelineCache.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Texture.h"
#include "gpu/Validation.h"

namespace vw::gpu {

void fail(const char *what, VkResult r) { throw GpuError(std::string(what) + " failed (VkResult " + std::to_string(int(r)) + ")"); }

namespace {

// Writes above half a megabyte take a staging buffer of their own, so the ring only carries the
// frames' small writes (a ride's tree records, poses and globals are a few hundred kilobytes): on
// a CPU device its whole size is resident host memory.
constexpr uint64_t kStagingSize = 2ull << 20;
constexpr uint64_t kOwnStagingFrom = 512ull << 10;

VKAPI_ATTR VkBool32 VKAPI_CALL onMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                         VkDebugUtilsMessageTypeFlagsEXT, const VkDebugUtilsMessengerCallbackDataEXT *data,
                                         void *) {
    if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) {
        const char *m = data->pMessage ? data->pMessage : "?";
        if (testing::validationEnabled()) testing::report(m);
        else std::fprintf(stderr, "validation: %s\n", m);
    }
    return VK_FALSE;
}

struct Candidate {
    VkPhysicalDevice device;
    uint32_t family;
    int rank;
};

VkInstance makeInstance(bool validation, VkDebugUtilsMessengerEXT *messenger) {
    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "velmora-world";
    app.apiVersion = VK_API_VERSION_1_3;
    std::vector<const char *> layers, exts;
    VkDebugUtilsMessengerCreateInfoEXT dbg{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
    dbg.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT;
    dbg.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT;
    dbg.pfnUserCallback = onMessage;
    VkValidationFeatureEnableEXT syncFeature = VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT;
    VkValidationFeaturesEXT vf{VK_STRUCTURE_TYPE_VALIDATION_FEATURES_EXT};
    vf.enabledValidationFeatureCount = 1;
    vf.pEnabledValidationFeatures = &syncFeature;
    VkInstanceCreateInfo ci{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    ci.pApplicationInfo = &app;
    if (validation) {
        layers.push_back("VK_LAYER_KHRONOS_validation");
        exts.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
        if (testing::synchronizationValidation()) dbg.pNext = &vf;
        ci.pNext = &dbg;
    }
    ci.enabledLayerCount = uint32_t(layers.size());
    ci.ppEnabledLayerNames = layers.data();
    ci.enabledExtensionCount = uint32_t(exts.size());
    ci.ppEnabledExtensionNames = exts.data();
    VkInstance instance = VK_NULL_HANDLE;
    VkResult r = vkCreateInstance(&ci, nullptr, &instance);
    if (r != VK_SUCCESS) throw GpuError("adapter: no Vulkan instance (VkResult " + std::to_string(int(r)) + ")");
    if (validation) {
        auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance, "vkCreateDebugUtilsMessengerEXT"));
        if (create) create(instance, &dbg, nullptr, messenger);
    }
    return instance;
}

std::vector<Candidate> candidates(VkInstance instance, PowerPreference pref) {
    uint32_t n = 0;
    vkEnumeratePhysicalDevices(instance, &n, nullptr);
    std::vector<VkPhysicalDevice> devs(n);
    vkEnumeratePhysicalDevices(instance, &n, devs.data());
    std::vector<Candidate> out;
    for (auto d : devs) {
        VkPhysicalDeviceProperties p;
        vkGetPhysicalDeviceProperties(d, &p);
        if (p.apiVersion < VK_API_VERSION_1_3) continue;
        uint32_t qn = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(d, &qn, nullptr);
        std::vector<VkQueueFamilyProperties> qs(qn);
        vkGetPhysicalDeviceQueueFamilyProperties(d, &qn, qs.data());
        for (uint32_t f = 0; f < qn; ++f) {
            if (!(qs[f].queueFlags & VK_QUEUE_GRAPHICS_BIT)) continue;
            // The CPU device stays eligible: it is the only one on a headless machine.
            int rank = 0;
            switch (p.deviceType) {
            case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: rank = pref == PowerPreference::LowPower ? 4 : 3; break;
            case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: rank = pref == PowerPreference::LowPower ? 3 : 4; break;
            case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: rank = 2; break;
            default: rank = 1; break;
            }
            out.push_back({d, f, rank});
            break;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate &a, const Candidate &b) { return a.rank > b.rank; });
    return out;
}

} // namespace

bool Device::probe(bool *isLlvmpipe) {
    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.apiVersion = VK_API_VERSION_1_3;
    VkInstanceCreateInfo ci{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    ci.pApplicationInfo = &app;
    VkInstance instance;
    if (vkCreateInstance(&ci, nullptr, &instance) != VK_SUCCESS) return false;
    auto c = candidates(instance, PowerPreference::LowPower);
    bool ok = !c.empty();
    if (ok && isLlvmpipe) {
        VkPhysicalDeviceDriverProperties drv{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES};
        VkPhysicalDeviceProperties2 p2{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2, &drv};
        vkGetPhysicalDeviceProperties2(c[0].device, &p2);
        *isLlvmpipe = drv.driverID == VK_DRIVER_ID_MESA_LLVMPIPE;
    }
    vkDestroyInstance(instance, nullptr);
    return ok;
}

std::unique_ptr<Device> Device::create(PowerPreference preference, const DeviceChoices &choices) {
    std::unique_ptr<Device> d(new Device());
    // Tests of the C interface switch the layer on through VW_VALIDATION; errors go to standard error.
    bool validation = testing::validationEnabled() || env::flag("VW_VALIDATION");
    d->instance_ = makeInstance(validation, &d->messenger_);
    d->debugNames_ = validation;
    auto cands = candidates(d->instance_, preference);
    if (cands.empty()) throw GpuError("adapter: no Vulkan 1.3 device with a graphics queue");
    d->physical_ = cands[0].device;
    d->family_ = cands[0].family;

    VkPhysicalDeviceDriverProperties drv{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES};
    VkPhysicalDeviceMaintenance3Properties m3{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_MAINTENANCE_3_PROPERTIES, &drv};
    VkPhysicalDeviceProperties2 p2{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2, &m3};
    vkGetPhysicalDeviceProperties2(d->physical_, &p2);
    d->limits_ = p2.properties.limits;
    d->adapterName_ = p2.properties.deviceName;
    d->driverName_ = drv.driverName;
    d->driverInfo_ = drv.driverInfo;
    d->llvmpipe_ = drv.driverID == VK_DRIVER_ID_MESA_LLVMPIPE;
    d->maxBufferSize_ = std::min<uint64_t>(256ull << 20, m3.maxMemoryAllocationSize);
    vkGetPhysicalDeviceMemoryProperties(d->physical_, &d->memory_);

    uint32_t qn = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(d->physical_, &qn, nullptr);
    std::vector<VkQueueFamilyProperties> qs(qn);
    vkGetPhysicalDeviceQueueFamilyProperties(d->physical_, &qn, qs.data());
    uint32_t validBits = qs[d->family_].timestampValidBits;
    d->features_.timestamps = d->limits_.timestampComputeAndGraphics && validBits > 0;
    d->timestampMask_ = validBits >= 64 ? ~0ull : ((1ull << validBits) - 1);

    VkPhysicalDeviceFeatures avail;
    vkGetPhysicalDeviceFeatures(d->physical_, &avail);
    VkPhysicalDeviceFeatures want{};
    want.textureCompressionBC = avail.textureCompressionBC;
    want.textureCompressionASTC_LDR = avail.textureCompressionASTC_LDR;
    want.samplerAnisotropy = avail.samplerAnisotropy;
    want.pipelineStatisticsQuery = avail.pipelineStatisticsQuery;
    d->features_.workCounts = avail.pipelineStatisticsQuery;
    d->features_.bc = avail.textureCompressionBC;
    d->features_.astc = avail.textureCompressionASTC_LDR;
    auto type = p2.properties.deviceType;
    // A CPU device filters anisotropically in software at a hundredfold cost per sample: there,
    // samplers filter as without the feature.
    d->features_.anisotropy = avail.samplerAnisotropy && type != VK_PHYSICAL_DEVICE_TYPE_CPU;
    d->features_.unifiedMemory = type == VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU || type == VK_PHYSICAL_DEVICE_TYPE_CPU;
    d->features_.software = type == VK_PHYSICAL_DEVICE_TYPE_CPU;
    d->features_.oneLayout = choices.oneLayout.value_or(d->features_.software);
    d->features_.splitAtWaits = choices.splitAtWaits.value_or(d->features_.software);

    VkPhysicalDeviceVulkan13Features f13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
    f13.dynamicRendering = VK_TRUE;
    f13.synchronization2 = VK_TRUE;
    VkPhysicalDeviceVulkan12Features f12{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_2_FEATURES, &f13};
    f12.timelineSemaphore = VK_TRUE;
    float prio = 1;
    VkDeviceQueueCreateInfo qci{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    qci.queueFamilyIndex = d->family_;
    qci.queueCount = 1;
    qci.pQueuePriorities = &prio;
    VkDeviceCreateInfo dci{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO, &f12};
    dci.queueCreateInfoCount = 1;
    dci.pQueueCreateInfos = &qci;
    dci.pEnabledFeatures = &want;
    VkResult r = vkCreateDevice(d->physical_, &dci, nullptr, &d->device_);
    if (r != VK_SUCCESS) throw GpuError("device: vkCreateDevice failed (VkResult " + std::to_string(int(r)) + ")");
    vkGetDeviceQueue(d->device_, d->family_, 0, &d->queue_);

    VkCommandPoolCreateInfo pci{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pci.queueFamilyIndex = d->family_;
    pci.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    check(vkCreateCommandPool(d->device_, &pci, nullptr, &d->pool_), "vkCreateCommandPool");
    VkSemaphoreTypeCreateInfo sti{VK_STRUCTURE_TYPE_SEMAPHORE_TYPE_CREATE_INFO};
    sti.semaphoreType = VK_SEMAPHORE_TYPE_TIMELINE;
    VkSemaphoreCreateInfo sci{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO, &sti};
    check(vkCreateSemaphore(d->device_, &sci, nullptr, &d->timeline_), "vkCreateSemaphore");
    d->staging_ = std::make_unique<Buffer>(*d, "staging ring", kStagingSize, BufferCopySrc, true);
    d->pipelineCache_ = std::make_unique<PipelineCache>(d->device_, PipelineCache::identityOf(d->physical_));
    return d;
}

Device::~Device() {
    if (device_) {
        waitForPipelines();
        if (pipelineCache_) {
            try {
                pipelineCache_->save();
            } catch (const std::exception &e) {
                // A cache that cannot be saved is built again at the next start.
                std::fprintf(stderr, "pipeline cache not saved: %s\n", e.what());
            }
            pipelineCache_.reset();
        }
        vkDeviceWaitIdle(device_);
        runCompleted(~0ull);
        uploads_.clear();
        staging_.reset();
        vkDestroySemaphore(device_, timeline_, nullptr);
        vkDestroyCommandPool(device_, pool_, nullptr);
        vkDestroyDevice(device_, nullptr);
    }
    if (messenger_) {
        auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance_, "vkDestroyDebugUtilsMessengerEXT"));
        if (destroy) destroy(instance_, messenger_, nullptr);
    }
    if (instance_) vkDestroyInstance(instance_, nullptr);
}

uint32_t Device::memoryType(uint32_t bits, VkMemoryPropertyFlags want, VkMemoryPropertyFlags prefer) const {
    int best = -1;
    for (uint32_t i = 0; i < memory_.memoryTypeCount; ++i) {
        if (!(bits & (1u << i))) continue;
        auto f = memory_.memoryTypes[i].propertyFlags;
        if ((f & want) != want) continue;
        if ((f & prefer) == prefer) return i;
        if (best < 0) best = int(i);
    }
    if (best < 0) throw GpuError("no memory type for the request");
    return uint32_t(best);
}

void Device::nameObject(VkObjectType type, uint64_t handle, const char *label) {
    if (!debugNames_ || !label) return;
    static auto fn = reinterpret_cast<PFN_vkSetDebugUtilsObjectNameEXT>(
        vkGetInstanceProcAddr(instance_, "vkSetDebugUtilsObjectNameEXT"));
    if (!fn) return;
    VkDebugUtilsObjectNameInfoEXT info{VK_STRUCTURE_TYPE_DEBUG_UTILS_OBJECT_NAME_INFO_EXT};
    info.objectType = type;
    info.objectHandle = handle;
    info.pObjectName = label;
    fn(device_, &info);
}

VkPipelineCache Device::pipelineCache() const { return pipelineCache_ ? pipelineCache_->handle() : VK_NULL_HANDLE; }

bool Device::pipelineCacheLoaded() const { return pipelineCache_ && pipelineCache_->loaded(); }

void Device::savePipelineCache() {
    waitForPipelines();
    if (pipelineCache_) pipelineCache_->save();
}

void Device::pipelineStarted(std::shared_future<VkPipeline> made) {
    std::lock_guard g(pipelinesLock_);
    // Finished ones need no keeping.
    std::erase_if(pipelinesMaking_, [](const std::shared_future<VkPipeline> &f) {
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
    if (auto it = livePipelines_.find(label); it != livePipelines_.end() && --it->second == 0) livePipelines_.erase(it);
}

void Device::pipelineAdded(const RenderPipeline *pipeline) {
    std::lock_guard g(pipelinesLock_);
    pipelines_.push_back(pipeline);
}

void Device::pipelineRemoved(const RenderPipeline *pipeline) {
    std::lock_guard g(pipelinesLock_);
    std::erase(pipelines_, pipeline);
}

void Device::releaseIdlePipelines(uint64_t idleFrames, bool drawnOnly) {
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

std::map<std::string, uint64_t> Device::liveMemory() const {
    std::lock_guard g(memoryLock_);
    return liveMemory_;
}

void Device::memoryTaken(const std::string &label, uint64_t bytes) {
    std::lock_guard g(memoryLock_);
    liveMemory_[label] += bytes;
}

void Device::memoryGiven(const std::string &label, uint64_t bytes) {
    std::lock_guard g(memoryLock_);
    auto it = liveMemory_.find(label);
    if (it == liveMemory_.end()) return;
    it->second -= std::min(it->second, bytes);
    if (it->second == 0) liveMemory_.erase(it);
}

void Device::finishPipelines() {
    std::vector<std::shared_future<VkPipeline>> making;
    {
        std::lock_guard g(pipelinesLock_);
        making.swap(pipelinesMaking_);
    }
    std::exception_ptr first;
    for (auto &f : making) {
        try {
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
        making = pipelinesMaking_;
    }
    for (auto &f : making) f.wait();
}

uint64_t Device::completed() const {
    uint64_t v = 0;
    check(vkGetSemaphoreCounterValue(device_, timeline_, &v), "Device::poll");
    return v;
}

void Device::runCompleted(uint64_t done) {
    // Callbacks may add new entries, so take the finished ones out first.
    std::vector<Pending> ready;
    auto it = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending &p) { return p.value > done; });
    std::move(it, pending_.end(), std::back_inserter(ready));
    pending_.erase(it, pending_.end());
    for (auto &p : ready) p.fn();
    while (!stagingInFlight_.empty() && stagingInFlight_.front().value <= done) stagingInFlight_.pop_front();
}

void Device::poll() { runCompleted(completed()); }

void Device::waitFor(uint64_t value) {
    if (value == 0) return;
    VkSemaphoreWaitInfo wi{VK_STRUCTURE_TYPE_SEMAPHORE_WAIT_INFO};
    wi.semaphoreCount = 1;
    wi.pSemaphores = &timeline_;
    wi.pValues = &value;
    // 10 s tells a lost GPU from a slow frame. A CPU device shares the host's cores with everything
    // else running, so a full frame on a loaded machine may take far longer without being lost.
    const uint64_t limit = features_.software ? 180'000'000'000ull : 10'000'000'000ull;
    VkResult r = vkWaitSemaphores(device_, &wi, limit);
    if (r != VK_SUCCESS) fail("Device::poll", r);
    runCompleted(completed());
}

void Device::waitIdle() {
    if (!uploads_.empty()) submit({});
    // The wait limit holds per submission, so a queue of many frames on a slow device may drain.
    for (uint64_t v = completed() + 1; v <= lastSubmitted(); ++v) waitFor(v);
}

void Device::defer(std::function<void()> release) {
    // A queue write still waiting for the next submit may name the object: release it after that.
    uint64_t v = lastSubmitted() + (uploads_.empty() ? 0 : 1);
    if (v == 0 || completed() >= v) {
        release();
        return;
    }
    pending_.push_back({v, std::move(release)});
}

void Device::mapAsync(std::function<void()> done) { pending_.push_back({lastSubmitted(), std::move(done)}); }

uint64_t Device::stage(const void *data, uint64_t size, uint64_t align) {
    if (size > kStagingSize) throw GpuError("queue write larger than the staging ring");
    for (;;) {
        uint64_t start = (stagingHead_ + align - 1) / align * align;
        if (start + size > kStagingSize) start = 0;
        uint64_t end = start + size;
        auto overlaps = [&](uint64_t a, uint64_t b) { return a < end && start < b; };
        bool busy = false;
        for (const auto &r : stagingInFlight_) busy = busy || overlaps(r.start, r.end);
        for (const auto &r : uploadRanges_) busy = busy || overlaps(r.start, r.end);
        if (!busy) {
            std::memcpy(static_cast<char *>(staging_->mapped()) + start, data, size);
            stagingHead_ = end;
            uploadRanges_.push_back({0, start, end});
            return start;
        }
        if (!stagingInFlight_.empty()) {
            waitFor(stagingInFlight_.front().value);
        } else {
            // Only this submission's own writes fill the ring: send them first.
            submit({});
        }
    }
}

void Device::writeBuffer(Buffer &buffer, uint64_t offset, const void *data, uint64_t size) {
    if (size == 0) return;
    if (offset + size > buffer.size()) throw GpuError(std::string("queue write beyond the end of ") + buffer.label());
    if (size > kOwnStagingFrom) {
        Buffer own(*this, "buffer staging", size, BufferCopySrc, true);
        std::memcpy(own.mapped(), data, size);
        VkBuffer src = own.handle(), dst = buffer.handle();
        uploads_.push_back([=](VkCommandBuffer cb) {
            VkBufferCopy c{0, offset, size};
            vkCmdCopyBuffer(cb, src, dst, 1, &c);
        });
        return; // `own` goes now, released once that submit is done
    }
    uint64_t at = stage(data, size, 16);
    VkBuffer src = staging_->handle(), dst = buffer.handle();
    uploads_.push_back([=](VkCommandBuffer cb) {
        VkBufferCopy c{at, offset, size};
        vkCmdCopyBuffer(cb, src, dst, 1, &c);
    });
}

void Device::copyBuffer(const Buffer &src, Buffer &dst, uint64_t size) {
    if (size == 0) return;
    if (size > src.size() || size > dst.size()) throw GpuError(std::string("queue copy beyond the end of ") + dst.label());
    VkBuffer from = src.handle(), to = dst.handle();
    uploads_.push_back([=](VkCommandBuffer cb) {
        VkBufferCopy c{0, 0, size};
        vkCmdCopyBuffer(cb, from, to, 1, &c);
    });
}

void Device::writeTexture(Texture &texture, const void *data, uint32_t bytesPerRow, uint32_t layer) {
    if (layer >= texture.layers()) VW_FAULT("texture write past the last layer");
    uint64_t size = uint64_t(bytesPerRow) * texture.height();
    std::unique_ptr<Buffer> own;
    uint64_t at = 0;
    if (size > kOwnStagingFrom) {
        own = std::make_unique<Buffer>(*this, "texture staging", size, BufferCopySrc, true);
        std::memcpy(own->mapped(), data, size);
    } else {
        at = stage(data, size, 16);
    }
    VkBuffer src = own ? own->handle() : staging_->handle();
    Texture *t = &texture;
    uint32_t texelBytes = texture.texelBytes();
    uploads_.push_back([=](VkCommandBuffer cb) {
        CommandEncoder::transition(cb, *t, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
        VkBufferImageCopy c{};
        c.bufferOffset = at;
        c.bufferRowLength = bytesPerRow / texelBytes;
        c.imageSubresource = {t->aspect(), 0, layer, 1};
        c.imageExtent = {t->width(), t->height(), 1};
        vkCmdCopyBufferToImage(cb, src, t->image(), t->vkLayout(VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL), 1, &c);
        CommandEncoder::transition(cb, *t, t->restingLayout());
    });
}

void Device::writeTextureLevel(Texture &texture, uint32_t mip, const void *data, uint64_t size, uint32_t bytesPerRow,
                               uint32_t rowsPerImage, uint32_t width, uint32_t height) {
    const TexelBlock block = texelBlock(texture.format());
    const uint32_t across = (width + block.width - 1) / block.width, down = (height + block.height - 1) / block.height;
    const uint32_t layers = texture.layers();
    if (mip >= texture.mipLevels()) throw GpuError("texture write beyond the last mip level");
    if (bytesPerRow < uint64_t(across) * block.bytes || rowsPerImage < down ||
        size < uint64_t(bytesPerRow) * rowsPerImage * (layers - 1) + uint64_t(bytesPerRow) * down)
        throw GpuError("texture write with too few bytes for its extent");
    const uint32_t mipWidth = std::max(1u, texture.width() >> mip), mipHeight = std::max(1u, texture.height() >> mip);
    if ((across - 1) * block.width >= mipWidth || (down - 1) * block.height >= mipHeight)
        throw GpuError("texture write beyond the mip level");
    // Vulkan counts the copy in the level's own texels, so the last block row and column end at its edge.
    const uint32_t extentWidth = std::min(across * block.width, mipWidth);
    const uint64_t levelBytes = uint64_t(bytesPerRow) * (uint64_t(rowsPerImage) * (layers - 1) + down);
    if (levelBytes > kOwnStagingFrom) {
        // A large level gets a staging buffer of its own, released after the submit that copies
        // it: through the ring it would wait for frames in flight to free their part, which on a
        // CPU device takes seconds.
        Buffer own(*this, "texture staging", levelBytes, BufferCopySrc, true);
        std::memcpy(own.mapped(), data, levelBytes);
        std::vector<VkBufferImageCopy> regions(layers);
        for (uint32_t layer = 0; layer < layers; ++layer) {
            VkBufferImageCopy &c = regions[layer];
            c = {};
            c.bufferOffset = uint64_t(bytesPerRow) * rowsPerImage * layer;
            c.bufferRowLength = bytesPerRow / block.bytes * block.width;
            c.bufferImageHeight = rowsPerImage * block.height;
            c.imageSubresource = {texture.aspect(), mip, layer, 1};
            c.imageExtent = {extentWidth, std::min(down * block.height, mipHeight), 1};
        }
        VkBuffer src = own.handle();
        Texture *t = &texture;
        uploads_.push_back([=](VkCommandBuffer cb) {
            CommandEncoder::transition(cb, *t, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
            vkCmdCopyBufferToImage(cb, src, t->image(), t->vkLayout(VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL), uint32_t(regions.size()),
                                   regions.data());
            CommandEncoder::transition(cb, *t, t->restingLayout());
        });
        return; // `own` goes now, released once that submit is done
    }
    const uint32_t rowsPerCopy = uint32_t(std::clamp<uint64_t>((4ull << 20) / bytesPerRow, 1, down));
    const auto *bytes = static_cast<const uint8_t *>(data);
    VkBuffer src = staging_->handle();
    Texture *t = &texture;
    for (uint32_t layer = 0; layer < layers; ++layer)
        for (uint32_t row = 0; row < down; row += rowsPerCopy) {
            const uint32_t rows = std::min(rowsPerCopy, down - row);
            const uint64_t from = uint64_t(bytesPerRow) * (uint64_t(rowsPerImage) * layer + row);
            const uint64_t at = stage(bytes + from, uint64_t(bytesPerRow) * rows, 16);
            VkBufferImageCopy c{};
            c.bufferOffset = at;
            c.bufferRowLength = bytesPerRow / block.bytes * block.width;
            c.imageSubresource = {t->aspect(), mip, layer, 1};
            c.imageOffset = {0, int32_t(row * block.height), 0};
            c.imageExtent = {extentWidth,
                             std::min(rows * block.height, mipHeight - row * block.height), 1};
            uploads_.push_back([=](VkCommandBuffer cb) {
                CommandEncoder::transition(cb, *t, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
                vkCmdCopyBufferToImage(cb, src, t->image(), t->vkLayout(VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL), 1, &c);
                CommandEncoder::transition(cb, *t, t->restingLayout());
            });
        }
}

uint64_t Device::submit(std::span<const VkCommandBuffer> commands) {
    VkCommandBuffer upload = VK_NULL_HANDLE;
    if (!uploads_.empty()) {
        VkCommandBufferAllocateInfo ai{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
        ai.commandPool = pool_;
        ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        ai.commandBufferCount = 1;
        check(vkAllocateCommandBuffers(device_, &ai, &upload), "vkAllocateCommandBuffers");
        VkCommandBufferBeginInfo bi{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
        bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        vkBeginCommandBuffer(upload, &bi);
        const VkAccessFlags2 memory = VK_ACCESS_2_MEMORY_READ_BIT | VK_ACCESS_2_MEMORY_WRITE_BIT;
        const VkAccessFlags2 transfer = VK_ACCESS_2_TRANSFER_WRITE_BIT | VK_ACCESS_2_TRANSFER_READ_BIT;
        // Queue writes land after every earlier command and before every later one.
        CommandEncoder::memoryBarrier(upload, VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT, memory, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, transfer);
        for (size_t i = 0; i < uploads_.size(); ++i) {
            // Writes to the same place land in the order they were made.
            if (i)
                CommandEncoder::memoryBarrier(upload, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT,
                                              VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, transfer);
            uploads_[i](upload);
        }
        CommandEncoder::memoryBarrier(upload, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT,
                                      VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT, memory);
        vkEndCommandBuffer(upload);
        uploads_.clear();
    }
    uint64_t value = nextValue_++;
    std::vector<VkCommandBufferSubmitInfo> cbs;
    auto add = [&](VkCommandBuffer cb) { cbs.push_back({VK_STRUCTURE_TYPE_COMMAND_BUFFER_SUBMIT_INFO, nullptr, cb, 0}); };
    if (upload) add(upload);
    for (VkCommandBuffer cb : commands) add(cb);
    VkSemaphoreSubmitInfo sig{VK_STRUCTURE_TYPE_SEMAPHORE_SUBMIT_INFO};
    sig.semaphore = timeline_;
    sig.value = value;
    sig.stageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    VkSubmitInfo2 si{VK_STRUCTURE_TYPE_SUBMIT_INFO_2};
    si.commandBufferInfoCount = uint32_t(cbs.size());
    si.pCommandBufferInfos = cbs.data();
    si.signalSemaphoreInfoCount = 1;
    si.pSignalSemaphoreInfos = &sig;
    check(vkQueueSubmit2(queue_, 1, &si, VK_NULL_HANDLE), "vkQueueSubmit2");
    for (auto &r : uploadRanges_) stagingInFlight_.push_back({value, r.start, r.end});
    uploadRanges_.clear();
    VkDevice dev = device_;
    VkCommandPool pool = pool_;
    for (const VkCommandBufferSubmitInfo &c : cbs)
        pending_.push_back({value, [dev, pool, cb = c.commandBuffer] { vkFreeCommandBuffers(dev, pool, 1, &cb); }});
    return value;
}

} // namespace vw::gpu
