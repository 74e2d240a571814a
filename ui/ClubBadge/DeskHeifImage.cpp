#include "DeskHeifImage.h"

#include <libheif/heif.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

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

// libheif's own bound on a side, which it holds to every picture it reads: the sides a picture
// of `maxPixels` could have without being stranger than 16:1.
int sideLimit(long long maxPixels)
{
    const long long side = static_cast<long long>(std::ceil(std::sqrt(static_cast<double>(std::max(maxPixels, 1LL))))) * 4;
    return static_cast<int>(std::min(side, 32768LL));
}

Primary primary(const QByteArray& bytes, long long maxPixels)
{
    Primary out;
    if (!DeskHeifImage::looksLike(bytes))
        return out;
    out.context.reset(heif_context_alloc());
    if (!out.context)
        return out;
    heif_context_set_maximum_image_size_limit(out.context.get(), sideLimit(maxPixels));
    // The bytes outlive the context: both live in the caller's call.
    if (heif_context_read_from_memory_without_copy(out.context.get(), bytes.constData(), size_t(bytes.size()), nullptr).code != heif_error_Ok)
        return {};
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(out.context.get(), &handle).code != heif_error_Ok || !handle)
        return {};
    out.handle.reset(handle);
    return out;
}

// The box tree of the file as far as the coded pictures' settings: the boxes of `bytes`, and in
// the few that hold others (the item metadata, its properties) their children.
struct Box {
    std::string_view type;
    std::string_view body;
};

std::vector<Box> boxes(std::string_view bytes)
{
    std::vector<Box> out;
    std::size_t at = 0;
    while (bytes.size() - at >= 8) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        std::uint64_t size = (std::uint64_t(b[0]) << 24) | (std::uint64_t(b[1]) << 16) | (std::uint64_t(b[2]) << 8) | b[3];
        std::size_t header = 8;
        if (size == 1) {
            if (bytes.size() - at < 16)
                break;
            size = 0;
            for (int i = 8; i < 16; ++i)
                size = (size << 8) | b[i];
            header = 16;
        } else if (size == 0) {
            size = bytes.size() - at;
        }
        if (size < header || size > bytes.size() - at)
            break;
        out.push_back({bytes.substr(at + 4, 4), bytes.substr(at + header, std::size_t(size) - header)});
        at += std::size_t(size);
    }
    return out;
}

// Reads the bits of an HEVC parameter set, its emulation-prevention bytes taken out.
class Bits {
public:
    explicit Bits(std::string_view nal)
    {
        int zeros = 0;
        for (const char c : nal) {
            const auto byte = static_cast<unsigned char>(c);
            if (zeros >= 2 && byte == 3) {
                zeros = 0;
                continue;
            }
            zeros = byte == 0 ? zeros + 1 : 0;
            data.push_back(byte);
        }
    }
    bool ok() const { return !over; }
    std::uint32_t bits(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (at >= data.size() * 8) {
                over = true;
                return 0;
            }
            value = (value << 1) | ((data[at / 8] >> (7 - at % 8)) & 1);
            ++at;
        }
        return value;
    }
    void skip(int count)
    {
        for (int i = 0; i < count; ++i)
            bits(1);
    }
    // Unsigned exponential-Golomb.
    std::uint64_t ue()
    {
        int zeros = 0;
        while (!over && bits(1) == 0)
            if (++zeros > 31) {
                over = true;
                return 0;
            }
        return (std::uint64_t(1) << zeros) - 1 + bits(zeros);
    }

private:
    std::vector<unsigned char> data;
    std::size_t at = 0;
    bool over = false;
};

// The picture size of one sequence parameter set (its NAL unit with the two-byte header).
std::optional<QSize> spsSize(std::string_view nal)
{
    Bits in(nal);
    in.skip(16); // NAL unit header
    in.skip(4);  // video parameter set id
    const int subLayers = static_cast<int>(in.bits(3));
    in.skip(1);
    in.skip(96); // the general profile, tier and level
    std::array<bool, 8> profile {}, level {};
    for (int i = 0; i < subLayers; ++i) {
        profile[std::size_t(i)] = in.bits(1) != 0;
        level[std::size_t(i)] = in.bits(1) != 0;
    }
    if (subLayers > 0)
        in.skip(2 * (8 - subLayers));
    for (int i = 0; i < subLayers; ++i) {
        if (profile[std::size_t(i)])
            in.skip(88);
        if (level[std::size_t(i)])
            in.skip(8);
    }
    in.ue(); // its own id
    if (in.ue() == 3)
        in.skip(1); // separate colour planes
    const std::uint64_t width = in.ue();
    const std::uint64_t height = in.ue();
    if (!in.ok() || width == 0 || height == 0 || width > 1u << 20 || height > 1u << 20)
        return std::nullopt;
    return QSize(int(width), int(height));
}

// The sizes the file's HEVC pictures are coded at, from every sequence parameter set in its
// decoder settings; none when one cannot be read.
std::optional<std::vector<QSize>> codedSizes(std::string_view file)
{
    std::vector<QSize> sizes;
    for (const Box& meta : boxes(file)) {
        if (meta.type != "meta" || meta.body.size() < 4)
            continue;
        for (const Box& iprp : boxes(meta.body.substr(4))) {
            if (iprp.type != "iprp")
                continue;
            for (const Box& ipco : boxes(iprp.body)) {
                if (ipco.type != "ipco")
                    continue;
                for (const Box& property : boxes(ipco.body)) {
                    if (property.type != "hvcC")
                        continue;
                    const std::string_view c = property.body;
                    if (c.size() < 23)
                        return std::nullopt;
                    std::size_t at = 23;
                    const int arrays = static_cast<unsigned char>(c[22]);
                    for (int a = 0; a < arrays; ++a) {
                        if (c.size() - at < 3)
                            return std::nullopt;
                        const int type = static_cast<unsigned char>(c[at]) & 0x3F;
                        const int count = (static_cast<unsigned char>(c[at + 1]) << 8) | static_cast<unsigned char>(c[at + 2]);
                        at += 3;
                        for (int n = 0; n < count; ++n) {
                            if (c.size() - at < 2)
                                return std::nullopt;
                            const std::size_t length = (std::size_t(static_cast<unsigned char>(c[at])) << 8) | static_cast<unsigned char>(c[at + 1]);
                            at += 2;
                            if (c.size() - at < length)
                                return std::nullopt;
                            if (type == 33) {
                                const std::optional<QSize> size = spsSize(c.substr(at, length));
                                if (!size)
                                    return std::nullopt;
                                sizes.push_back(*size);
                            }
                            at += length;
                        }
                    }
                }
            }
        }
    }
    return sizes;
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
    // Only the declared size is read here: the bound on a side is libheif's widest.
    const Primary picture = primary(bytes, 1LL << 30);
    if (!picture.handle)
        return std::nullopt;
    const QSize size(heif_image_handle_get_width(picture.handle.get()), heif_image_handle_get_height(picture.handle.get()));
    if (size.isEmpty())
        return std::nullopt;
    return size;
}

QImage DeskHeifImage::decode(const QByteArray& bytes, long long maxPixels)
{
    const Primary picture = primary(bytes, maxPixels);
    if (!picture.handle)
        return {};
    const QSize declared(heif_image_handle_get_width(picture.handle.get()), heif_image_handle_get_height(picture.handle.get()));
    if (declared.isEmpty() || static_cast<long long>(declared.width()) * declared.height() > maxPixels)
        return {};
    // A picture (or a tile of one) coded larger than the whole declares is a lie about the size;
    // coding rounds a side up to whole blocks of at most 64.
    const std::optional<std::vector<QSize>> coded = codedSizes(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!coded || coded->empty())
        return {};
    const int longer = std::max(declared.width(), declared.height());
    for (const QSize& size : *coded) {
        if (size.width() > longer + 64 || size.height() > longer + 64 ||
            static_cast<long long>(size.width()) * size.height() > maxPixels + 64LL * (size.width() + size.height()))
            return {};
    }
    const bool alpha = heif_image_handle_has_alpha_channel(picture.handle.get()) != 0;
    heif_image* decoded = nullptr;
    if (heif_decode_image(picture.handle.get(), &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
                .code != heif_error_Ok ||
        !decoded)
        return {};
    const std::unique_ptr<heif_image, ImageFree> owned(decoded);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (QSize(width, height) != declared)
        return {};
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
