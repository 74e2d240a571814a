/*
 * Loads a picture when its source is set and paints it under a rounded clip, with the edge stroked
 * on top. Each setter ignores an equal value, otherwise stores it, signals and asks for a repaint,
 * so paint() works only from stored state.
 */
#include "DeskRoundedImage.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvik {
namespace {

// A local file or a resource ("qrc:" or ":"); anything else reads as nothing.
QImage read(const QUrl& url)
{
    if (url.isLocalFile())
        return QImage(url.toLocalFile());
    // The scheme is swapped for the colon QImage expects: "qrc:/a.png" has the path "/a.png" and
    // is read as ":/a.png".
    if (url.scheme() == QLatin1String("qrc"))
        return QImage(QLatin1Char(':') + url.path());
    if (url.scheme().isEmpty() && url.path().startsWith(QLatin1Char(':')))
        return QImage(url.path());
    return {};
}

} // namespace

DeskRoundedImage::DeskRoundedImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DeskRoundedImage::setSource(const QUrl& value)
{
    if (value == sourceUrl)
        return;
    sourceUrl = value;
    // Read before the signal, because `ready` is notified by sourceChanged() and looks at the
    // picture.
    picture = read(value);
    emit sourceChanged();
    update();
}

void DeskRoundedImage::setRadius(qreal value)
{
    if (value == cornerRadius)
        return;
    cornerRadius = value;
    emit lookChanged();
    update();
}

void DeskRoundedImage::setEdgeColor(const QColor& value)
{
    if (value == edge)
        return;
    edge = value;
    emit lookChanged();
    update();
}

void DeskRoundedImage::setEdgeWidth(qreal value)
{
    if (value == edgeLine)
        return;
    edgeLine = value;
    emit lookChanged();
    update();
}

void DeskRoundedImage::paint(QPainter* painter)
{
    if (picture.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF box(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter->save();
    painter->setClipPath(shape);
    painter->drawImage(box, picture);
    // Drops the clip, so the edge stroke below is not cut by it.
    painter->restore();
    if (edgeLine > 0 && edge.alpha() > 0) {
        // Inside the shape: the stroke's outer side follows the cut edge.
        const qreal half = edgeLine / 2;
        // A stroke lies half on each side of its path. With width 2 and radius 8 the path is inset
        // by 1 with radius 7, so the line covers 0 to 2 from the border.
        QPainterPath inner;
        inner.addRoundedRect(box.adjusted(half, half, -half, -half), std::max<qreal>(0, cornerRadius - half),
                             std::max<qreal>(0, cornerRadius - half));
        painter->strokePath(inner, QPen(edge, edgeLine));
    }
}

} // namespace tarvik
