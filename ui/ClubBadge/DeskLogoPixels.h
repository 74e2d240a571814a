#pragma once

#include "events/DeskLogoCrop.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace tarvik {

// The pixel work of a club logo: a chosen file decoded upright, and a square crop of it drawn into
// the 512 × 512 opaque sRGB PNG the club shows.
class DeskLogoPixels {
public:
    // The side of the logo the club keeps.
    static constexpr int logoSide = 512;

    // The file's first image, upright and at full size. The file is outside input: its weight and
    // the pixel count its header declares are checked before anything is decoded. Throws
    // `DeskLogoCrop::Problem` (`tooLarge` or `unreadable`); the smallest side is the caller's.
    // A chosen file may be as large as `DeskLogoCrop` allows; a logo fetched for a badge is held
    // to the tighter bounds given.
    static QImage image(const QByteArray& bytes, long long maxBytes = DeskLogoCrop::maximumBytes,
                        long long maxPixels = DeskLogoCrop::maximumPixels);
    // The crop of `image` drawn over white into the logo's square; none when nothing could be cut
    // out or encoded.
    static std::optional<QByteArray> png(const DeskLogoCrop& crop, const QImage& image);
};

} // namespace tarvik
