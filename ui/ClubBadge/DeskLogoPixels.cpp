#include "DeskLogoPixels.h"

#include "DeskHeifImage.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarvik {

QImage DeskLogoPixels::image(const QByteArray& bytes, long long maxBytes, long long maxPixels)
{
    if (bytes.size() > maxBytes)
        throw DeskLogoCrop::Problem::tooLarge();
    // A phone's HEIC photo: the same checks of the declared size, then libheif decodes it.
    if (DeskHeifImage::looksLike(bytes)) {
        const std::optional<QSize> declared = DeskHeifImage::declaredSize(bytes);
        if (!declared)
            throw DeskLogoCrop::Problem::unreadable();
        if (static_cast<long long>(declared->width()) * declared->height() > DeskLogoCrop::maximumPixels)
            throw DeskLogoCrop::Problem::tooLarge(declared->width(), declared->height());
        QImage decoded = DeskHeifImage::decode(bytes);
        if (decoded.isNull())
            throw DeskLogoCrop::Problem::unreadable();
        return decoded;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The header's size, before any pixel is decoded: a file that cannot say it is refused, and
    // so is one that would take too much memory to open.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        throw DeskLogoCrop::Problem::unreadable();
    if (static_cast<long long>(declared.width()) * declared.height() > maxPixels)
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
