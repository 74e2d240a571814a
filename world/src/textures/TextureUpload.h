#pragma once
// A set of GPU textures whose mip levels were prepared on the CPU (decoded, mip-mapped,
// compressed) and are written into them the next time the world uploads, at the start of a
// frame; the levels' bytes are freed once written. Also reports each texture's GPU size.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <vulkan/vulkan.h>

#include "textures/Level.h"

namespace vw::gpu {
class Device;
class Texture;
} // namespace vw::gpu

namespace vw::upload {

struct TextureReport {
    std::string label;
    uint32_t width = 0, height = 0, mipLevels = 0;
    VkFormat format = VK_FORMAT_UNDEFINED;
    uint64_t bytes = 0;
};

// How a level is handed to the queue, counted as WebGPU counts it.
struct LevelWrite {
    uint32_t bytesPerRow, rowsPerImage, extentWidth, extentHeight, layers;
    uint64_t size; // the bytes the level must hold
};
LevelWrite levelWrite(VkFormat format, uint32_t width, uint32_t height, uint32_t layers);

// The GPU size of every mip level of every layer, in whole blocks.
uint64_t gpuBytes(VkFormat format, uint32_t width, uint32_t height, uint32_t mipLevels, uint32_t layers);
TextureReport report(const std::string &label, const gpu::Texture &texture);

class TextureUpload {
public:
    struct Entry {
        std::string label;
        std::unique_ptr<gpu::Texture> texture;
        std::vector<texcomp::Level> levels; // from mip level 0 upwards
    };
    // Failed writes go to `onError` (standard error when none is given); the next level is written.
    explicit TextureUpload(std::vector<Entry> entries, std::function<void(const std::string &)> onError = {});
    ~TextureUpload();

    // Writes every pending level; later calls write nothing. Safe from any thread.
    void upload(gpu::Device &device);
    std::vector<TextureReport> reports() const;
    size_t size() const { return textures_.size(); }
    gpu::Texture &texture(size_t i) const { return *textures_[i].second; }
    size_t pendingLevels() const;

private:
    std::vector<std::pair<std::string, std::unique_ptr<gpu::Texture>>> textures_;
    mutable std::mutex lock_;
    std::vector<std::vector<texcomp::Level>> pending_;
    std::function<void(const std::string &)> onError_;
};

} // namespace vw::upload
