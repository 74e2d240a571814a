#pragma once
// The device's VkPipelineCache, kept in $XDG_CACHE_HOME/tarvik/world/pipelines-<key>.bin, the key
// naming the vendor, device, pipelineCacheUUID and driver version. A file is used only when it is
// whole (our header: magic, length and SHA-256 of the data) and Vulkan's own header inside it
// names this device (length, version, vendor, device, UUID); anything else is left out and
// replaced at the next save. The cache is internally synchronised, so pipelines are created
// with it from any thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class PipelineCache {
public:
    // What a file must name to be used on this device.
    struct Identity {
        uint32_t vendorID = 0, deviceID = 0, driverVersion = 0;
        uint8_t uuid[VK_UUID_SIZE] {};
    };
    static Identity identityOf(VkPhysicalDevice physical);

    PipelineCache(VkDevice device, const Identity &identity);
    ~PipelineCache();
    PipelineCache(const PipelineCache &) = delete;
    PipelineCache &operator=(const PipelineCache &) = delete;

    VkPipelineCache handle() const { return cache_; }
    // Whether the file was taken when the cache was made.
    bool loaded() const { return loaded_; }
    // Writes the cache's data when it changed since it was loaded or last saved.
    void save();

    // The file for a device (empty without a cache folder).
    static std::filesystem::path fileFor(const Identity &identity);
    // The file's bytes wrapped in our header, and the Vulkan data of a file that passes every
    // check for the device.
    static std::vector<uint8_t> wrap(std::span<const uint8_t> data);
    static std::optional<std::vector<uint8_t>> unwrap(std::span<const uint8_t> file, const Identity &identity);

private:
    VkDevice device_;
    Identity identity_;
    std::filesystem::path file_; // fixed when made: the folder the cache came from
    VkPipelineCache cache_ = VK_NULL_HANDLE;
    bool loaded_ = false;
    std::vector<uint8_t> saved_; // the data as it is on disk
};

} // namespace vw::gpu
