#include "AuthFlareItem.h"

#include "BrandPalette.h"

#include <QPainter>
#include <QRadialGradient>

#include <cstdint>

namespace tarvik {

namespace {

constexpr int tileSize = 128;

// Each glow in turn: an ellipse of the glow's radii around its centre, shaded outward along its
// own radius (below the first stop, the first stop's colour).
void drawGlows(QPainter& painter, QSizeF area, const std::vector<BrandPalette::Glow>& glows)
{
    for (const auto& glow : glows) {
        painter.save();
        painter.translate(area.width() * glow.centre.x(), area.height() * glow.centre.y());
        painter.scale(area.width() * glow.radii.width(), area.height() * glow.radii.height());
        QRadialGradient gradient(QPointF(0, 0), 1);
        gradient.setStops(glow.stops);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(QRectF(-1, -1, 2, 2));
        painter.restore();
    }
}

// A small fixed hash: the same specks on every run and every machine.
std::uint32_t speck(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

QImage makeTile(bool dark)
{
    QImage tile(tileSize, tileSize, QImage::Format_ARGB32_Premultiplied);
    // Specks without neighbours in common, so the tile joins itself without a seam.
    for (int y = 0; y < tileSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tileSize; ++x) {
            const std::uint32_t h = speck(std::uint32_t(x), std::uint32_t(y), dark ? 7u : 11u);
            const double v = double(h & 0xffffu) / 65535.0;
            // Mostly faint, now and then a brighter speck.
            const int alpha = int(v * v * (dark ? 56 : 40));
            const int ink = dark ? alpha : 0; // premultiplied white, or black
            line[x] = qRgba(ink, ink, ink, alpha);
        }
    }
    return tile;
}

} // namespace

AuthFlareItem::AuthFlareItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Decoration: the pointer goes to what lies behind.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void AuthFlareItem::setDark(bool value)
{
    if (value == isDark)
        return;
    isDark = value;
    emit darkChanged();
    update();
}

const QImage& AuthFlareItem::grainTile(bool dark)
{
    static const QImage darkTile = makeTile(true);
    static const QImage lightTile = makeTile(false);
    return dark ? darkTile : lightTile;
}

QImage AuthFlareItem::render(QSize size, bool dark, bool grain)
{
    if (size.isEmpty())
        return {};
    const QSizeF area(size);
    QImage flare(size, QImage::Format_ARGB32_Premultiplied);
    flare.fill(Qt::transparent);
    QPainter painter(&flare);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGlows(painter, area, BrandPalette::flareGlows(dark));
    if (grain) {
        // Tiled at its own size, a tile's centre on the area's centre.
        const QImage& tile = grainTile(dark);
        auto first = [](int length, int tileLength) {
            const int origin = ((length / 2 - tileLength / 2) % tileLength + tileLength) % tileLength;
            return origin == 0 ? 0 : origin - tileLength;
        };
        for (int y = first(size.height(), tile.height()); y < size.height(); y += tile.height())
            for (int x = first(size.width(), tile.width()); x < size.width(); x += tile.width())
                painter.drawImage(x, y, tile);
    }
    // Keep only what lies inside the mask's ellipses, as much as the mask is opaque there.
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        drawGlows(maskPainter, area, BrandPalette::flareMask());
    }
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    return flare;
}

void AuthFlareItem::paint(QPainter* painter)
{
    const QSize size(qRound(width()), qRound(height()));
    if (size.isEmpty())
        return;
    if (drawn.size() != size || drawnDark != isDark) {
        drawn = render(size, isDark);
        drawnDark = isDark;
    }
    painter->drawImage(QRectF(0, 0, width(), height()), drawn);
}

} // namespace tarvik
