/*
 * Draws a rider's name tag into a transparent image: the name with its outline, a flag before it
 * and a rookie badge after it in the near tier, and an emoji above in either tier. draw first
 * measures every part in points, then fixes the image size, then paints at scale s, so the widths
 * reserved while measuring must match the offsets used while painting. Fonts and colours come from
 * one shared set, built on first use and kept from then on.
 */
#include "RiderNameTag.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QTransform>

#include <cmath>
#include <mutex>

namespace tarvik {
namespace {

struct Resources {
    QFont nameFont, farFont, emojiFont, rookieFont;
    QPainterPath rookieGlyph;
    QColor fill {255, 255, 255, 255};
    QColor farFill = QColor::fromRgbF(1, 1, 1, 0.92f);
    QColor edge = QColor::fromRgbF(8 / 255.f, 9 / 255.f, 12 / 255.f, 0.55f);
    QColor brandEdge = QColor::fromRgbF(106 / 255.f, 63 / 255.f, 192 / 255.f, 0.9f);
    QColor brand {106, 63, 192, 255};
    // Eight shifts make an even ring: the diagonal ones lie 0.9 * 1.414 = 1.27 points out, close
    // to the 1.3 of the straight ones.
    QPointF edgeOffsets[8] = {{-1.3, 0}, {1.3, 0}, {0, -1.3}, {0, 1.3}, {-0.9, -0.9}, {0.9, -0.9}, {-0.9, 0.9}, {0.9, 0.9}};
};

// Points are laid out with QPainter's 72 dpi point size as 1 pt = 1 px at scale 1.
struct Line {
    QString text;
    QFont font;
    double width = 0, ascent = 0, descent = 0;
};

// Every image is 72 dots per inch, so a point of the layout is a pixel at scale 1.
void at72(QImage& image)
{
    // 72 dots per inch / 0.0254 metres per inch = 2834.6, rounded up.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
}

// Fonts are measured against a 72 dpi image like the one they are drawn on; measured against the
// screen, widths would change with its resolution.
QPaintDevice* metricsDevice()
{
    static QImage* device = [] {
        auto* i = new QImage(1, 1, QImage::Format_RGBA8888_Premultiplied);
        at72(*i);
        return i;
    }();
    return device;
}

QFontMetricsF metrics(const QFont& f) { return QFontMetricsF(f, metricsDevice()); }

Line line(const QString& text, const QFont& font)
{
    const QFontMetricsF m = metrics(font);
    return {text, font, m.horizontalAdvance(text), m.ascent(), m.descent()};
}

// The face at the size whose capital letters stand `capHeight` points tall; the bold system face
// when the family is missing (the app registers its fonts at start-up).
QFont fontWithCap(const QString& family, QFont::Weight weight, double capHeight)
{
    QFont f(family);
    f.setWeight(weight);
    f.setPointSizeF(12);
    f.setStyleStrategy(QFont::PreferAntialias);
    const double cap12 = metrics(f).capHeight();
    if (cap12 > 0)
        f.setPointSizeF(capHeight * 12 / cap12);
    return f;
}

const Resources& resources()
{
    static Resources* r = [] {
        auto* res = new Resources;
        res->nameFont = fontWithCap("Geist", QFont::Bold, 10);
        res->farFont = QFont("Geist");
        res->farFont.setWeight(QFont::DemiBold);
        res->farFont.setPointSizeF(10.5);
        res->emojiFont = QFont();
        res->emojiFont.setPointSizeF(24);
        res->rookieFont = fontWithCap("Geist", QFont::Bold, 7);
        QPainterPath glyph;
        glyph.addText(0, 0, res->rookieFont, "R");
        // The path comes at the default resolution; bring it to the layout's 72 dpi.
        const double k = metrics(res->rookieFont).height() / QFontMetricsF(res->rookieFont).height();
        // If there is no outline to scale, the glyph stays empty and the badge is drawn without
        // its letter.
        if (!glyph.isEmpty() && k > 0)
            res->rookieGlyph = QTransform::fromScale(k, k).map(glyph);
        return res;
    }();
    return *r;
}

} // namespace

bool RiderNameTag::operator==(const RiderNameTag& o) const
{
    // Flags are compared by value. A flag that is set but null differs from no flag, though both
    // draw nothing.
    const bool flagsEqual = flag.has_value() == o.flag.has_value() && (!flag || *flag == *o.flag);
    return tier == o.tier && name == o.name && flagsEqual && emoji == o.emoji && rookie == o.rookie;
}

QString RiderNameTag::shownName(const std::string& name)
{
    const QString text = QString::fromStdString(name);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0, cut15 = -1;
    for (int at = finder.toNextBoundary(); at >= 0 && at <= text.size(); at = finder.toNextBoundary()) {
        ++count;
        if (count == 15)
            cut15 = at;
        if (at == text.size())
            break;
    }
    // Counted in graphemes, so an accented letter or joined emoji is never split. 16 are shown
    // whole; 17 become the first 15 and an ellipsis, which is 16 again.
    if (count <= 16)
        return text;
    return text.left(cut15) + QChar(0x2026);
}

std::optional<RiderNameTag::Drawn> RiderNameTag::draw(double s) const
{
    // Written as !(s > 0) so that NaN is refused along with zero and negative scales.
    if (!(s > 0) || !std::isfinite(s) || s > 16)
        return std::nullopt;
    const Resources& r = resources();
    const bool isNear = tier == Tier::near;
    const Line nameLine = line(shownName(name), isNear ? r.nameFont : r.farFont);
    const double c = metrics(nameLine.font).capHeight();
    double w = nameLine.width, indent = 0;
    const bool drawsFlag = isNear && flag.has_value() && !flag->isNull();
    const bool drawsRookie = isNear && rookie;
    if (drawsFlag) {
        // 16 points of flag and a gap of 5; the badge below takes a gap of 5 and its 12.
        indent = 21;
        w += 21;
    }
    if (drawsRookie)
        w += 17;
    // The row is as tall as the capitals, or at least 12 when a flag or badge stands in it. With
    // capitals of 10, the baseline then rises by 1 to centre the name.
    const double d = (drawsFlag || drawsRookie) ? std::max(c, 12.0) : std::max(c, 0.0);
    std::optional<Line> emote;
    double e = 0, m = 0;
    if (emoji) {
        emote = line(QString::fromStdString(*emoji), r.emojiFont);
        e = emote->width;
        // The 3 is the gap between the row and the emoji, added again where the emoji is placed.
        m = emote->ascent + emote->descent + 3;
    }
    const double D = std::ceil(std::max(w, e));
    // The 4 is a margin of 2 on each side. Rounding up in pixels and dividing back makes s * W
    // whole: with D = 41 and s = 1.5, 67.5 becomes 68 pixels and W 45.33 points.
    const double W = std::ceil(s * (D + 4)) / s;
    const double G = std::ceil(nameLine.descent) + 2;
    const double H = std::ceil(d + m);
    const double T = std::ceil(s * (G + H + 2)) / s;
    const int pw = int(std::lround(s * W)), ph = int(std::lround(s * T));
    if (pw <= 0 || ph <= 0 || pw > 8192 || ph > 8192)
        return std::nullopt;
    QImage image(pw, ph, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    image.fill(Qt::transparent);
    // Must come before the painter opens, as point sizes are resolved against the image's
    // resolution.
    at72(image);
    // Moves a position to the nearest whole pixel: at s = 1.5, 10.5 points is 15.75 pixels, so it
    // becomes 16 / 1.5 = 10.67.
    auto snap = [s](double v) { return std::round(s * v) / s; };
    // The layout counts y up from the bottom; the image's rows run down from the top.
    auto down = [T](double yUp) { return T - yUp; };
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(s, s);
    const double x0 = snap((D - w) * 0.5 + 2);
    if (drawsFlag) {
        const QRectF box(x0, down(snap(G + (d - 12) * 0.5) + 12), 16, 12);
        QPainterPath clip;
        clip.addRoundedRect(box, 2, 2);
        p.save();
        p.setClipPath(clip);
        // The larger ratio fills the box and the clip trims the rest: a 60 by 30 flag gets k = 0.4
        // and is drawn 24 by 12, losing 4 points at each side.
        const double k = std::max(16.0 / flag->width(), 12.0 / flag->height());
        const QSizeF drawn(flag->width() * k, flag->height() * k);
        p.drawImage(QRectF(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), *flag);
        p.restore();
    }
    const double x = snap(x0 + indent);
    const double baseline = snap(G + (d - c) * 0.5);
    p.setFont(nameLine.font);
    p.setPen(emote ? r.brandEdge : r.edge);
    // The outline is the text drawn eight times, shifted; the fill must come after it to cover the
    // middle.
    for (const QPointF& o : r.edgeOffsets)
        p.drawText(QPointF(x + o.x(), down(baseline - o.y())), nameLine.text);
    p.setPen(isNear ? r.fill : r.farFill);
    p.drawText(QPointF(x, down(baseline)), nameLine.text);
    if (drawsRookie) {
        const QRectF box(snap(x + nameLine.width + 5), down(snap(G + (d - 12) * 0.5) + 12), 12, 12);
        QPainterPath mark;
        mark.addRoundedRect(box, 3, 3);
        p.fillPath(mark, r.brand);
        if (!r.rookieGlyph.isEmpty()) {
            // Moved as a copy, since the shared glyph is used again by later tags.
            QPainterPath g = r.rookieGlyph;
            g.translate(box.center() - g.boundingRect().center());
            p.fillPath(g, r.fill);
        }
    }
    if (emote) {
        p.setFont(emote->font);
        p.setPen(r.fill);
        p.drawText(QPointF(snap((D - e) * 0.5 + 2), down(snap(G + d + 3 + emote->descent))), emote->text);
    }
    // Ended before the image is copied into the result, as Qt copies all the pixels of an image
    // that is still being painted.
    p.end();
    // The size and the box are in points, not pixels: at s = 2 the image has twice as many pixels
    // each way.
    return Drawn {image, QSizeF(W, T), QRectF(2, 2, D, H)};
}

} // namespace tarvik
