#include "DeskShadow.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik {
namespace {

// One pass of a box blur over the alpha channel, along rows (horizontal) or columns.
void boxBlur(std::vector<float>& alpha, int width, int height, int reach, bool horizontal)
{
    if (reach <= 0)
        return;
    const int length = horizontal ? width : height, lines = horizontal ? height : width;
    std::vector<float> line(static_cast<std::size_t>(length));
    const float scale = 1.0f / static_cast<float>(2 * reach + 1);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float& {
            return horizontal ? alpha[static_cast<std::size_t>(l * width + i)] : alpha[static_cast<std::size_t>(i * width + l)];
        };
        float sum = 0;
        for (int i = -reach; i <= reach; ++i)
            sum += (i >= 0 && i < length) ? at(i) : 0.0f;
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = sum * scale;
            const int out = i - reach, in = i + reach + 1;
            sum -= (out >= 0 && out < length) ? at(out) : 0.0f;
            sum += (in >= 0 && in < length) ? at(in) : 0.0f;
        }
        for (int i = 0; i < length; ++i)
            at(i) = line[static_cast<std::size_t>(i)];
    }
}

// The coverage of `item` and its visible descendants, drawn into `painter` in the coordinates of
// `into` moved by `offset`: texts by their letters, painted items as they paint themselves,
// rectangles by their fill and border.
void paintSilhouette(QPainter& painter, QQuickItem* item, QQuickItem* into, QPointF offset, qreal opacity)
{
    if (!item->isVisible() || opacity <= 0)
        return;
    bool mapped = false;
    QTransform transform = item->itemTransform(into, &mapped);
    if (!mapped)
        return;
    transform *= QTransform::fromTranslate(offset.x(), offset.y());
    painter.save();
    painter.setTransform(transform);
    painter.setOpacity(opacity);
    const QRectF bounds(0, 0, item->width(), item->height());
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        QFont font = item->property("font").value<QFont>();
        // A text that shrinks to fit its width draws smaller than its font.
        if (item->property("fontSizeMode").toInt() != 0 && font.pixelSize() > 0) {
            const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
            if (natural > bounds.width() && natural > 0) {
                const int least = std::max(1, item->property("minimumPixelSize").toInt());
                font.setPixelSize(std::max(least, static_cast<int>(std::floor(font.pixelSize() * bounds.width() / natural))));
            }
        }
        const QColor color = item->property("color").value<QColor>();
        const int alignment = item->property("horizontalAlignment").toInt() | item->property("verticalAlignment").toInt();
        const bool wraps = item->property("wrapMode").toInt() != 0;
        QString shown = text;
        if (!wraps && item->property("elide").toInt() != Qt::ElideNone)
            shown = QFontMetricsF(font).elidedText(text, static_cast<Qt::TextElideMode>(item->property("elide").toInt()), bounds.width());
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 0, color.alpha()));
        painter.drawText(bounds, alignment | (wraps ? Qt::TextWordWrap : 0), shown);
    } else if (auto* painted = qobject_cast<QQuickPaintedItem*>(item)) {
        painted->paint(&painter);
    } else if (item->inherits("QQuickRectangle")) {
        const qreal radius = std::min(item->property("radius").toReal(), std::min(bounds.width(), bounds.height()) / 2);
        const bool gradient = !item->property("gradient").isNull() && item->property("gradient").value<QObject*>();
        const QColor fill = item->property("color").value<QColor>();
        QPainterPath shape;
        shape.addRoundedRect(bounds, radius, radius);
        if (gradient || fill.alpha() > 0)
            painter.fillPath(shape, QColor(0, 0, 0, gradient ? 255 : fill.alpha()));
        if (auto* border = item->property("border").value<QObject*>()) {
            const qreal width = border->property("width").toReal();
            const QColor color = border->property("color").value<QColor>();
            if (width > 0 && color.alpha() > 0) {
                QPainterPath inner;
                inner.addRoundedRect(bounds.adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
                painter.strokePath(inner, QPen(QColor(0, 0, 0, color.alpha()), width));
            }
        }
    }
    painter.restore();
    for (QQuickItem* child : item->childItems())
        paintSilhouette(painter, child, into, offset, opacity * child->opacity());
}

} // namespace

DeskShadow::DeskShadow(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

DeskShadow::~DeskShadow()
{
    unwatchSource();
}

void DeskShadow::setSource(QQuickItem* item)
{
    if (sourceItem == item)
        return;
    unwatchSource();
    sourceItem = item;
    watchSource();
    emit changed();
    update();
}

void DeskShadow::unwatchSource()
{
    for (const auto& watch : watches)
        disconnect(watch);
    watches.clear();
}

// Every property set on the source's tree can change its silhouette, except how the source
// itself fades and stacks.
void DeskShadow::watchSource()
{
    if (!sourceItem)
        return;
    const QMetaMethod redraw = staticMetaObject.method(staticMetaObject.indexOfSlot("sourceChanged()"));
    const QMetaMethod rewatch = staticMetaObject.method(staticMetaObject.indexOfSlot("sourceTreeChanged()"));
    const auto watch = [&](auto& self, QQuickItem* item) -> void {
        // An item that draws nothing the silhouette takes and holds nothing (a canvas, a
        // spinner turning every frame) cannot change it.
        if (item->childItems().isEmpty() && !item->inherits("QQuickText") && !item->inherits("QQuickRectangle") &&
            !qobject_cast<QQuickPaintedItem*>(item))
            return;
        const QMetaObject* meta = item->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.hasNotifySignal())
                continue;
            const QByteArray name = property.name();
            // What is set on an item changes what it draws; what it reports back (its painted
            // size, a count of its paints) follows from that, or from the drawing itself, which
            // this shadow's own drawing of the source would set off again.
            if (!property.isWritable() && name != "children")
                continue;
            if (item == sourceItem && (name == "z" || name == "opacity"))
                continue;
            watches.push_back(connect(item, property.notifySignal(), this, name == "children" ? rewatch : redraw));
        }
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    watch(watch, sourceItem);
    watches.push_back(connect(sourceItem, &QObject::destroyed, this, &DeskShadow::sourceTreeChanged));
}

void DeskShadow::sourceChanged()
{
    update();
}

void DeskShadow::sourceTreeChanged()
{
    unwatchSource();
    watchSource();
    sourceChanged();
}

qreal DeskShadow::spread() const
{
    return std::ceil(std::max<qreal>(radiusValue, 0) * 1.5 + lineWidthValue +
                     std::max(std::abs(offsetXValue), std::abs(offsetYValue)));
}

void DeskShadow::paint(QPainter* painter)
{
    if (colorValue.alpha() == 0)
        return;
    const qreal m = spread();
    const int w = static_cast<int>(std::ceil(width())), h = static_cast<int>(std::ceil(height()));
    const qreal shapeWidth = width() - 2 * m, shapeHeight = height() - 2 * m;
    if (shapeWidth <= 0 || shapeHeight <= 0)
        return;
    // Blurred anew at each paint, which comes only when the shadow or its source changed: the
    // item's node keeps the picture it painted, so a copy kept here held each shadow's pixels
    // twice (4.5 MB over the home and the ride's display in a 1920x1054 window).
    QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QPainterPath shape;
        const QRectF rect(m + offsetXValue, m + offsetYValue, shapeWidth, shapeHeight);
        const qreal r = std::min(cornerValue, std::min(shapeWidth, shapeHeight) / 2);
        shape.addRoundedRect(rect, r, r);
        if (sourceItem) {
            // The source's own silhouette where it stands, moved by the offsets; it fades
            // on its own, so its opacity is not the shadow's.
            paintSilhouette(p, sourceItem, this, QPointF(offsetXValue, offsetYValue), 1);
        } else if (lineWidthValue > 0) {
            p.strokePath(shape, QPen(Qt::black, lineWidthValue));
        } else {
            p.fillPath(shape, Qt::black);
        }
    }
    std::vector<float> alpha(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = static_cast<float>(qAlpha(row[x])) / 255.0f;
    }
    // Three box passes approximate a Gaussian whose spread is about half the radius.
    const int reach = static_cast<int>(std::lround(std::max<qreal>(radiusValue, 0) / 2));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, w, h, reach, true);
        boxBlur(alpha, w, h, reach, false);
    }
    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    const float a = static_cast<float>(colorValue.alphaF());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float v = std::clamp(alpha[static_cast<std::size_t>(y * w + x)] * a, 0.0f, 1.0f);
            row[x] = qPremultiply(qRgba(colorValue.red(), colorValue.green(), colorValue.blue(), qRound(v * 255)));
        }
    }
    painter->drawImage(QPointF(0, 0), shadow);
}

} // namespace tarvik
