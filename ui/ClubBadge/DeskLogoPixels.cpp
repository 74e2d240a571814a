#include "DeskLogoPixels.h"

#include "DeskHeifImage.h"

#include "Design/ImageAllocationLimit.h"
#include "foundation/JpegScans.h"
#include "foundation/PngChunks.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvik {

QImage DeskLogoPixels::image(const QByteArray& bytes, const Limits& limits)
{
    if (bytes.size() > limits.bytes)
        throw DeskLogoCrop::Problem::tooLarge();
    // A phone's HEIC photo: the same checks of the declared size, then libheif decodes it.
    if (DeskHeifImage::looksLike(bytes)) {
        if (!limits.heif)
            throw DeskLogoCrop::Problem::unreadable();
        const std::optional<QSize> declared = DeskHeifImage::declaredSize(bytes);
        if (!declared)
            throw DeskLogoCrop::Problem::unreadable();
        if (static_cast<long long>(declared->width()) * declared->height() > limits.pixels)
            throw DeskLogoCrop::Problem::tooLarge(declared->width(), declared->height());
        QImage decoded = DeskHeifImage::decode(bytes, limits.pixels);
        if (decoded.isNull())
            throw DeskLogoCrop::Problem::unreadable();
        return decoded;
    }
    // Only the formats a logo comes in, each read by its own decoder: no other reader of Qt's
    // sees the bytes.
    const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const char* format = nullptr;
    QByteArray picture = bytes;
    if (PngChunks::looksLike(raw)) {
        // Only the chunks the pixels need reach the decoder: a chunk that declares more than the
        // bytes there are would have its length set aside before it is read, and honest text
        // chunks inflate to gigabytes that Qt keeps on the image.
        const std::optional<std::string> kept = PngChunks::pictureOnly(raw);
        if (!kept)
            throw DeskLogoCrop::Problem::unreadable();
        picture = QByteArray(kept->data(), static_cast<qsizetype>(kept->size()));
        format = "png";
    } else if (raw.size() >= 3 && raw.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) {
        // Each scan of a progressive JPEG redraws the whole picture: thousands of them cost
        // minutes of decoding. A file whose scans cannot be counted is not read either.
        const std::optional<std::size_t> scans = JpegScans::count(raw);
        if (!scans || *scans > JpegScans::most)
            throw DeskLogoCrop::Problem::unreadable();
        format = "jpeg";
    } else {
        throw DeskLogoCrop::Problem::unreadable();
    }
    QBuffer buffer;
    buffer.setData(picture);
    buffer.open(QIODevice::ReadOnly);
    const ImageAllocationLimit held(limits.pixels);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    // The header's size, before any pixel is decoded: a file that cannot say it is refused, and
    // so is one that would take too much memory to open.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        throw DeskLogoCrop::Problem::unreadable();
    if (static_cast<long long>(declared.width()) * declared.height() > limits.pixels)
        throw DeskLogoCrop::Problem::tooLarge(declared.width(), declared.height());
    QImage decoded = reader.read();
    if (decoded.isNull())
        throw DeskLogoCrop::Problem::unreadable();
    if (decoded.colorSpace().isValid() && decoded.colorSpace() != QColorSpace(QColorSpace::SRgb))
        decoded.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    return decoded;
}

std::optional<QByteArray> DeskLogoPixels::png(const DeskLogoCrop& crop, const QImage& image)
{
    if (image.isNull() || crop.zoom <= 0)
        return std::nullopt;
    const double side = std::min(crop.width, crop.height) / crop.zoom;
    // Widened outward to whole pixels, then cut to the image.
    const int left = static_cast<int>(std::floor(crop.center.x - side / 2));
    const int top = static_cast<int>(std::floor(crop.center.y - side / 2));
    const int right = static_cast<int>(std::ceil(crop.center.x + side / 2));
    const int bottom = static_cast<int>(std::ceil(crop.center.y + side / 2));
    const QRect cut = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(image.rect());
    if (cut.isEmpty())
        return std::nullopt;
    const QImage part = image.copy(cut);
    if (part.isNull())
        return std::nullopt;

    QImage logo(logoSide, logoSide, QImage::Format_RGB32);
    if (logo.isNull())
        return std::nullopt;
    logo.setColorSpace(QColorSpace(QColorSpace::SRgb));
    logo.fill(Qt::white);
    {
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, logoSide, logoSide), part);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(logo) || out.isEmpty())
        return std::nullopt;
    return out;
}

} // namespace tarvik
