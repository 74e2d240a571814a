#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace tarvik {

// HEIF pictures (a phone's HEIC photos) read through libheif: Qt's own image readers have none.
class DeskHeifImage {
public:
    // Whether the bytes begin as a HEIF file does: an "ftyp" box naming a HEIF brand.
    static bool looksLike(const QByteArray& bytes);
    // The primary picture's size as the file declares it, before a pixel is decoded; none when
    // the file cannot be read as HEIF.
    static std::optional<QSize> declaredSize(const QByteArray& bytes);
    // The primary picture, turned and mirrored as the file says, of at most `maxPixels` pixels; a
    // null image when it cannot be decoded. The size the file declares is only a claim: the size
    // each coded picture in it will decode to is read first, and a file whose pictures are larger
    // than it declares (or over the limit) is refused before a pixel is decoded, as is a picture
    // that decodes to any other size than the declared one.
    static QImage decode(const QByteArray& bytes, long long maxPixels);
};

} // namespace tarvik
