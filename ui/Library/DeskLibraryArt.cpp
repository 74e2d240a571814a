/*
 * Paints a landscape in code, by day or by night, for the one picture name it knows; any other
 * name leaves the item empty. placement() finds where the picture must lie to cover the item, and
 * paint() moves and scales the painter accordingly, so all shapes are given as fractions of a
 * fixed canvas. The layers go on from back to front: sky, sun or moon, three ridges, road. Setters
 * repaint only on a real change.
 */
#include "DeskLibraryArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace tarvik {

DeskLibraryArt::DeskLibraryArt(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // A picture that covers the item can reach past its edges, and clipping cuts off that part.
    setClip(true);
}

void DeskLibraryArt::setName(const QString& value)
{
    if (value == artName)
        return;
    artName = value;
    emit changed();
    update();
}

void DeskLibraryArt::setDark(bool value)
{
    if (value == night)
        return;
    night = value;
    emit changed();
    update();
}

void DeskLibraryArt::setFocusPoint(QPointF value)
{
    if (value == point)
        return;
    point = value;
    emit changed();
    update();
}

void DeskLibraryArt::setCornerRadius(qreal value)
{
    if (value == corner)
        return;
    corner = value;
    emit changed();
    update();
}

// Takes the larger of the two scales so that no gap is left. Art of 400 by 200 in a frame of 300
// by 300 has scales 0.75 and 1.5, so it becomes 600 by 300.
QRectF DeskLibraryArt::placement(QSizeF frame, QPointF focus)
{
    const QSizeF art = canvas();
    const double s = std::max(frame.width() / art.width(), frame.height() / art.height());
    const double w = art.width() * s;
    const double h = art.height() * s;
    // The focus shares out the overhang: 0 keeps the left or top edge, 1 the right or bottom one.
    // In that example a focus x of 0.5 gives 0.5 * (300 - 600) = -150.
    return {focus.x() * (frame.width() - w), focus.y() * (frame.height() - h), w, h};
}

namespace {

// A hill outline from two sine waves, closed along the bottom. Their weights add up to 1, so the
// crest stays within amplitude of base, and equal arguments give the same hill on each repaint.
QPainterPath ridge(double width, double base, double amplitude, double waves, double phase, double height)
{
    QPainterPath path;
    path.moveTo(0, height);
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const double x = width * i / steps;
        const double t = static_cast<double>(i) / steps;
        const double y = base - amplitude * (0.6 * std::sin(t * waves * 3.14159 + phase) +
                                             0.4 * std::sin(t * waves * 7.1 + phase * 2.3));
        path.lineTo(x, y);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

} // namespace

void DeskLibraryArt::paint(QPainter* painter)
{
    if (artName != QLatin1String("free-ride") || width() <= 0 || height() <= 0)
        return;
    const QRectF place = placement(QSizeF(width(), height()), point);
    painter->save();
    // Clipped before the painter is moved and scaled, so the radius counts in the item's own
    // units.
    if (corner > 0) {
        QPainterPath frame;
        frame.addRoundedRect(QRectF(0, 0, width(), height()), corner, corner);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(frame);
    }
    painter->translate(place.topLeft());
    painter->scale(place.width() / canvas().width(), place.height() / canvas().height());
    const double W = canvas().width();
    const double H = canvas().height();

    // The gradient ends at 0.7 of the height and keeps its last colour below that, where the hills
    // cover it.
    QLinearGradient sky(0, 0, 0, H * 0.7);
    sky.setColorAt(0, night ? QColor(0x0E1630) : QColor(0x6FB7E8));
    sky.setColorAt(1, night ? QColor(0x3A2E5C) : QColor(0xF6D7A6));
    painter->fillRect(QRectF(0, 0, W, H), sky);

    // Sun or moon, low over the hills.
    QRadialGradient glow(QPointF(W * 0.72, H * 0.42), H * 0.28);
    glow.setColorAt(0, night ? QColor(255, 250, 230, 90) : QColor(255, 244, 214, 200));
    // Fully transparent at the radius of the ellipse, so the halo has no visible rim.
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawEllipse(QPointF(W * 0.72, H * 0.42), H * 0.28, H * 0.28);
    painter->setBrush(night ? QColor(0xF3EBD2) : QColor(0xFFF2C8));
    painter->drawEllipse(QPointF(W * 0.72, H * 0.42), H * 0.06, H * 0.06);
    if (night) {
        painter->setBrush(QColor(255, 255, 255, 160));
        for (int i = 0; i < 40; ++i) {
            // Positions come from the index alone, so the stars stay put between repaints. They
            // lie above 0.4 of the height, while the far ridge reaches up to 0.55 - 0.07 = 0.48 at
            // most.
            const double x = std::fmod(i * 173.3, W);
            const double y = std::fmod(i * 97.1, H * 0.4);
            painter->drawEllipse(QPointF(x, y), 1.6, 1.6);
        }
    }

    const QColor far = night ? QColor(0x2B2F55) : QColor(0x8DB5A8);
    const QColor mid = night ? QColor(0x1F2544) : QColor(0x5E9A6E);
    const QColor near = night ? QColor(0x151A33) : QColor(0x3F7A4C);
    // Each nearer ridge has a lower base and is filled down to the bottom, so it must be drawn
    // after the one behind it.
    painter->setBrush(far);
    painter->drawPath(ridge(W, H * 0.55, H * 0.07, 2.2, 0.4, H));
    painter->setBrush(mid);
    painter->drawPath(ridge(W, H * 0.66, H * 0.06, 1.6, 1.9, H));
    painter->setBrush(near);
    painter->drawPath(ridge(W, H * 0.78, H * 0.05, 1.2, 3.1, H));

    // The road winding down to the viewer.
    QPainterPath road;
    // The road widens from 0.03 of the width at its far end to 0.32 at the bottom edge, which
    // gives the depth.
    road.moveTo(W * 0.50, H * 0.70);
    road.cubicTo(W * 0.44, H * 0.80, W * 0.62, H * 0.86, W * 0.30, H);
    road.lineTo(W * 0.62, H);
    road.cubicTo(W * 0.78, H * 0.86, W * 0.52, H * 0.80, W * 0.53, H * 0.70);
    road.closeSubpath();
    painter->setBrush(night ? QColor(0x3B3F5E) : QColor(0xC9B99A));
    painter->drawPath(road);
    painter->restore();
}

} // namespace tarvik
