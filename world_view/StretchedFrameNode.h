#pragma once
// A world frame drawn by Qt Quick's software renderer straight into the window's own image:
// stretched to the node's rectangle where the renderer's clip lets it draw, with no window-sized
// picture kept between repaints and no copy of one into the window. Where the item is turned,
// sheared, faded or drawn into anything but a plain 32-bit image, or the frame is larger than
// the rectangle or not opaque, it draws through the renderer's painter instead.
#include <QImage>
#include <QRectF>
#include <QSGRenderNode>

#include <memory>

class QQuickWindow;

namespace tarvik {

class StretchedFrameNode : public QSGRenderNode {
public:
    explicit StretchedFrameNode(QQuickWindow* window) : window(window) {}

    // The frame stays held while the node shows it.
    void setFrame(std::shared_ptr<const QImage> frame);
    const std::shared_ptr<const QImage>& frame() const { return shown; }
    // The frame is stretched to `rect` and drawn only within `bounds` (the item): a frame of
    // another shape than the item's overhangs it, cut to it.
    void setRect(const QRectF& rect, const QRectF& bounds);

    void render(const RenderState* state) override;
    void releaseResources() override {}
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override;
    QRectF rect() const override { return area & bounds; }

private:
    QQuickWindow* window;
    std::shared_ptr<const QImage> shown;
    QRectF area;
    QRectF bounds;
};

} // namespace tarvik
