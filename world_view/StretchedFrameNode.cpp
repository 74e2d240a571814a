/*
 * Draws one world frame during the software renderer's pass. setFrame and setRect store what to
 * show and mark the node dirty; render then takes one of two paths. When target, transform and
 * opacity are simple, ShownFrame writes the scaled pixels into the window's image directly;
 * otherwise the painter does the scaling. Both paths are held to the same item bounds and renderer
 * clip.
 */
#include "StretchedFrameNode.h"

#include "ShownFrame.h"

#include <QPaintEngine>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cmath>

namespace tarvik {
namespace {

bool plainTarget(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32;
}

// Device pixels a rectangle of logical ones covers, edges rounded as the painter's fill would.
QRect pixelsOf(const QRectF& r)
{
    // QRect's two-point constructor takes the last pixel inside, hence the minus one: edges at
    // 10.4 and 20.6 round to 10 and 21 and give pixels 10 to 20.
    return QRect(QPoint(int(std::lround(r.left())), int(std::lround(r.top()))),
                 QPoint(int(std::lround(r.right())) - 1, int(std::lround(r.bottom())) - 1));
}

} // namespace

void StretchedFrameNode::setFrame(std::shared_ptr<const QImage> frame)
{
    shown = std::move(frame);
    markDirty(QSGNode::DirtyMaterial);
}

void StretchedFrameNode::setRect(const QRectF& rect, const QRectF& itemBounds)
{
    if (rect == area && itemBounds == bounds)
        return;
    area = rect;
    bounds = itemBounds;
    markDirty(QSGNode::DirtyGeometry);
}

QSGRenderNode::RenderingFlags StretchedFrameNode::flags() const
{
    RenderingFlags f = BoundedRectRendering;
    // RGB32 has no alpha, so the renderer may leave out what lies beneath the node.
    if (shown && shown->format() == QImage::Format_RGB32)
        f |= OpaqueRendering;
    return f;
}

void StretchedFrameNode::render(const RenderState* state)
{
    QSGRendererInterface* ri = window ? window->rendererInterface() : nullptr;
    auto* painter = ri ? static_cast<QPainter*>(ri->getResource(window, QSGRendererInterface::PainterResource)) : nullptr;
    if (!painter || !shown || shown->isNull() || area.isEmpty() || bounds.isEmpty())
        return;
    const QRegion* clip = state ? state->clipRegion() : nullptr;
    // The painter maps the scene's logical pixels to the image's (the pixel ratio); the node's
    // matrix places the item in the scene.
    const QTransform toDevice = painter->deviceTransform();
    // Qt's transforms apply from left to right: item to scene first, then scene to device pixels.
    const QTransform itemToDevice = matrix()->toTransform() * toDevice;
    QPaintDevice* device = painter->device();
    auto* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    const QRect whole = pixelsOf(itemToDevice.mapRect(area));
    const bool raster = painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
    // A QImage that shares its data copies it on the first write access, which would part the
    // pixels from the painter's target, so a shared image is left to the painter.
    const bool intoImage = raster && image && image->isDetached() && plainTarget(image->format());
    // TxScale and below rule out rotation and shear; the positive factors rule out mirroring.
    const bool upright = itemToDevice.type() <= QTransform::TxScale && itemToDevice.m11() > 0 && itemToDevice.m22() > 0;
    const bool unfaded = inheritedOpacity() >= 1.0 && painter->opacity() >= 1.0;
    const bool stretchedUp = shown->width() <= whole.width() && shown->height() <= whole.height();
    const bool plain = intoImage && upright && unfaded && stretchedUp && shown->format() == QImage::Format_RGB32;
    // A clip with nothing in it leaves nothing to repaint (the renderer found it all covered).
    if (clip && clip->isEmpty())
        return;
    if (!plain) {
        // The order matters: the renderer's clip is in scene coordinates and is set before the
        // item's matrix, while bounds is in item coordinates and is intersected after it.
        if (clip)
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform(), true);
        painter->setClipRect(bounds, Qt::IntersectClip);
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(area, *shown);
        return;
    }
    // Only where the renderer repaints: what lies outside its clip is drawn over already.
    QRegion allowed = QRegion(whole) & QRegion(pixelsOf(itemToDevice.mapRect(bounds)));
    if (clip) {
        QRegion mapped;
        for (const QRect& r : *clip)
            mapped += toDevice.mapRect(QRectF(r)).toAlignedRect();
        allowed &= mapped;
    }
    // Direct writes go past the painter, so a clip already set on it has to be applied by hand.
    if (painter->hasClipping()) {
        QRegion own;
        for (const QRect& r : painter->clipRegion())
            own += toDevice.mapRect(QRectF(r)).toAlignedRect();
        allowed &= own;
    }
    // Each part is given the same whole rectangle, so the pieces of a split clip share one
    // scaling.
    for (const QRect& r : allowed)
        ShownFrame::stretchPart(*shown, *image, whole, r);
}

} // namespace tarvik
