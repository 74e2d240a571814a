/*
 * Draws the workout profile from ready geometry, straight onto the painter it is given. paintPlan
 * draws the planned workout, paintFTPLine the live display's own FTP line, and paintLive stacks
 * both under the heart rate and power traces in one pass. paintPlan and paintLive restore the
 * painter's state, while paintFTPLine leaves its pen and font behind for the caller to deal with.
 */
#include "DeskRideProfilePainter.h"

#include "Design/KitColor.h"
#include "Design/VelmoraFont.h"
#include "design/Desk.h"
#include "design/VelmoraPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tarvik {
namespace {

using Kind = DeskWorkoutProfile::PathStep::Kind;

// Scales the alpha the colour already has, so calls can be nested: 0.5 scaled by 0.7 gives 0.35.
QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(static_cast<float>(c.alphaF() * a));
    return c;
}

QPen dashPen(const QColor& color)
{
    // Flat caps keep the pattern true; square ones would lengthen each dash and eat into the gaps.
    QPen pen(color, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({4, 3}); // 4 on, 3 off at a 1 pt width
    return pen;
}

// The steps should begin with a move, since a new QPainterPath starts at the origin. Closing joins
// the last point back to the start of its subpath.
QPainterPath pathOf(const std::vector<DeskWorkoutProfile::PathStep>& steps)
{
    QPainterPath path;
    for (const auto& s : steps) {
        switch (s.kind) {
        case Kind::move: path.moveTo(s.to.x, s.to.y); break;
        case Kind::line: path.lineTo(s.to.x, s.to.y); break;
        case Kind::quad: path.quadTo(s.control.x, s.control.y, s.to.x, s.to.y); break;
        }
    }
    path.closeSubpath();
    return path;
}

// The anchor marks the text's vertical middle and its left end, or its right end when `trailing`.
// With an ascent of 10 and a descent of 3 the baseline lands 3.5 below the anchor, leaving 6.5 on
// either side.
void drawLabel(QPainter& p, const QString& text, QPointF anchor, bool trailing, const QFont& font, const QColor& color)
{
    p.setFont(font);
    p.setPen(color);
    const QFontMetricsF m(font);
    const double w = m.horizontalAdvance(text);
    const double x = trailing ? anchor.x() - w : anchor.x();
    p.drawText(QPointF(x, anchor.y() + (m.ascent() - m.descent()) / 2), text);
}

// Strokes a run as one line, so a translucent pen does not darken where segments meet. `scratch`
// is handed in to reuse its memory from run to run.
void polyline(QPainter& p, const std::vector<DeskWorkoutProfile::Point>& run, QPolygonF& scratch)
{
    scratch.resize(static_cast<qsizetype>(run.size()));
    for (std::size_t i = 0; i < run.size(); ++i)
        scratch[static_cast<qsizetype>(i)] = QPointF(run[i].x, run[i].y);
    p.drawPolyline(scratch);
}

} // namespace

QFont DeskRideProfilePainter::labelFont(bool semibold, double size, double tracking)
{
    QFont f = VelmoraFont::font(VelmoraFont::postScriptName(semibold ? FontWeight::semibold : FontWeight::medium, false), size);
    f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return f;
}

void DeskRideProfilePainter::paintPlan(QPainter& p, const DeskWorkoutProfile::Drawing& d, bool solid, double width, bool dark)
{
    const auto& colours = solid ? Desk::dayZones() : VelmoraPalette::zones();
    const QColor ink3 = toQColor(Desk::ink3, dark);
    const QColor sun = toQColor(Desk::sun, dark);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& dash : d.freeRides) {
        p.setPen(dashPen(withAlpha(ink3, dash.alpha)));
        p.drawLine(QPointF(dash.x0, dash.y), QPointF(dash.x1, dash.y));
    }
    for (const auto& b : d.blocks) {
        // The remainder wraps a zone past the end of the palette: with seven colours, zone 7 takes
        // the first.
        const QColor c = toQColor(colours[static_cast<std::size_t>(b.zone) % colours.size()], dark);
        const QPainterPath path = pathOf(b.path);
        // Solid blocks are a flat fill without gradient or top edge.
        if (solid) {
            p.fillPath(path, withAlpha(c, b.alpha));
            continue;
        }
        // Both ends share one x, so the colour fades straight down to the foot of the plot. A
        // block with alpha 0.5 goes from 0.31 to 0.09.
        QLinearGradient g(QPointF(b.top0.x, b.gradientTop), QPointF(b.top0.x, d.plotHeight));
        g.setColorAt(0, withAlpha(c, 0.62 * b.alpha));
        g.setColorAt(1, withAlpha(c, 0.18 * b.alpha));
        p.fillPath(path, g);
        p.setPen(QPen(withAlpha(c, b.alpha), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawLine(QPointF(b.top0.x, b.top0.y), QPointF(b.top1.x, b.top1.y));
    }
    // The label hangs on the line: without a line position it is not drawn either.
    if (d.ftpLineY) {
        p.setPen(dashPen(withAlpha(sun, 0.7)));
        p.drawLine(QPointF(0, *d.ftpLineY), QPointF(width, *d.ftpLineY));
        if (d.ftpLabel)
            drawLabel(p, QString::fromStdString(d.ftpLabel->text), {d.ftpLabel->anchor.x, d.ftpLabel->anchor.y}, true,
                      labelFont(false, 11, 0), sun);
    }
    for (const auto& l : d.axis)
        drawLabel(p, QString::fromStdString(l.text), {l.anchor.x, l.anchor.y}, false, labelFont(false, 11, 0), ink3);
    p.restore();
}

void DeskRideProfilePainter::paintFTPLine(QPainter& p, double y, double w, double opacity)
{
    // The opacity fades line and label together, the line on top of its own 0.7: at 0.5 the line
    // has 0.35 and the label 0.5.
    const QColor sun = withAlpha(toQColor(Desk::sun, true), opacity);
    p.setPen(dashPen(withAlpha(sun, 0.7)));
    p.drawLine(QPointF(0, y), QPointF(w, y));
    drawLabel(p, QStringLiteral("FTP"), {w, y - 9}, true, labelFont(true, 13, 0.7), sun);
}

void DeskRideProfilePainter::paintLive(QPainter& p, const DeskRideProfile::Layers& l, double w, double h,
                                       double ftpOpacity)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A second save, so that the panel clip can be dropped again before the heart rate is drawn.
    p.save();
    p.setClipRect(QRectF(0, 0, w, h));
    if (l.plan)
        paintPlan(p, *l.plan, false, w, true);
    if (ftpOpacity > 0)
        paintFTPLine(p, l.ftpLineY, w, ftpOpacity);
    p.restore();

    // Heart rate may reach 6 pt past the panel so its halo and end dot are not cut.
    QPolygonF scratch;
    const QColor heart = toQColor(VelmoraPalette::heartRate, true);
    for (const auto& run : l.heartRate) {
        // The dark halo goes first and wider, leaving 0.875 visible on each side of the 1.75 line.
        p.setPen(QPen(QColor(0, 0, 0, 102), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        polyline(p, run, scratch);
        p.setPen(QPen(heart, 1.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        polyline(p, run, scratch);
    }
    if (l.heartRateDot) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 102));
        p.drawEllipse(QPointF(l.heartRateDot->x, l.heartRateDot->y), 4.5, 4.5);
        p.setBrush(heart);
        p.drawEllipse(QPointF(l.heartRateDot->x, l.heartRateDot->y), 3, 3);
        p.setBrush(Qt::NoBrush);
    }

    // Power is held to the panel again and drawn last, over the heart rate.
    p.setClipRect(QRectF(0, 0, w, h));
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    for (const auto& run : l.power)
        polyline(p, run, scratch);
    p.restore();
}

} // namespace tarvik
