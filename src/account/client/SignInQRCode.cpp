/*
 * Encodes text with libqrencode and paints the result into a greyscale image; the module count and
 * the picture share one encoding step, so their sizes agree.
 */
#include "account/client/SignInQRCode.h"

#include <qrencode.h>

#include <memory>

namespace tarvik {

namespace {

struct CodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

std::unique_ptr<QRcode, CodeDeleter> encode(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return nullptr;
    // Version 0 lets the library choose the smallest code that fits. It returns null on failure,
    // which becomes an empty pointer here.
    return std::unique_ptr<QRcode, CodeDeleter>(QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M));
}

} // namespace

int SignInQRCode::modules(const QString& text)
{
    const auto code = encode(text);
    return code ? code->width : 0;
}

QImage SignInQRCode::image(const QString& text, int moduleSize)
{
    const auto code = encode(text);
    if (!code || moduleSize < 1)
        return {};
    constexpr int quiet = 4;
    // With 21 modules of 4 pixels the side is (21 + 8) * 4 = 116 pixels.
    const int side = (code->width + 2 * quiet) * moduleSize;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of a module's byte is its colour; the higher bits describe its role.
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                uchar* line = image.scanLine((y + quiet) * moduleSize + dy);
                for (int dx = 0; dx < moduleSize; ++dx)
                    line[(x + quiet) * moduleSize + dx] = 0;
            }
        }
    }
    return image;
}

} // namespace tarvik
