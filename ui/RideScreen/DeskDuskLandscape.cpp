/*
 * Paints a landscape in layers from back to front, so the order of the drawing blocks decides what
 * covers what: sky, stars, glow and sun, clouds, ridges, road. The item's paint hands its stored
 * inputs to the static draw, which reads no members. Places are fractions of the width and height
 * taken from DeskLandscapeSpec, and the palette picks the colours and whether stars or clouds
 * appear. Clouds take a detour through a small image that is blurred and then scaled back up.
 */
#include "DeskDuskLandscape.h"

#include "ride/screen/DeskLandscapeSpec.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// hex is 0xRRGGBB: 0xFF8000 gives red 1, green about 0.5 and blue 0. Alpha comes apart from it, as
// a fraction.
QColor colorOf(std::uint32_t hex, double alpha = 1)
{
    return QColor::fromRgbF(static_cast<float>((hex >> 16 & 0xFF) / 255.0), static_cast<float>((hex >> 8 & 0xFF) / 255.0),
                            static_cast<float>((hex & 0xFF) / 255.0), static_cast<float>(alpha));
}

QColor colorOf(const DeskLandscapeSpec::Stop& stop)
{
    return colorOf(stop.hex, stop.alpha);
}

// A separable box blur run three times, close to a Gaussian of the radius.
void blur(QImage& image, int radius)
{
    // A small picture gets here with 0: at a height of 30 the cloud radius is 0.75, and 0.75 / 1.7
    // rounds to 0.
    if (radius < 1)
        return;
    const int w = image.width();
    const int h = image.height();
    // Sized for the longer side, so that one buffer serves rows and columns alike, with four
    // channels a pixel.
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)) * 4);
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            const int length = horizontal ? w : h;
            const int lines = horizontal ? h : w;
            for (int l = 0; l < lines; ++l) {
                // Addresses pixel i of the current row or column. The cast needs a format of 32
                // bits a pixel, and averaging the channels separately needs premultiplied colour,
                // or transparent pixels would tint the edges.
                const auto at = [&](int i) -> QRgb* {
                    return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l)) + i
                                      : reinterpret_cast<QRgb*>(image.scanLine(i)) + l;
                };
                // The line is copied first because the results overwrite it in place while the
                // window still needs the old values.
                for (int i = 0; i < length; ++i) {
                    const QRgb c = *at(i);
                    line[static_cast<std::size_t>(i) * 4 + 0] = qRed(c);
                    line[static_cast<std::size_t>(i) * 4 + 1] = qGreen(c);
                    line[static_cast<std::size_t>(i) * 4 + 2] = qBlue(c);
                    line[static_cast<std::size_t>(i) * 4 + 3] = qAlpha(c);
                }
                int sum[4] = {0, 0, 0, 0};
                const int span = 2 * radius + 1;
                // Pixels outside the image count as transparent, yet the divisor stays the full
                // span, so colour fades towards the borders.
                const auto value = [&](int i, int k) {
                    return (i < 0 || i >= length) ? 0 : line[static_cast<std::size_t>(i) * 4 + static_cast<std::size_t>(k)];
                };
                for (int i = -radius; i <= radius; ++i)
                    for (int k = 0; k < 4; ++k)
                        sum[k] += value(i, k);
                // The window slides by one pixel, adding the entering one and dropping the leaving
                // one, so the cost does not grow with the radius. A lone alpha of 255 with radius
                // 2 becomes 255 / 5 = 51 on five pixels after one run.
                for (int i = 0; i < length; ++i) {
                    *at(i) = qRgba(sum[0] / span, sum[1] / span, sum[2] / span, sum[3] / span);
                    for (int k = 0; k < 4; ++k)
                        sum[k] += value(i + radius + 1, k) - value(i - radius, k);
                }
            }
        }
    }
}

} // namespace

DeskDuskLandscape::DeskDuskLandscape(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    // The palette's stops carry an alpha, so the item keeps its own transparency.
    setOpaquePainting(false);
    setAntialiasing(true);
}

// For w = 1000 and drift = 1 the layers 0 to 3 start at -40, -80, -120 and -160.
double DeskDuskLandscape::ridgeStart(double w, double drift, int layer)
{
    return -w * drift * (layer + 1) * 0.04;
}

void DeskDuskLandscape::paint(QPainter* painter)
{
    draw(*painter, width(), height(), sunXValue, sunYValue, roadValue, driftValue, darkValue);
}

// Changes the painter's pen, brush and antialiasing hint without restoring them, and sets no clip
// although ridges can start left of 0. A caller that goes on drawing must see to both.
void DeskDuskLandscape::draw(QPainter& p, double w, double h, double sunX, double sunY, bool showRoad, double drift,
                             bool dark)
{
    if (w <= 0 || h <= 0)
        return;
    const DeskLandscapeSpec::Palette& palette = dark ? DeskLandscapeSpec::dusk() : DeskLandscapeSpec::morning();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Sky.
    QLinearGradient sky(0, 0, 0, h);
    for (const auto& stop : palette.sky)
        sky.setColorAt(stop.location, colorOf(stop));
    p.fillRect(QRectF(0, 0, w, h), sky);

    // Stars.
    if (palette.stars > 0) {
        for (const auto& star : DeskLandscapeSpec::stars()) {
            // Only a star's place follows the picture's size; its diameter is used as it stands.
            p.setBrush(QColor::fromRgbF(1, 1, 1, static_cast<float>(palette.stars * star.alpha)));
            p.drawEllipse(QRectF(w * star.x, h * star.y, star.size, star.size));
        }
    }

    // Glow and sun.
    const QPointF centre(w * sunX, h * sunY);
    // Glow and sun are measured by the height alone, so they stay round at any aspect ratio.
    const double glowRadius = 0.6 * h;
    QRadialGradient glow(centre, glowRadius);
    for (const auto& stop : palette.glow)
        glow.setColorAt(stop.location, colorOf(stop));
    p.setBrush(glow);
    p.drawEllipse(centre, glowRadius, glowRadius);
    p.setBrush(colorOf(palette.sun));
    p.drawEllipse(centre, 0.05 * h, 0.05 * h);

    // Clouds, blurred together in a layer of their own; the layer is drawn at a quarter of the
    // blur radius per pixel, which the blur hides.
    if (palette.clouds > 0) {
        const double radius = 0.025 * h;
        const double scale = std::max(1.0, radius / 4);
        // At 1200 × 800 the radius is 20 and the scale 5, which makes a layer of 241 × 161 pixels.
        // The extra pixel keeps the right and bottom edges covered.
        QImage layer(QSize(static_cast<int>(std::ceil(w / scale)) + 1, static_cast<int>(std::ceil(h / scale)) + 1),
                     QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            // This scope ends the layer's painter before the blur writes to the pixels directly.
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            lp.scale(1 / scale, 1 / scale);
            lp.setPen(Qt::NoPen);
            // Half the slide of the farthest ridge, so clouds seem to lie behind it: 20 against 40
            // for w = 1000 and drift = 1.
            const double shift = w * drift * 0.02;
            for (const auto& cloud : DeskLandscapeSpec::clouds()) {
                lp.setBrush(QColor::fromRgbF(1, 1, 1, static_cast<float>(palette.clouds * cloud.alpha)));
                const QRectF r(w * cloud.x - shift, h * cloud.y, w * cloud.width, h * cloud.height);
                lp.drawEllipse(r);
                // A second, narrower ellipse sits on top. For a cloud of 100 × 20 at the origin it
                // runs from x 30 to 86 and from y -11 to 9.
                QRectF puff = r.adjusted(0.22 * r.width(), 0, -0.22 * r.width(), 0);
                puff.translate(0.08 * r.width(), -0.55 * r.height());
                lp.drawEllipse(puff);
            }
        }
        blur(layer, static_cast<int>(std::lround(radius / scale / 1.7)));
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The target is the layer's size times the scale, not w × h, so that each layer pixel
        // covers exactly scale units and the clouds keep their places.
        p.drawImage(QRectF(0, 0, layer.width() * scale, layer.height() * scale), layer);
        p.restore();
    }

    // Ridges, farthest first.
    const auto& ridges = DeskLandscapeSpec::ridges();
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& profile = ridges[i];
        const double shift = -ridgeStart(w, drift, static_cast<int>(i));
        QPainterPath ridge;
        // Counts the gaps between points, so a profile needs at least two.
        const double n = static_cast<double>(profile.size() - 1);
        for (std::size_t j = 0; j < profile.size(); ++j) {
            const double t = static_cast<double>(j) / n;
            // Stretches the profile from -shift to w: the right end stays put while the left
            // slides out. With w = 1000 and shift = 160 the middle point moves from 500 to 420.
            const QPointF point((w + shift) * t - shift, h * DeskLandscapeSpec::ridgeTop(i, j));
            if (j == 0)
                ridge.moveTo(point);
            else
                ridge.lineTo(point);
        }
        ridge.lineTo(w, h);
        ridge.lineTo(0, h);
        ridge.closeSubpath();
        p.setBrush(colorOf(palette.ridges[i]));
        p.drawPath(ridge);
    }

    // The road.
    if (showRoad) {
        const auto at = [w, h](double x, double y) { return QPointF(w * x, h * y); };
        // Starts just below the bottom edge. The bends narrow with distance, spanning 0.32, 0.26,
        // 0.24, 0.2 and 0.16 of the width.
        QPainterPath road(at(0.6, 1.01));
        road.cubicTo(at(0.792, 1.01), at(0.888, 1.0045), at(0.92, 0.955));
        road.cubicTo(at(0.764, 0.955), at(0.686, 0.95), at(0.66, 0.905));
        road.cubicTo(at(0.804, 0.905), at(0.876, 0.9005), at(0.9, 0.86));
        road.cubicTo(at(0.78, 0.86), at(0.72, 0.856), at(0.7, 0.82));
        road.cubicTo(at(0.796, 0.82), at(0.844, 0.8165), at(0.86, 0.785));
        p.setBrush(Qt::NoBrush);
        // The same path is stroked three times, widest first, which leaves 2 units of edge on
        // either side of the surface. These widths do not scale with the picture.
        QPen edge(colorOf(palette.road.edge), 9, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        edge.setMiterLimit(10);
        p.setPen(edge);
        p.drawPath(road);
        QPen surface(colorOf(palette.road.surface), 5, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        surface.setMiterLimit(10);
        p.setPen(surface);
        p.drawPath(road);
        QPen dash(colorOf(palette.road.dash), 1.2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        dash.setMiterLimit(10);
        // Qt counts dashes in line widths.
        dash.setDashPattern({7 / 1.2, 8 / 1.2});
        p.setPen(dash);
        p.drawPath(road);
    }
}

} // namespace tarvik
