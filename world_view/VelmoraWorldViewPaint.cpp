// What the view paints: the newest frame as a texture, fitted to the item, and the shade over a
// frame drawn in the other light.

#include "VelmoraWorldView.h"

#include "CpuSceneSwitch.h"
#include "GuiFramePacer.h"
#include "ShownFrame.h"
#include "StretchedFrameNode.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QScreen>

#include <cmath>

#include <malloc.h>

namespace tarvik {

namespace {

// The root keeps the world picture and the tags as children, and the textures they show.
class WorldNode : public QSGNode {
public:
    // The frame drawn as a texture, or (a software scene graph) straight into the window.
    QSGImageNode* picture = nullptr;
    StretchedFrameNode* straight = nullptr;
    QSGRectangleNode* shade = nullptr; // over a frame of the other light; transparent otherwise
    QSGNode* tags = nullptr;
    std::unique_ptr<QSGTexture> texture;
    std::vector<std::unique_ptr<QSGTexture>> tagTextures;
    // A reduced frame stretched to the window's pixels, which the texture shows (CPU scene only).
    QImage stretched;
};

} // namespace

QColor VelmoraWorldView::shadeOver(std::optional<VelmoraWorldAppearance> drawnIn) const
{
    if (!drawnIn || *drawnIn == appearance)
        return Qt::transparent;
    // Dusk: the dusk look's deep violet, the road and the hills still readable under it; day: a warm haze.
    return appearance == VelmoraWorldAppearance::dark ? QColor(34, 18, 58, 160) : QColor(255, 248, 232, 110);
}

bool VelmoraWorldView::showsOtherLight() const
{
    if (worldRenderer && worldRenderer->newestFrame())
        return shadeOver(worldRenderer->newestFrameAppearance()).alpha() > 0;
    return stillFrame && shadeOver(stillAppearance).alpha() > 0;
}

QRectF VelmoraWorldView::frameArea(QSize frame) const
{
    const QRectF item = boundingRect();
    if (frame.isEmpty() || item.isEmpty())
        return item;
    const double shape = double(frame.width()) / frame.height(), itemShape = item.width() / item.height();
    // A frame's scaled size rounds its sides to whole pixels: within 2 % it is the same shape.
    if (std::abs(shape / itemShape - 1) <= 0.02)
        return item;
    if (shape > itemShape) {
        const double width = item.height() * shape;
        return {item.x() + (item.width() - width) / 2, item.y(), width, item.height()};
    }
    const double height = item.width() / shape;
    return {item.x(), item.y() + (item.height() - height) / 2, item.width(), height};
}

QSize VelmoraWorldView::stretchedSize(QSize frame) const
{
    if (!stretchesFrames)
        return {};
    QQuickWindow* w = window();
    const QSizeF shown = mapRectToScene(boundingRect()).size() * (w ? w->effectiveDevicePixelRatio() : 1.0);
    const QSize pixels(int(std::lround(shown.width())), int(std::lround(shown.height())));
    // Only up: a frame larger than the window would want more than two taps a pixel.
    if (pixels.isEmpty() || pixels == frame || pixels.width() < frame.width() || pixels.height() < frame.height())
        return {};
    return pixels;
}

void VelmoraWorldView::showAsTexture(QSGNode* root, const std::shared_ptr<const QImage>& frame)
{
    auto* node = static_cast<WorldNode*>(root);
    QQuickWindow* w = window();
    // A new size of the window's stretches the frame on screen again too.
    const QSize pixels = stretchedSize(frame->size());
    // A stretched frame is not held once stretched (its pool image takes a later frame): its key
    // tells it from the next, which a reused image gives a new one of.
    const bool sameFrame = frame->cacheKey() == shownKey && (frame == shownFrame || (!shownFrame && !pixels.isEmpty()));
    if (!sameFrame || !node->texture || pixels != (node->stretched.isNull() ? QSize() : node->stretched.size())) {
        // The old texture goes first: it shares the stretched picture, which is written in place.
        node->texture.reset();
        if (!pixels.isEmpty()) {
            if (node->stretched.size() != pixels)
                node->stretched = QImage(pixels, frame->format());
            ShownFrame::stretch(*frame, node->stretched);
            node->texture.reset(w->createTextureFromImage(node->stretched));
            shownFrame.reset();
        } else {
            node->stretched = QImage();
            node->texture.reset(w->createTextureFromImage(*frame));
            // The texture shares the frame's pixels: the frame stays held while it shows.
            shownFrame = frame;
        }
        node->picture->setTexture(node->texture.get());
        node->picture->setFiltering(QSGTexture::Linear);
        shownKey = frame->cacheKey();
    }
}

QSGNode* VelmoraWorldView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<WorldNode*>(old);
    std::shared_ptr<const QImage> frame = worldRenderer ? worldRenderer->newestFrame() : nullptr;
    std::shared_ptr<const RiderNameTagLayers::Scene> tags = worldRenderer ? worldRenderer->newestTags() : nullptr;
    std::optional<VelmoraWorldAppearance> light = worldRenderer ? worldRenderer->newestFrameAppearance() : std::nullopt;
    if (frame) {
        stillFrame.reset();
        stillTags.reset();
        stillAppearance.reset();
    } else if (stillFrame) {
        // No world, or a new one that has not drawn yet: the last picture stays, without a gap.
        frame = stillFrame;
        tags = stillTags;
        light = stillAppearance;
    }
    if (!frame || frame->isNull()) {
        delete node;
        shownFrame.reset();
        shownKey = 0;
        shownTags.reset();
        return nullptr;
    }
    QQuickWindow* w = window();
    if (!node) {
        node = new WorldNode;
        node->shade = w->createRectangleNode();
        node->appendChildNode(node->shade);
        node->tags = new QSGNode;
        node->appendChildNode(node->tags);
    }
    // A software scene graph lets the frame be stretched into the window's own image as it
    // repaints, where the clip allows: no window-sized picture, no copy of one each repaint.
    const bool softwareScene = w->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    const bool straight = stretchesFrames && drawsStraight && softwareScene;
    if (straight) {
        if (node->picture) {
            node->removeChildNode(node->picture);
            delete node->picture;
            node->picture = nullptr;
        }
        node->texture.reset();
        node->stretched = QImage();
        // A node joins the tree only once it has what it draws.
        const bool made = !node->straight;
        if (made)
            node->straight = new StretchedFrameNode(w);
        if (node->straight->frame() != frame)
            node->straight->setFrame(frame);
        node->straight->setRect(frameArea(frame->size()), boundingRect());
        if (made)
            node->prependChildNode(node->straight);
        // The node reads the frame as it repaints: it stays held while it shows.
        shownFrame = frame;
        shownKey = frame->cacheKey();
    } else {
        if (node->straight) {
            node->removeChildNode(node->straight);
            delete node->straight;
            node->straight = nullptr;
        }
        const bool made = !node->picture;
        if (made) {
            node->picture = w->createImageNode();
            node->picture->setOwnsTexture(false);
            node->texture.reset();
        }
        showAsTexture(node, frame);
        node->picture->setRect(boundingRect());
        if (made)
            node->prependChildNode(node->picture);
    }
    // A new light rebuilds the world, which takes seconds where the GPU is the CPU: until the new
    // world's first frame the old one shows under the new light's shade, so the switch shows now.
    node->shade->setRect(boundingRect());
    node->shade->setColor(shadeOver(light));
    if (tags != shownTags) {
        while (QSGNode* child = node->tags->firstChild()) {
            node->tags->removeChildNode(child);
            delete child;
        }
        node->tagTextures.clear();
        if (tags) {
            for (const auto& t : tags->tags) {
                auto* opacity = new QSGOpacityNode;
                opacity->setOpacity(t.opacity);
                auto* image = w->createImageNode();
                node->tagTextures.emplace_back(w->createTextureFromImage(t.image));
                image->setTexture(node->tagTextures.back().get());
                image->setRect(t.frame);
                image->setFiltering(QSGTexture::Linear);
                opacity->appendChildNode(image);
                node->tags->appendChildNode(opacity);
            }
        }
        shownTags = tags;
    }
    return node;
}

} // namespace tarvik
