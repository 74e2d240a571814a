// Fuzz target: a photo file as the ride share sheet reads the rider's pick into its picture
// (RideSharePhoto::thumbnail, what its loading runs off the main thread). The input is the
// file. It reads as a picture of at most 1920 pixels on its longer side, or as none. A JPEG whose
// scans the count lets through is decoded with no more scans than it counted.
#include "FuzzInput.h"
#include "JpegDecoderScans.h"
#include "RideSharePhoto.h"
#include "ScratchFolder.h"
#include "events/DeskLogoCrop.h"

#include <QGuiApplication>

#include <algorithm>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 3;
    static char name[] = "fuzz_share_photo", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static QGuiApplication app(argc, argv);
    static const tarvik::fuzz::ScratchFolder folder("fuzz_share_photo");
    const auto file = folder.path() / "photo";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tarvik::fuzz::checkJpegScans({reinterpret_cast<const char*>(data), size}, tarvik::DeskLogoCrop::maximumBytes,
                                 tarvik::DeskLogoCrop::maximumPixels);
    const QImage photo = tarvik::RideSharePhoto::thumbnail(QString::fromStdString(file.string()));
    if (!photo.isNull() && std::max(photo.width(), photo.height()) > 1920)
        tarvik::fuzz::fail("a photo over 1920 pixels on its longer side");
    return 0;
}
