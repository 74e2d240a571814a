#include "ShownFrame.h"

namespace tarvik {

void ShownFrame::asWritten(QImage& image)
{
    if (image.format() != QImage::Format_RGBA8888_Premultiplied)
        image.reinterpretAsFormat(QImage::Format_RGBA8888_Premultiplied);
}

// A GPU scene graph uploads the world's RGBA as it is and never asks for this.
void ShownFrame::toShown(QImage& written, bool opaque)
{
    written.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (opaque)
        written.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage ShownFrame::copy(const QImage& written, int width, int height, bool opaque)
{
    const QImage part(written.constBits(), width, height, written.bytesPerLine(), written.format());
    QImage shown = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (opaque)
        shown.reinterpretAsFormat(QImage::Format_RGB32);
    return shown;
}

} // namespace tarvik
