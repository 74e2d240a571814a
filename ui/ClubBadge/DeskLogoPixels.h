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

    // What a file may weigh, hold and be. A chosen file may be as large as `DeskLogoCrop` allows
    // and a HEIC photo; a logo fetched for a badge is held to tighter bounds, and to PNG or JPEG.
    struct Limits {
        long long bytes = DeskLogoCrop::maximumBytes;
        long long pixels = DeskLogoCrop::maximumPixels;
        bool heif = true;
    };

    // The file's first image, upright and at full size. The file is outside input: only PNG,
    // JPEG and (where `limits` allows it) HEIF are read; its weight, a PNG's chunk lengths and the
    // pixel count its header declares are checked before anything is decoded, and the decoder may
    // set aside no more than a picture within the limit takes. Throws `DeskLogoCrop::Problem`
    // (`tooLarge` or `unreadable`); the smallest side is the caller's. Safe on any thread.
    static QImage image(const QByteArray& bytes, const Limits& limits);
    static QImage image(const QByteArray& bytes) { return image(bytes, Limits()); }
    // The crop of `image` drawn over white into the logo's square; none when nothing could be cut
    // out or encoded.
    static std::optional<QByteArray> png(const DeskLogoCrop& crop, const QImage& image);
};

} // namespace tarvik
