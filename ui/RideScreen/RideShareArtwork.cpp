/*
 * Draws a ride as a picture for sharing. render() makes an image and scales its painter, while
 * draw() lays everything out on the unscaled 360-wide canvas, so it can serve other painters too.
 * Ground and header come first; then `y` climbs from the foot through footer, rule, power trace,
 * heart rate, stats, name and date. A block without data is skipped together with its gap, so the
 * order of the blocks in the code is their order on the picture, bottom to top.
 */
#include "RideShareArtwork.h"

#include "ChartTrace.h"
#include "Design/GlyphCache.h"
#include "Design/TarvikBrand.h"
#include "Design/VelmoraFont.h"

#include "design/Glyph.h"
#include "diagnostics/AppLocale.h"
#include "diagnostics/LocaleDates.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RidePowerTrace.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>
#include <QTimeZone>

#include <algorithm>

namespace tarvik {

namespace {

QFont face(const char* name, double size, double tracking = 0)
{
    QFont f = VelmoraFont::font(QString::fromLatin1(name), size);
    // Absolute spacing is in canvas units, so it grows with the painter's scale as the glyphs do.
    if (tracking > 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return f;
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// Draws `text` with its top-left at `at`, returns its height.
double line(QPainter& p, const QString& text, const QFont& font, const QColor& color, QPointF at)
{
    p.setFont(font);
    p.setPen(color);
    const QFontMetricsF m(font);
    // drawText takes the baseline, hence the ascent added to the top edge.
    p.drawText(QPointF(at.x(), at.y() + m.ascent()), text);
    return m.height();
}

} // namespace

QSizeF RideShareArtwork::canvas(RideShareFormat format)
{
    // Formats other than the post share the tall canvas.
    return format == RideShareFormat::post ? QSizeF(360, 450) : QSizeF(360, 640);
}

QString RideShareArtwork::dateText(Date start)
{
    // The day is the one in this machine's time zone, so a ride near midnight can show another
    // date elsewhere. The cast drops fractions of a second.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(start.unixSeconds())).toLocalTime();
    return LocaleDates::text(when.date(), LocaleDates::Style::abbreviated, AppLocale::display()).toUpper();
}

QImage RideShareArtwork::render(double scale) const
{
    // At scale 3 a post becomes 1080 by 1350 pixels, the tall formats 1080 by 1920.
    const QSizeF size = canvas(format) * scale;
    // The overlay needs an alpha channel to stay see-through; the other formats are covered by an
    // opaque ground.
    QImage image(size.toSize(), format == RideShareFormat::overlay ? QImage::Format_ARGB32_Premultiplied
                                                                   : QImage::Format_RGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    draw(painter);
    return image;
}

void RideShareArtwork::draw(QPainter& p) const
{
    const QSizeF size = canvas(format);
    const double w = size.width();
    const double h = size.height();
    const bool overlay = format == RideShareFormat::overlay;
    // `darkInk` counts for the overlay alone. There the accent equals the ink, which leaves the
    // overlay in one colour.
    const QColor ink = overlay && darkInk ? QColor::fromRgbF(0.09f, 0.07f, 0.14f) : QColor(Qt::white);
    const QColor accent = overlay ? ink : QColor::fromRgbF(0.77f, 0.64f, 1.0f);
    const double padding = format == RideShareFormat::post ? 28 : 58;
    const double traceHeight = format == RideShareFormat::post ? 60 : 80;

    // Matched by the restore at the end, so the caller's painter gets back its clip, hints, font
    // and pen.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Within any clip the caller set (the preview's rounded corners).
    p.setClipRect(QRectF(0, 0, w, h), Qt::IntersectClip);

    // The ground.
    if (!overlay) {
        p.fillRect(QRectF(0, 0, w, h), QColor::fromRgbF(0.08f, 0.055f, 0.14f));
        if (!photo.isNull()) {
            // The larger ratio makes the photo cover the canvas, and the clip cuts the excess. A
            // 4000 by 3000 photo on 360 by 450 gives max(0.09, 0.15) = 0.15, so it is drawn 600 by
            // 450, starting at x = -120.
            const double s = std::max(w / photo.width(), h / photo.height());
            const QSizeF drawn(photo.width() * s, photo.height() * s);
            p.drawImage(QRectF((w - drawn.width()) / 2, (h - drawn.height()) / 2, drawn.width(), drawn.height()), photo);
            QLinearGradient scrim(0, 0, 0, h);
            // About 30 % black at the top, 10 % in the middle and 85 % at the foot, where most of
            // the text stands.
            scrim.setColorAt(0, QColor(0, 0, 0, 77));
            scrim.setColorAt(0.5, QColor(0, 0, 0, 26));
            scrim.setColorAt(1, QColor(0, 0, 0, 217));
            p.fillRect(QRectF(0, 0, w, h), scrim);
        } else {
            QRadialGradient glow(QPointF(w, 0), 440);
            glow.setColorAt(0, QColor::fromRgbF(0.35f, 0.2f, 0.55f));
            // The same hue at zero alpha, so the glow thins out to the ground colour.
            glow.setColorAt(1, QColor::fromRgbF(0.35f, 0.2f, 0.55f, 0));
            p.fillRect(QRectF(0, 0, w, h), glow);
        }
    }

    const double left = 28;
    const double right = w - 28;
    const double columnWidth = right - left;
    const RideSummary& summary = ride.summary;

    // Header: the lockup and the ride kind.
    const QSizeF lockup = TarvikBrand::lockupSize(30);
    TarvikBrand::drawLockup(p, QPointF(left, padding), 30, ink, accent);
    {
        const QFont kindFont = face("Geist-Bold", 9, 1.2);
        const QString kind = summary.isSimulation ? QStringLiteral("SIMULATION") : QStringLiteral("INDOOR RIDE");
        const QFontMetricsF m(kindFont);
        line(p, kind, kindFont, ink, QPointF(right - m.horizontalAdvance(kind), padding + (lockup.height() - m.height()) / 2));
    }

    // Everything else sits at the bottom, laid out from the foot upwards.
    const QFont sloganFont = face("Geist-Bold", 9, 1.2);
    const QFont productFont = face("Geist-SemiBold", 10);
    const double footerHeight = std::max(QFontMetricsF(sloganFont).height(), QFontMetricsF(productFont).height());
    // From here `y` is the top of the block placed last. A block subtracts its height before
    // drawing and its gap afterwards; drawing first would put it over the one below.
    double y = h - padding - footerHeight;
    {
        const QString slogan = QStringLiteral("MAKE EVERY RIDE COUNT.");
        line(p, slogan, sloganFont, accent, QPointF(left, y + (footerHeight - QFontMetricsF(sloganFont).height()) / 2));
        const QString product = QStringLiteral("tarvik");
        line(p, product, productFont, accent,
             QPointF(right - QFontMetricsF(productFont).horizontalAdvance(product),
                     y + (footerHeight - QFontMetricsF(productFont).height()) / 2));
    }
    y -= 14 + 0.5;
    p.fillRect(QRectF(left, y, columnWidth, 0.5), withAlpha(ink, 0.22));
    y -= 22;

    // The average decides both the trace and the power figure; the trace needs records as well.
    const bool hasPower = summary.averagePowerWatts.has_value();
    if (hasPower && !ride.records.empty()) {
        y -= traceHeight;
        const RidePowerTrace trace(ride.records);
        // At least one second, so a lone record at time 0 does not divide by zero. The floor of 1
        // W below does the same for a ride without power.
        const double span = std::max(ride.records.back().elapsed, 1.0);
        const double scale = std::max(trace.maximumWatts, 1);
        p.save();
        QPen pen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // One path for each run, so no line bridges the gap between two runs.
        for (const auto& run : trace.runs) {
            if (run.empty())
                continue;
            QPainterPath path;
            for (std::size_t i = 0; i < run.size(); ++i) {
                // Time runs across the column, 304 wide. A record at 1800 s of 3600 lands at x =
                // 28 + 152 = 180. Zero watts lie on the bottom edge, and the factor 0.9 keeps the
                // maximum a tenth of the height below the top, 6 units of 60.
                const QPointF at(left + columnWidth * run[i].elapsed / span,
                                 y + traceHeight * (1 - 0.9 * run[i].watts / scale));
                if (i == 0)
                    path.moveTo(at);
                else
                    path.lineTo(at);
            }
            p.drawPath(path);
        }
        p.restore();
        y -= 24;
    }

    if (summary.averageHeartRateBPM) {
        const QFont hrFont = face("Geist-Medium", 12);
        const QFontMetricsF m(hrFont);
        y -= m.height();
        const QColor hrColor = withAlpha(ink, 0.8);
        {
            const auto& glyph = GlyphCache::glyph(QStringLiteral("heart-fill"));
            QTransform toIcon;
            // The translation is set before the scale, so it counts in canvas units; the other way
            // round it would be halved.
            toIcon.translate(left, y + (m.height() - 12) / 2);
            toIcon.scale(12 / 24.0, 12 / 24.0);
            if (!glyph.fill.isEmpty())
                p.fillPath(toIcon.map(glyph.fill), hrColor);
            // The path is mapped first and stroked afterwards, so the pen width is in canvas units
            // and is not shrunk with the 24-unit icon.
            if (!glyph.stroke.isEmpty())
                p.strokePath(toIcon.map(glyph.stroke), QPen(hrColor, Glyph::strokeWidth(12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        // The 17 units are the icon's 12 and a gap of 5.
        line(p, QStringLiteral("%1 bpm average").arg(*summary.averageHeartRateBPM), hrFont, hrColor,
             QPointF(left + 17, y));
        y -= 14;
    }

    // Stats: label over value and unit, the values sharing one baseline.
    {
        const QFont labelFont = face("Geist-Bold", 9, 1.2);
        const QFont unitFont = face("Geist-Medium", 13);
        struct Stat {
            QString label;
            QString value;
            QString unit;
        };
        std::vector<Stat> stats {{QStringLiteral("RIDE TIME"), QString::fromStdString(rideClockTime(summary.duration)), {}}};
        if (hasPower)
            stats.push_back({QStringLiteral("AVG POWER"), QString::number(*summary.averagePowerWatts), QStringLiteral("W")});
        // Width left for one figure after the gaps of 22: 304 for one, (304 - 22) / 2 = 141 for
        // two. The ride time is there in any case, so the division is by at least one.
        const double available = (columnWidth - 22 * static_cast<double>(stats.size() - 1)) / static_cast<double>(stats.size());
        QFont valueFont = face("GeistMono-SemiBold", 34);
        // A value too wide for its share shrinks, at most to 70 %.
        for (double size = 34; size >= 34 * 0.7 - 1e-9; size -= 0.5) {
            // Sizes fall from 34 in halves. The limit is 23.8, so 24 is the last one tried and
            // remains when nothing fits. One size serves all the figures, which lets them share a
            // baseline.
            valueFont = face("GeistMono-SemiBold", size);
            bool fits = true;
            for (const auto& s : stats)
                fits = fits && QFontMetricsF(valueFont).horizontalAdvance(s.value) + 4 + QFontMetricsF(unitFont).horizontalAdvance(s.unit) <= available;
            if (fits)
                break;
        }
        const QFontMetricsF valueMetrics(valueFont);
        const double rowHeight = QFontMetricsF(labelFont).height() + 5 + valueMetrics.height();
        y -= rowHeight;
        double x = left;
        for (const auto& s : stats) {
            line(p, s.label, labelFont, withAlpha(ink, 0.65), QPointF(x, y));
            const double baseline = y + QFontMetricsF(labelFont).height() + 5 + valueMetrics.ascent();
            p.setFont(valueFont);
            p.setPen(ink);
            p.drawText(QPointF(x, baseline), s.value);
            const double valueWidth = valueMetrics.horizontalAdvance(s.value);
            if (!s.unit.isEmpty()) {
                p.setFont(unitFont);
                p.setPen(withAlpha(ink, 0.7));
                p.drawText(QPointF(x + valueWidth + 4, baseline), s.unit);
            }
            // The next figure starts after the wider of value with unit and label, so a long label
            // over a short value is not overlapped.
            x += std::max(valueWidth + 4 + QFontMetricsF(unitFont).horizontalAdvance(s.unit),
                          QFontMetricsF(labelFont).horizontalAdvance(s.label)) +
                 22;
        }
        y -= 24;
    }

    // The ride's name as the rider wrote it: up to three lines, shrinking to 70 % before it is
    // cut with an ellipsis at the end of the third.
    {
        const QString name = QString::fromStdString(summary.name);
        QFont nameFont = face("GeistMono-Bold", 34);
        QStringList nameLines;
        for (double size = 34; size >= 34 * 0.7 - 1e-9; size -= 0.5) {
            nameFont = face("GeistMono-Bold", size);
            bool fits = false;
            // If no size fits, the lines of the smallest one remain, with the ellipsis already in
            // place.
            nameLines = lines(name, nameFont, columnWidth, 3, &fits);
            if (fits)
                break;
        }
        const QFontMetricsF metrics(nameFont);
        // An empty name yields no lines and takes no height here.
        y -= metrics.lineSpacing() * nameLines.size();
        p.setFont(nameFont);
        p.setPen(ink);
        for (qsizetype i = 0; i < nameLines.size(); ++i)
            p.drawText(QPointF(left, y + metrics.ascent() + metrics.lineSpacing() * double(i)), nameLines[i]);
        y -= 9;
    }

    {
        const QFont dateFont = face("Geist-SemiBold", 10, 1.5);
        y -= QFontMetricsF(dateFont).height();
        line(p, dateText(summary.startTime), dateFont, withAlpha(ink, 0.7), QPointF(left, y));
    }
    p.restore();
}

// Breaks `text` into at most `maxLines` lines of `width` and tells through `fits`, which may be
// null, whether all of it went in. Empty text or a limit below one gives an empty list and counts
// as fitting.
QStringList RideShareArtwork::lines(const QString& text, const QFont& font, double width, int maxLines, bool* fits)
{
    QStringList out;
    if (fits)
        *fits = true;
    if (text.isEmpty() || maxLines < 1)
        return out;
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the line is broken inside, so one long word cannot run past the column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> spans;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the span is read, since this is what decides how much
        // text the line takes. createLine() returns an invalid line once the text is used up.
        line.setLineWidth(width);
        spans.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    const std::size_t kept = std::min(spans.size(), static_cast<std::size_t>(maxLines));
    for (std::size_t i = 0; i < kept; ++i) {
        // True just when lines are left over. With five spans and a limit of three, the third
        // piece runs from its own start to the end of the text and is then elided to the width.
        const bool last = i + 1 == kept && spans.size() > kept;
        // The last line kept takes the rest of the text, cut with an ellipsis.
        const QString piece = last ? text.mid(spans[i].first) : text.mid(spans[i].first, spans[i].second);
        out << (last ? QFontMetricsF(font).elidedText(piece.trimmed(), Qt::ElideRight, width) : piece.trimmed());
    }
    // False tells the caller that text was cut, and draw() then tries a smaller font.
    if (fits)
        *fits = spans.size() <= kept;
    return out;
}

} // namespace tarvik
