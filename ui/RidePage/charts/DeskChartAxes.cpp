/*
 * Paints chart tick lines and labels. grid sets the label font and hands each label to text, which
 * measures with whatever font the painter holds, so the font must be set before text is called.
 */
#include "DeskChartAxes.h"

#include "Design/KitColor.h"
#include "Design/VelmoraFont.h"
#include "design/Desk.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tarvik {

QFont DeskChartAxes::font(int weight, bool mono, double size)
{
    return VelmoraFont::font(VelmoraFont::postScriptName(static_cast<FontWeight>(weight), mono), size);
}

QFont DeskChartAxes::labelFont()
{
    return font(500, true, 10);
}

void DeskChartAxes::text(QPainter& painter, const QString& text, double x, double y, Anchor anchor)
{
    const QFontMetricsF m(painter.font());
    const double w = m.horizontalAdvance(text);
    // A label 20 wide with x = 100 starts at 100, 90 or 80 for leading, centre and trailing.
    const double left = anchor == Anchor::leading ? x : anchor == Anchor::centre ? x - w / 2 : x - w;
    // drawText takes a baseline: with ascent 10 and descent 2 it lies 4 below y, so the line spans
    // y - 6 to y + 6.
    painter.drawText(QPointF(left, y + (m.ascent() - m.descent()) / 2), text);
}

void DeskChartAxes::grid(QPainter& painter, const RideChartPlot& plot, const std::vector<RideChartTick>& xs,
                         const std::vector<RideChartTick>& ys, bool dark)
{
    painter.save();
    painter.setFont(labelFont());
    const QColor line = toQColor(Desk::line, dark);
    const QColor ink3 = toQColor(Desk::ink3, dark);
    for (const auto& t : ys) {
        painter.setPen(QPen(line, 1));
        painter.drawLine(QPointF(plot.minX, t.position), QPointF(plot.maxX(), t.position));
        painter.setPen(ink3);
        text(painter, QString::fromStdString(t.label), plot.minX - 6, t.position, Anchor::trailing);
    }
    painter.setPen(ink3);
    for (const auto& t : xs)
        text(painter, QString::fromStdString(t.label), t.position, plot.maxY() + 12, Anchor::centre);
    painter.restore();
}

} // namespace tarvik
