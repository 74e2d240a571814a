#include "RideSharePhoto.h"

#include "ClubBadge/DeskLogoPixels.h"

#include "foundation/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <system_error>

namespace tarvik {

QImage RideSharePhoto::thumbnail(const QString& path, int maxPixels)
{
    // Outside input, on a pool thread where a failed allocation would end the app: a regular
    // file of at most the logo editor's weight, read whole, then the shared loader's checks
    // (PNG, JPEG or HEIC only, chunks and scans walked, the declared size bounded, the decoder's
    // memory held to it).
    std::error_code error;
    const std::optional<std::string> bytes =
        RegularFile::read(std::filesystem::path(QFile::encodeName(path).toStdString()), std::size_t(DeskLogoCrop::maximumBytes), error);
    if (!bytes)
        return {};
    QImage image;
    try {
        image = DeskLogoPixels::image(QByteArray(bytes->data(), qsizetype(bytes->size())));
    } catch (const DeskLogoCrop::Problem&) {
        // reported: a null picture is the sheet's "Could not load that photo" for the rider.
        return {};
    } catch (const std::bad_alloc&) {
        // reported: as above; a picture too large for memory is refused like any other.
        return {};
    }
    if (image.isNull())
        return {};
    if (std::max(image.width(), image.height()) > maxPixels)
        image = image.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace tarvik
