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
    // The primary picture, turned and mirrored as the file says; a null image when it cannot be
    // decoded.
    static QImage decode(const QByteArray& bytes);
};

} // namespace tarvik
