/*
 * Creates a Vulkan image with its own memory and one or two views from a set of usage flags, and
 * answers how a format's texels are stored. The constructor works in the order Vulkan requires:
 * image, memory, binding, then views. An sRGB colour format may get a second, UNORM view of the
 * same texels, decided by the flags and by whether the device is a software one. The destructor
 * hands the handles to the device's deferred work, which also takes the memory off the count under
 * the label and size it was added with.
 */
#include "gpu/Texture.h"

#include "gpu/Device.h"
#include "gpu/GpuError.h"

namespace vw::gpu {

// Zero sizes, mip levels and layers are raised to 1, so the code below reads the members and not
// the parameters. `samples` goes in as given and has to be a Vulkan sample count, such as 1 or 4.
Texture::Texture(Device &device, const char *label, uint32_t width, uint32_t height, VkFormat format, uint32_t samples,
                 uint32_t usage, uint32_t mipLevels, uint32_t layers)
    : device_(device), format_(format), width_(std::max(width, 1u)), height_(std::max(height, 1u)), samples_(samples),
      usage_(usage), mipLevels_(std::max(mipLevels, 1u)), layers_(std::max(layers, 1u)),
      oneLayout_(device.features().oneLayout && (usage & TextureRenderAttachment)) {
    VkImageCreateInfo ci {VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    ci.imageType = VK_IMAGE_TYPE_2D;
    ci.format = format;
    ci.extent = {width_, height_, 1};
    ci.mipLevels = mipLevels_;
    ci.arrayLayers = layers_;
    ci.samples = VkSampleCountFlagBits(samples);
    ci.tiling = VK_IMAGE_TILING_OPTIMAL;
    if (usage & TextureRenderAttachment)
        ci.usage |= isDepth() ? VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT : VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    if (usage & TextureBinding) ci.usage |= VK_IMAGE_USAGE_SAMPLED_BIT;
    if (usage & TextureCopySrc) ci.usage |= VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    if (usage & TextureCopyDst) ci.usage |= VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    if (usage & TextureTransient) ci.usage |= VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT;
    ci.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    const VkFormat encoded = encodedFormat(format);
    // A CPU device stores a pass's sRGB colour far cheaper when its shaders encode it themselves
    // (see RenderPipelineDesc::encodedOutput): its colour attachments get the UNORM view too.
    const bool drawnEncoded = device.features().software && (usage & TextureRenderAttachment) && !isDepth();
    // A format without an sRGB partner encodes to itself, so the flags alone never make a second,
    // identical view.
    const bool twoViews = ((usage & (TextureSampledEncoded | TextureEncodedView)) || drawnEncoded) && encoded != format;
    const VkFormat both[2] = {format, encoded};
    VkImageFormatListCreateInfo list {VK_STRUCTURE_TYPE_IMAGE_FORMAT_LIST_CREATE_INFO};
    if (twoViews) {
        // Vulkan allows a view in another format only on an image made mutable. The list promises
        // that just these two formats are used; `list` and `both` must live until vkCreateImage
        // returns.
        ci.flags |= VK_IMAGE_CREATE_MUTABLE_FORMAT_BIT;
        list.viewFormatCount = 2;
        list.pViewFormats = both;
        ci.pNext = &list;
    }
    check(vkCreateImage(device.handle(), &ci, nullptr, &image_), "vkCreateImage");
    device.nameObject(VK_OBJECT_TYPE_IMAGE, uint64_t(image_), label);
    VkMemoryRequirements req;
    vkGetImageMemoryRequirements(device.handle(), image_, &req);
    VkMemoryAllocateInfo ai {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    ai.allocationSize = req.size;
    ai.memoryTypeIndex = device.memoryType(req.memoryTypeBits, 0,
                                           (usage & TextureTransient) ? VK_MEMORY_PROPERTY_LAZILY_ALLOCATED_BIT
                                                                      : VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    check(vkAllocateMemory(device.handle(), &ai, nullptr, &memory_), "vkAllocateMemory");
    label_ = label;
    bytes_ = req.size;
    device.memoryTaken(label_, bytes_);
    check(vkBindImageMemory(device.handle(), image_, memory_, 0), "vkBindImageMemory");
    VkImageViewCreateInfo vi {VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    vi.image = image_;
    // One layer gives a plain 2D view, more give an array view, and the shader's texture type has
    // to match.
    vi.viewType = layers_ > 1 ? VK_IMAGE_VIEW_TYPE_2D_ARRAY : VK_IMAGE_VIEW_TYPE_2D;
    vi.format = format;
    vi.subresourceRange = {aspect(), 0, mipLevels_, 0, layers_};
    check(vkCreateImageView(device.handle(), &vi, nullptr, &view_), "vkCreateImageView");
    if (twoViews) {
        vi.format = encoded;
        check(vkCreateImageView(device.handle(), &vi, nullptr, &encodedView_), "vkCreateImageView");
        // Left null for the other textures, whose `sampledView()` falls back to the sRGB view even
        // when an encoded one exists.
        if (usage & TextureSampledEncoded) sampledView_ = encodedView_;
    }
}

// Compressed sRGB formats fall to the default and so never get a second view.
VkFormat encodedFormat(VkFormat format) {
    switch (format) {
    case VK_FORMAT_B8G8R8A8_SRGB: return VK_FORMAT_B8G8R8A8_UNORM;
    case VK_FORMAT_R8G8B8A8_SRGB: return VK_FORMAT_R8G8B8A8_UNORM;
    default: return format;
    }
}

// A 256 × 256 BC7 level is 64 × 64 blocks of 16 bytes, 65536 in all. The default of 4 bytes fits
// the 8-bit RGBA formats and D32_SFLOAT; a format of another size needs its own case.
TexelBlock texelBlock(VkFormat format) {
    switch (format) {
    case VK_FORMAT_BC7_UNORM_BLOCK:
    case VK_FORMAT_BC7_SRGB_BLOCK:
    case VK_FORMAT_ASTC_4x4_UNORM_BLOCK:
    case VK_FORMAT_ASTC_4x4_SRGB_BLOCK: return {4, 4, 16};
    case VK_FORMAT_R32G32B32A32_SFLOAT: return {1, 1, 16};
    default: return {1, 1, 4};
    }
}

uint32_t Texture::texelBytes() const { return texelBlock(format_).bytes; }

// A texture that can't be sampled rests in whatever layout it was last tracked in, so it needs no
// transition.
VkImageLayout Texture::restingLayout() const {
    if (usage_ & TextureBinding) return isDepth() ? VK_IMAGE_LAYOUT_DEPTH_READ_ONLY_OPTIMAL : VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    return layout;
}

// Everything is copied to locals because the Texture is gone when the deferred function runs; the
// Device must still exist then. `sampledView_` is left out, being only another name for
// `encodedView_`.
Texture::~Texture() {
    VkDevice d = device_.handle();
    VkImage i = image_;
    VkImageView v = view_, sv = encodedView_;
    VkDeviceMemory m = memory_;
    Device *device = &device_;
    device_.defer([d, i, v, sv, m, device, label = std::move(label_), bytes = bytes_] {
        if (sv) vkDestroyImageView(d, sv, nullptr);
        vkDestroyImageView(d, v, nullptr);
        vkDestroyImage(d, i, nullptr);
        vkFreeMemory(d, m, nullptr);
        device->memoryGiven(label, bytes);
    });
}

} // namespace vw::gpu
