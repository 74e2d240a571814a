#pragma once

#include <QImage>
#include <QString>

namespace tarvik {

// The rider's photo as the ride share sheet reads it into its picture: outside input, read on a
// pool thread, so every check of the logo loader stands between the file and the decoder.
struct RideSharePhoto {
    // Decodes an image file to a thumbnail of at most `maxPixels` on its longer side, its
    // orientation applied, through the logo loader's checks (a regular PNG, JPEG or HEIC file
    // within its weight and pixel bounds); null when it cannot be read so. Safe on any thread.
    static QImage thumbnail(const QString& path, int maxPixels = 1920);
};

} // namespace tarvik
