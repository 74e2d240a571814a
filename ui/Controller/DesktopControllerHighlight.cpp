/*
 * Sizes the item to the control plus the glow margin and paints the ring in the item's own
 * coordinates. show() stores the geometry and theme that paint() reads, then asks for a repaint.
 * conceal() only hides the item, so the last geometry stays stored.
 */
#include "DesktopControllerHighlight.h"

#include "design/VelmoraPalette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tarvik {

namespace {
// The glow reaches this far beyond the ring.
constexpr double glowMargin = 14;
} // namespace

DesktopControllerHighlight::DesktopControllerHighlight(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAntialiasing(true);
    setZ(1e6);
    setVisible(false);
}

void DesktopControllerHighlight::show(QRectF target, double radius, bool dark)
{
    setPosition(target.topLeft() - QPointF(glowMargin, glowMargin));
    setSize(target.size() + QSizeF(2 * glowMargin, 2 * glowMargin));
    ringRect = QRectF(QPointF(glowMargin, glowMargin), target.size()).adjusted(-4, -4, 4, 4);
    // Capped at half the shorter side: a 40 × 20 control with radius 12 gets a 48 × 28 ring and a
    // corner of min(24, 14, 16) = 14.
    corner = std::min({ringRect.width() / 2, ringRect.height() / 2, radius + 4});
    darkGlow = dark;
    setVisible(true);
    update();
}

void DesktopControllerHighlight::conceal()
{
    setVisible(false);
}

void DesktopControllerHighlight::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(ringRect, corner, corner);
    const DesignColor brand = VelmoraPalette::brand.resolve(darkGlow);
    // A soft glow of a few widening, fading strokes under the white line.
    for (int i = 5; i >= 1; --i) {
        QColor glow = QColor::fromRgbF(static_cast<float>(brand.red()), static_cast<float>(brand.green()),
                                       static_cast<float>(brand.blue()), static_cast<float>(0.5 / i));
        // Widest first, so brighter strokes land on top: width 13 at alpha 0.1 down to width 5 at
        // alpha 0.5.
        painter->setPen(QPen(glow, 3 + 2.0 * i));
        painter->drawPath(path);
    }
    painter->setPen(QPen(Qt::white, 3));
    painter->drawPath(path);
}

} // namespace tarvik
