#include "gpu/PipelineCache.h"

#include <cstring>
#include <openssl/crypto.h>

#include "gpu/CacheFile.h"
#include "gpu/GpuError.h"

namespace vw::gpu {
namespace {

constexpr uint32_t kMagic = 0x43505756; // "VWPC"
constexpr uint32_t kVersion = 1;
constexpr size_t kHeader = 4 + 4 + 8 + 32;
constexpr size_t kVulkanHeader = 16 + VK_UUID_SIZE;

std::string hex32(uint32_t v) {
    const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    return CacheFile::hex(b);
}

} // namespace

PipelineCache::Identity PipelineCache::identityOf(VkPhysicalDevice physical) {
    VkPhysicalDeviceProperties p;
    vkGetPhysicalDeviceProperties(physical, &p);
    Identity id;
    id.vendorID = p.vendorID;
    id.deviceID = p.deviceID;
    id.driverVersion = p.driverVersion;
    std::memcpy(id.uuid, p.pipelineCacheUUID, VK_UUID_SIZE);
    return id;
}

std::filesystem::path PipelineCache::fileFor(const Identity &id) {
    return CacheFile::path("pipelines-" + hex32(id.vendorID) + "-" + hex32(id.deviceID) + "-" +
                           CacheFile::hex({id.uuid, VK_UUID_SIZE}) + "-" + hex32(id.driverVersion) + ".bin");
}

std::vector<uint8_t> PipelineCache::wrap(std::span<const uint8_t> data) {
    std::vector<uint8_t> out(kHeader + data.size());
    const uint32_t head[2] = {kMagic, kVersion};
    const uint64_t length = data.size();
    const CacheFile::Digest d = CacheFile::digest(data);
    std::memcpy(out.data(), head, 8);
    std::memcpy(out.data() + 8, &length, 8);
    std::memcpy(out.data() + 16, d.data(), 32);
    if (!data.empty()) std::memcpy(out.data() + kHeader, data.data(), data.size());
    return out;
}

std::optional<std::vector<uint8_t>> PipelineCache::unwrap(std::span<const uint8_t> file, const Identity &id) {
    if (file.size() < kHeader + kVulkanHeader) return std::nullopt;
    uint32_t head[2];
    uint64_t length;
    std::memcpy(head, file.data(), 8);
    std::memcpy(&length, file.data() + 8, 8);
    if (head[0] != kMagic || head[1] != kVersion || length != file.size() - kHeader) return std::nullopt;
    const auto data = file.subspan(kHeader);
    const CacheFile::Digest d = CacheFile::digest(data);
    if (std::memcmp(d.data(), file.data() + 16, 32) != 0) return std::nullopt;
    // Vulkan's own header: its length, version, vendor, device and cache UUID.
    uint32_t vk[4];
    std::memcpy(vk, data.data(), 16);
    if (vk[0] < kVulkanHeader || vk[0] > data.size() || vk[1] != VK_PIPELINE_CACHE_HEADER_VERSION_ONE ||
        vk[2] != id.vendorID || vk[3] != id.deviceID || std::memcmp(data.data() + 16, id.uuid, VK_UUID_SIZE) != 0)
        return std::nullopt;
    return std::vector<uint8_t>(data.begin(), data.end());
}

PipelineCache::PipelineCache(VkDevice device, const Identity &identity)
    : device_(device), identity_(identity), file_(fileFor(identity)) {
    // The save on destruction digests its data. OpenSSL frees itself in an exit handler registered
    // when it starts: starting it here puts that handler before the one of any static that owns
    // this cache, so such an owner still finds it at exit (an empty cache reads no file to start it).
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    std::vector<uint8_t> initial;
    if (auto file = CacheFile::read(file_))
        if (auto data = unwrap(*file, identity_)) initial = std::move(*data);
    VkPipelineCacheCreateInfo ci {VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO};
    ci.initialDataSize = initial.size();
    ci.pInitialData = initial.empty() ? nullptr : initial.data();
    VkResult r = vkCreatePipelineCache(device_, &ci, nullptr, &cache_);
    if (r != VK_SUCCESS && !initial.empty()) {
        // Data the driver refuses is no worse than none.
        initial.clear();
        ci.initialDataSize = 0;
        ci.pInitialData = nullptr;
        r = vkCreatePipelineCache(device_, &ci, nullptr, &cache_);
    }
    check(r, "vkCreatePipelineCache");
    loaded_ = !initial.empty();
    saved_ = std::move(initial);
}

PipelineCache::~PipelineCache() {
    if (cache_) vkDestroyPipelineCache(device_, cache_, nullptr);
}

void PipelineCache::save() {
    size_t size = 0;
    if (vkGetPipelineCacheData(device_, cache_, &size, nullptr) != VK_SUCCESS || size == 0) return;
    std::vector<uint8_t> data(size);
    // VK_INCOMPLETE would leave a part: only whole data is kept.
    if (vkGetPipelineCacheData(device_, cache_, &size, data.data()) != VK_SUCCESS) return;
    data.resize(size);
    if (data == saved_) return;
    if (CacheFile::write(file_, wrap(data))) saved_ = std::move(data);
}

} // namespace vw::gpu
