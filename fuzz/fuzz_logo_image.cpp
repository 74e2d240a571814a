// Fuzz target: a club logo file as the logo editor opens it (PNG, JPEG or HEIC; any other format
// is refused unread), and the logo cut from it. A file either opens within the pixel limit or is
// refused as too large or unreadable; a logo cut from a small image is always the 512 × 512 PNG
// the club shows. A JPEG whose scans the count lets through is decoded with no more scans than it
// counted.
#include "DeskLogoPixels.h"
#include "FuzzInput.h"
#include "GrowingInputs.h"
#include "JpegDecoderScans.h"

#include <QGuiApplication>

// Seeds of hundreds of text chunks or scans are tens of kilobytes; their mutations may grow.
TARVIK_FUZZ_GROW_INPUTS_TO(256 * 1024)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::DeskLogoCrop;
    using tarvik::DeskLogoPixels;
    static int argc = 3;
    static char name[] = "fuzz_logo_image", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static QGuiApplication app(argc, argv);
    tarvik::fuzz::FuzzInput input(data, size);
    const std::uint8_t cut = input.byte();
    const std::uint8_t zoom = input.byte();
    const auto rest = input.rest();
    const QByteArray bytes(reinterpret_cast<const char*>(rest.data()), qsizetype(rest.size()));
    tarvik::fuzz::checkJpegScans({bytes.constData(), rest.size()}, DeskLogoCrop::maximumBytes, DeskLogoCrop::maximumPixels);
    QImage image;
    try {
        image = DeskLogoPixels::image(bytes);
    } catch (const DeskLogoCrop::Problem& problem) {
        if (problem.description().empty())
            tarvik::fuzz::fail("a refused logo without a text");
        return 0;
    }
    if (image.isNull())
        tarvik::fuzz::fail("an opened logo without pixels");
    if (static_cast<long long>(image.width()) * image.height() > DeskLogoCrop::maximumPixels)
        tarvik::fuzz::fail("an opened logo over the pixel limit");
    // The cut and its PNG cost a few milliseconds whatever the size: asked for by the input, and
    // only of small images, they keep runs short.
    if (!(zoom & 0x80) || image.width() * image.height() > 64 * 64)
        return 0;
    DeskLogoCrop crop = DeskLogoCrop::opening(image.width(), image.height());
    crop.zoom = 0.25 + (zoom & 0x7F) / 16.0;
    crop.center.x = image.width() * (cut & 0x0F) / 15.0;
    crop.center.y = image.height() * (cut >> 4) / 15.0;
    const auto png = DeskLogoPixels::png(crop, image);
    if (!png)
        return 0;
    const QImage logo = QImage::fromData(*png, "PNG");
    if (logo.width() != DeskLogoPixels::logoSide || logo.height() != DeskLogoPixels::logoSide || logo.hasAlphaChannel())
        tarvik::fuzz::fail("a cut logo that is not the opaque 512 x 512 PNG");
    return 0;
}
