#pragma once

#include <QImage>
#include <QString>

namespace tarvik {

// The phone sign-in address drawn as a QR code (libqrencode): black modules on white with a
// four-module quiet zone, `moduleSize` pixels per module. A null image when the text cannot be
// encoded.
class SignInQRCode {
public:
    static QImage image(const QString& text, int moduleSize = 8);
    // The modules per side of the code for `text`, 0 when it cannot be encoded.
    static int modules(const QString& text);
};

} // namespace tarvik
