#include "DeskShadow.h"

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

} // namespace

DeskShadow::DeskShadow(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

qreal DeskShadow::spread() const
{
    return std::ceil(std::max<qreal>(radiusValue, 0) * 1.5 + lineWidthValue +
                     std::max(std::abs(offsetXValue), std::abs(offsetYValue)));
}

void DeskShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        cached = QImage();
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
    if (cached.isNull() || cached.size() != QSize(w, h)) {
        QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            const QRectF rect(m + offsetXValue, m + offsetYValue, shapeWidth, shapeHeight);
            const qreal r = std::min(cornerValue, std::min(shapeWidth, shapeHeight) / 2);
            shape.addRoundedRect(rect, r, r);
            if (lineWidthValue > 0) {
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
        cached = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        const float a = static_cast<float>(colorValue.alphaF());
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(cached.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const float v = std::clamp(alpha[static_cast<std::size_t>(y * w + x)] * a, 0.0f, 1.0f);
                row[x] = qPremultiply(qRgba(colorValue.red(), colorValue.green(), colorValue.blue(), qRound(v * 255)));
            }
        }
    }
    painter->drawImage(QPointF(0, 0), cached);
}

} // namespace tarvik
