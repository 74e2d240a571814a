/*
 * Encodes the text into a small image when the text changes and paints that cached image enlarged,
 * so a repaint never encodes again.
 */
#include "DeskQRCode.h"

#include "account/client/SignInQRCode.h"

#include <QPainter>

#include <algorithm>

namespace tarvik {

DeskQRCode::DeskQRCode(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void DeskQRCode::setText(const QString& text)
{
    if (value == text)
        return;
    value = text;
    // One pixel per module; the view enlarges it without smoothing.
    code = text.isEmpty() ? QImage() : SignInQRCode::image(text, 1);
    emit textChanged();
    update();
}

void DeskQRCode::paint(QPainter* painter)
{
    if (code.isNull())
        return;
    // The shorter edge sets the square: in a 300 by 200 item the code is 200 wide and starts at x
    // = 50.
    const qreal side = std::min(width(), height());
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(target, code);
}

} // namespace tarvik
