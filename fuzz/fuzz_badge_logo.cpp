// Fuzz target: a club logo as the badge's loader decodes it, with the badge's own bounds: at most
// 2 MiB and 2048 × 2048 pixels, PNG or JPEG only. A logo either decodes within those bounds or is
// refused with a text; a HEIC file is always refused. A JPEG whose scans the count lets through
// is decoded with no more scans than it counted.
#include "DeskClubLogoLoader.h"
#include "DeskHeifImage.h"
#include "DeskLogoPixels.h"
#include "FuzzInput.h"
#include "GrowingInputs.h"
#include "JpegDecoderScans.h"

#include <QGuiApplication>

// Seeds of hundreds of text chunks or scans are tens of kilobytes; their mutations may grow.
TARVIK_FUZZ_GROW_INPUTS_TO(256 * 1024)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::DeskClubLogoLoader;
    using tarvik::DeskLogoCrop;
    using tarvik::DeskLogoPixels;
    static int argc = 3;
    static char name[] = "fuzz_badge_logo", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static QGuiApplication app(argc, argv);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    tarvik::fuzz::checkJpegScans({bytes.constData(), size}, DeskClubLogoLoader::maxBytes, DeskClubLogoLoader::maxPixels);
    QImage image;
    try {
        image = DeskLogoPixels::image(bytes, {DeskClubLogoLoader::maxBytes, DeskClubLogoLoader::maxPixels, false});
    } catch (const DeskLogoCrop::Problem& problem) {
        if (problem.description().empty())
            tarvik::fuzz::fail("a refused logo without a text");
        return 0;
    }
    if (image.isNull())
        tarvik::fuzz::fail("a decoded logo without pixels");
    if (static_cast<long long>(image.width()) * image.height() > DeskClubLogoLoader::maxPixels)
        tarvik::fuzz::fail("a badge logo over the badge's pixel limit");
    if (tarvik::DeskHeifImage::looksLike(bytes))
        tarvik::fuzz::fail("a HEIC logo taken for a badge");
    return 0;
}
