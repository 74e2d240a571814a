#include "DeskHeifImage.h"

#include <libheif/heif.h>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>

namespace tarvik {
namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleFree {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageFree {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

// The file's primary picture, with the context that owns it; both null when it cannot be read.
struct Primary {
    std::unique_ptr<heif_context, ContextFree> context;
    std::unique_ptr<heif_image_handle, HandleFree> handle;
};

Primary primary(const QByteArray& bytes)
{
    Primary out;
    if (!DeskHeifImage::looksLike(bytes))
        return out;
    out.context.reset(heif_context_alloc());
    if (!out.context)
        return out;
    // The bytes outlive the context: both live in the caller's call.
    if (heif_context_read_from_memory_without_copy(out.context.get(), bytes.constData(), size_t(bytes.size()), nullptr).code
        != heif_error_Ok)
        return {};
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(out.context.get(), &handle).code != heif_error_Ok || !handle)
        return {};
    out.handle.reset(handle);
    return out;
}

} // namespace

bool DeskHeifImage::looksLike(const QByteArray& bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.constData() + 4, "ftyp", 4) != 0)
        return false;
    static constexpr std::array<std::string_view, 8> brands {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"};
    const std::string_view major(bytes.constData() + 8, 4);
    for (const std::string_view brand : brands)
        if (major == brand)
            return true;
    return false;
}

std::optional<QSize> DeskHeifImage::declaredSize(const QByteArray& bytes)
{
    const Primary picture = primary(bytes);
    if (!picture.handle)
        return std::nullopt;
    const QSize size(heif_image_handle_get_width(picture.handle.get()), heif_image_handle_get_height(picture.handle.get()));
    if (size.isEmpty())
        return std::nullopt;
    return size;
}

QImage DeskHeifImage::decode(const QByteArray& bytes)
{
    const Primary picture = primary(bytes);
    if (!picture.handle)
        return {};
    const bool alpha = heif_image_handle_has_alpha_channel(picture.handle.get()) != 0;
    heif_image* decoded = nullptr;
    if (heif_decode_image(picture.handle.get(), &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
            .code
        != heif_error_Ok
        || !decoded)
        return {};
    const std::unique_ptr<heif_image, ImageFree> owned(decoded);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    if (!plane || width <= 0 || height <= 0 || stride <= 0)
        return {};
    QImage image(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull())
        return {};
    const size_t row = size_t(width) * (alpha ? 4 : 3);
    if (size_t(stride) < row)
        return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), plane + size_t(y) * size_t(stride), row);
    return image;
}

} // namespace tarvik
