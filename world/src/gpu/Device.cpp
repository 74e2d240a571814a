// The device's making: the instance and its validation messages, the choice of a physical device,
// the logical device with its queue, pool, timeline and staging ring, and its end; the memory
// types and the labelled memory ledger, and the objects' debug names.
#include "gpu/Device.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/base/Env.h"
#include "gpu/Buffer.h"
#include "gpu/DeviceStaging.h"
#include "gpu/GpuError.h"
#include "gpu/PipelineCache.h"
#include "gpu/Validation.h"

namespace vw::gpu {

// Picks the best Vulkan 1.3 device that has a graphics queue, builds the logical device in steps,
// and takes it apart again in reverse. Creation stores each handle in the Device as soon as it
// exists, so when a later step throws, the destructor runs on the half-built object and releases
// what was made. The device ranking is shared by creation and by the probe, which works on a
// throwaway instance. Failures surface as GpuError. The memory ledger is apart from this: a map of
// bytes by label, guarded by its own mutex.
void fail(const char *what, VkResult r) { throw GpuError(std::string(what) + " failed (VkResult " + std::to_string(int(r)) + ")"); }

namespace {

VKAPI_ATTR VkBool32 VKAPI_CALL onMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                         VkDebugUtilsMessageTypeFlagsEXT, const VkDebugUtilsMessengerCallbackDataEXT *data,
                                         void *) {
    // The messenger also subscribes to warnings, but only errors are passed on, to the test report
    // or to standard error.
    if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) {
        const char *m = data->pMessage ? data->pMessage : "?";
        if (testing::validationEnabled()) testing::report(m);
        else std::fprintf(stderr, "validation: %s\n", m);
    }
    // VK_FALSE lets the Vulkan call that raised the message carry on; VK_TRUE would abort it.
    return VK_FALSE;
}

// A physical device with the queue family to use on it; the highest rank is chosen.
struct Candidate {
    VkPhysicalDevice device;
    uint32_t family;
    int rank;
};

// Without validation no layer or extension is requested and `messenger` is left untouched, so the
// caller's null handle later tells the destructor there is nothing to destroy.
VkInstance makeInstance(bool validation, VkDebugUtilsMessengerEXT *messenger) {
    VkApplicationInfo app {VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "velmora-world";
    app.apiVersion = VK_API_VERSION_1_3;
    std::vector<const char *> layers, exts;
    VkDebugUtilsMessengerCreateInfoEXT dbg {VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
    dbg.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT;
    dbg.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT;
    dbg.pfnUserCallback = onMessage;
    VkValidationFeatureEnableEXT syncFeature = VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT;
    VkValidationFeaturesEXT vf {VK_STRUCTURE_TYPE_VALIDATION_FEATURES_EXT};
    vf.enabledValidationFeatureCount = 1;
    vf.pEnabledValidationFeatures = &syncFeature;
    VkInstanceCreateInfo ci {VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    ci.pApplicationInfo = &app;
    if (validation) {
        layers.push_back("VK_LAYER_KHRONOS_validation");
        exts.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
        if (testing::synchronizationValidation()) dbg.pNext = &vf;
        // Chaining the messenger's description here covers vkCreateInstance and vkDestroyInstance
        // themselves, which a messenger object made afterwards cannot watch.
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
        // The function belongs to an extension, so it is looked up through the instance; when the
        // lookup gives null, the instance goes on without a messenger.
        auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance, "vkCreateDebugUtilsMessengerEXT"));
        if (create) create(instance, &dbg, nullptr, messenger);
    }
    return instance;
}

// Yields at most one entry per device, best first, and an empty list when nothing qualifies. A
// device qualifies with API version 1.3 or later and a queue family that has graphics.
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
            // With LowPower an integrated GPU gets 4 and a discrete one 3; with HighPerformance
            // they swap. Virtual GPUs (2) and the rest (1) come after both either way.
            case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: rank = pref == PowerPreference::LowPower ? 4 : 3; break;
            case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: rank = pref == PowerPreference::LowPower ? 3 : 4; break;
            case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: rank = 2; break;
            default: rank = 1; break;
            }
            out.push_back({d, f, rank});
            // Leaves the family loop: the first graphics family is enough, and going on would list
            // the device twice.
            break;
        }
    }
    // Stable, so devices of equal rank keep the order in which the driver enumerated them.
    std::stable_sort(out.begin(), out.end(), [](const Candidate &a, const Candidate &b) { return a.rank > b.rank; });
    return out;
}

} // namespace

// Makes its own instance without validation and destroys it before returning. `isLlvmpipe`
// describes the first candidate under LowPower ranking, and is written only when there is a
// candidate.
bool Device::probe(bool *isLlvmpipe) {
    VkApplicationInfo app {VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.apiVersion = VK_API_VERSION_1_3;
    VkInstanceCreateInfo ci {VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    ci.pApplicationInfo = &app;
    VkInstance instance;
    if (vkCreateInstance(&ci, nullptr, &instance) != VK_SUCCESS) return false;
    auto c = candidates(instance, PowerPreference::LowPower);
    bool ok = !c.empty();
    if (ok && isLlvmpipe) {
        VkPhysicalDeviceDriverProperties drv {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES};
        VkPhysicalDeviceProperties2 p2 {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2, &drv};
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
    // Stored in the Device at once, so a throw further down still destroys the instance and its
    // messenger.
    d->instance_ = makeInstance(validation, &d->messenger_);
    d->debugNames_ = validation;
    auto cands = candidates(d->instance_, preference);
    if (cands.empty()) throw GpuError("adapter: no Vulkan 1.3 device with a graphics queue");
    d->physical_ = cands[0].device;
    d->family_ = cands[0].family;

    VkPhysicalDeviceDriverProperties drv {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES};
    // The structures are linked p2 to m3 to drv, so the single query below fills all three.
    VkPhysicalDeviceMaintenance3Properties m3 {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_MAINTENANCE_3_PROPERTIES, &drv};
    VkPhysicalDeviceProperties2 p2 {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2, &m3};
    vkGetPhysicalDeviceProperties2(d->physical_, &p2);
    d->limits_ = p2.properties.limits;
    d->adapterName_ = p2.properties.deviceName;
    d->driverName_ = drv.driverName;
    d->driverInfo_ = drv.driverInfo;
    d->llvmpipe_ = drv.driverID == VK_DRIVER_ID_MESA_LLVMPIPE;
    // At most 256 MiB (268,435,456 bytes), or less where the driver's largest single allocation is
    // smaller.
    d->maxBufferSize_ = std::min<uint64_t>(256ull << 20, m3.maxMemoryAllocationSize);
    vkGetPhysicalDeviceMemoryProperties(d->physical_, &d->memory_);

    uint32_t qn = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(d->physical_, &qn, nullptr);
    std::vector<VkQueueFamilyProperties> qs(qn);
    vkGetPhysicalDeviceQueueFamilyProperties(d->physical_, &qn, qs.data());
    uint32_t validBits = qs[d->family_].timestampValidBits;
    d->features_.timestamps = d->limits_.timestampComputeAndGraphics && validBits > 0;
    // Keeps the bits of a timestamp that count: 36 valid bits give 0xFFFFFFFFF, and 0 give an
    // empty mask. 64 is handled apart because shifting a 64-bit value by 64 is undefined.
    d->timestampMask_ = validBits >= 64 ? ~0ull : ((1ull << validBits) - 1);

    VkPhysicalDeviceFeatures avail;
    vkGetPhysicalDeviceFeatures(d->physical_, &avail);
    VkPhysicalDeviceFeatures want {};
    // Each feature is requested only where the device reports it; requesting an unsupported one
    // makes vkCreateDevice fail.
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
    // An explicit choice wins even when it is false; only an absent one falls back to whether this
    // is a CPU device.
    d->features_.oneLayout = choices.oneLayout.value_or(d->features_.software);
    d->features_.splitAtWaits = choices.splitAtWaits.value_or(d->features_.software);

    VkPhysicalDeviceVulkan13Features f13 {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
    // These two and the timeline semaphore below are mandatory in Vulkan 1.3, which every
    // candidate has, so they are enabled without asking.
    f13.dynamicRendering = VK_TRUE;
    f13.synchronization2 = VK_TRUE;
    VkPhysicalDeviceVulkan12Features f12 {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_2_FEATURES, &f13};
    f12.timelineSemaphore = VK_TRUE;
    float prio = 1;
    VkDeviceQueueCreateInfo qci {VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    qci.queueFamilyIndex = d->family_;
    qci.queueCount = 1;
    qci.pQueuePriorities = &prio;
    VkDeviceCreateInfo dci {VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO, &f12};
    dci.queueCreateInfoCount = 1;
    dci.pQueueCreateInfos = &qci;
    dci.pEnabledFeatures = &want;
    VkResult r = vkCreateDevice(d->physical_, &dci, nullptr, &d->device_);
    if (r != VK_SUCCESS) throw GpuError("device: vkCreateDevice failed (VkResult " + std::to_string(int(r)) + ")");
    vkGetDeviceQueue(d->device_, d->family_, 0, &d->queue_);

    VkCommandPoolCreateInfo pci {VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pci.queueFamilyIndex = d->family_;
    // Without the reset flag, a command buffer from this pool cannot be reset on its own.
    pci.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    check(vkCreateCommandPool(d->device_, &pci, nullptr, &d->pool_), "vkCreateCommandPool");
    VkSemaphoreTypeCreateInfo sti {VK_STRUCTURE_TYPE_SEMAPHORE_TYPE_CREATE_INFO};
    sti.semaphoreType = VK_SEMAPHORE_TYPE_TIMELINE;
    // The semaphore starts at 0 and `nextValue_` at 1, so before the first submission
    // `lastSubmitted()` is 0, a value already reached.
    VkSemaphoreCreateInfo sci {VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO, &sti};
    check(vkCreateSemaphore(d->device_, &sci, nullptr, &d->timeline_), "vkCreateSemaphore");
    d->staging_ = std::make_unique<Buffer>(*d, "staging ring", device_staging::kStagingSize, BufferCopySrc, true);
    d->pipelineCache_ = std::make_unique<PipelineCache>(d->device_, PipelineCache::identityOf(d->physical_));
    return d;
}

// Also runs on a Device whose creation threw, hence the tests for null; the vkDestroy calls
// themselves ignore null handles.
Device::~Device() {
    if (device_) {
        // Pipelines still being made on the workers use the device, so they must finish before the
        // cache is saved and anything is destroyed.
        waitForPipelines();
        if (pipelineCache_) {
            // An exception leaving a destructor would end the program, so it is caught here.
            try {
                pipelineCache_->save();
            } catch (const std::exception &e) {
                // A cache that cannot be saved is built again at the next start.
                std::fprintf(stderr, "pipeline cache not saved: %s\n", e.what());
            }
            pipelineCache_.reset();
        }
        vkDeviceWaitIdle(device_);
        // The queue is idle, so the highest possible value is passed as completed and no deferred
        // release is left waiting on a later one. This must come before the device is destroyed.
        runCompleted(~0ull);
        uploads_.clear();
        staging_.reset();
        vkDestroySemaphore(device_, timeline_, nullptr);
        vkDestroyCommandPool(device_, pool_, nullptr);
        vkDestroyDevice(device_, nullptr);
    }
    // The messenger belongs to the instance, not the device, so it goes after the device and
    // before the instance.
    if (messenger_) {
        auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance_, "vkDestroyDebugUtilsMessengerEXT"));
        if (destroy) destroy(instance_, messenger_, nullptr);
    }
    if (instance_) vkDestroyInstance(instance_, nullptr);
}

// Returns the first type allowed by `bits` that has all of `want` and `prefer`, else the first
// with all of `want`. If types 1 and 3 both satisfy `want` but only 3 satisfies `prefer`, `best`
// becomes 1 and the loop then returns 3. With `prefer` 0 the first match for `want` is returned.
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
    // Names are set only under validation, since the debug extension is enabled on the instance
    // only then.
    if (!debugNames_ || !label) return;
    static auto fn = reinterpret_cast<PFN_vkSetDebugUtilsObjectNameEXT>(
        vkGetInstanceProcAddr(instance_, "vkSetDebugUtilsObjectNameEXT"));
    if (!fn) return;
    VkDebugUtilsObjectNameInfoEXT info {VK_STRUCTURE_TYPE_DEBUG_UTILS_OBJECT_NAME_INFO_EXT};
    info.objectType = type;
    info.objectHandle = handle;
    info.pObjectName = label;
    fn(device_, &info);
}

std::map<std::string, uint64_t> Device::liveMemory() const {
    // The map is copied under the lock, so the caller gets a snapshot that later changes don't
    // touch.
    std::lock_guard g(memoryLock_);
    return liveMemory_;
}

void Device::memoryTaken(const std::string &label, uint64_t bytes) {
    std::lock_guard g(memoryLock_);
    // A label not seen before starts from 0.
    liveMemory_[label] += bytes;
}

void Device::memoryGiven(const std::string &label, uint64_t bytes) {
    std::lock_guard g(memoryLock_);
    auto it = liveMemory_.find(label);
    if (it == liveMemory_.end()) return;
    // Clamped so the unsigned count cannot wrap: giving back 150 of 100 held leaves 0.
    it->second -= std::min(it->second, bytes);
    // Labels with nothing left are dropped, so the ledger lists only what is alive.
    if (it->second == 0) liveMemory_.erase(it);
}

} // namespace vw::gpu
