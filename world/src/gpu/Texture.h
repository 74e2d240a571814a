#pragma once
#include <cstdint>
#include <string>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class Device;

enum TextureUsage : uint32_t {
    TextureRenderAttachment = 1,
    TextureBinding = 2,
    TextureCopySrc = 4,
    TextureCopyDst = 8,
    TextureTransient = 16,
    // An sRGB texture that bind groups sample through a UNORM view of the same texels: the shader
    // reads them encoded, and a CPU device filters 8-bit texels on its fast path only when they are
    // not sRGB.
    TextureSampledEncoded = 32,
    // An sRGB texture sampled as it is that has the UNORM view too, for shaders that read only
    // what the encoding leaves alone (its alpha) and so spare a CPU device the decode.
    TextureEncodedView = 64,
};

// The UNORM format with the texels of an sRGB one (the format itself when it has none).
VkFormat encodedFormat(VkFormat format);

// WebGPU's texel block of a format: 1 × 1 with its bytes per texel, or the compressed block.
struct TexelBlock {
    uint32_t width, height, bytes;
};
TexelBlock texelBlock(VkFormat format);

// A 2D texture (a 2D array with several layers) with its one default view over every mip level
// and layer. Its layout is tracked on the CPU, for all of it at once: textures that can be
// sampled rest in SHADER_READ_ONLY_OPTIMAL between uses.
class Texture {
public:
    Texture(Device &device, const char *label, uint32_t width, uint32_t height, VkFormat format, uint32_t samples,
            uint32_t usage, uint32_t mipLevels = 1, uint32_t layers = 1);
    ~Texture();
    Texture(const Texture &) = delete;
    Texture &operator=(const Texture &) = delete;

    VkImage image() const { return image_; }
    VkImageView view() const { return view_; }
    // The view bind groups sample: the UNORM one of a `TextureSampledEncoded` texture, else `view`.
    VkImageView sampledView() const { return sampledView_ ? sampledView_ : view_; }
    // The UNORM view of an sRGB texture's texels, for passes that draw them encoded: made for a
    // `TextureSampledEncoded` or `TextureEncodedView` texture and for a CPU device's sRGB
    // attachments; else none.
    VkImageView encodedView() const { return encodedView_; }
    VkFormat format() const { return format_; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    uint32_t samples() const { return samples_; }
    uint32_t layers() const { return layers_; }
    // Bytes of one texel (of one block, for a compressed format).
    uint32_t texelBytes() const;
    uint32_t usage() const { return usage_; }
    uint32_t mipLevels() const { return mipLevels_; }
    bool isDepth() const { return format_ == VK_FORMAT_D32_SFLOAT; }
    VkImageAspectFlags aspect() const { return isDepth() ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT; }
    // The layout as used: the one a command needs the texture in, tracked even where the device
    // sees one layout for all uses (`vkLayout`).
    VkImageLayout layout = VK_IMAGE_LAYOUT_UNDEFINED;
    // The layout the texture rests in after a pass or copy.
    VkImageLayout restingLayout() const;
    // A texture drawn into on a device whose images keep one layout (DeviceFeatures::oneLayout).
    bool oneLayout() const { return oneLayout_; }
    // The layout the device sees for one tracked: GENERAL for a one-layout texture once in use.
    VkImageLayout vkLayout(VkImageLayout tracked) const {
        return oneLayout_ && tracked != VK_IMAGE_LAYOUT_UNDEFINED ? VK_IMAGE_LAYOUT_GENERAL : tracked;
    }

private:
    Device &device_;
    VkImage image_ = VK_NULL_HANDLE;
    VkImageView view_ = VK_NULL_HANDLE, sampledView_ = VK_NULL_HANDLE, encodedView_ = VK_NULL_HANDLE;
    VkDeviceMemory memory_ = VK_NULL_HANDLE;
    std::string label_; // what its memory is counted under
    uint64_t bytes_ = 0;
    VkFormat format_;
    uint32_t width_, height_, samples_, usage_, mipLevels_, layers_;
    bool oneLayout_ = false;
};

} // namespace vw::gpu
