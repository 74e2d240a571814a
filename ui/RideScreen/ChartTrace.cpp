/*
 * Paints chart lines in two passes over the whole set, first a wider halo in the surface colour,
 * then the trace itself, and restores the painter's state afterwards.
 */
#include "ChartTrace.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvik {

void drawChartTrace(QPainter& painter, const QList<QList<QPointF>>& lines, const QColor& color, double width,
                    const QColor& surface)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const struct {
        QColor color;
        double width;
    } passes[] = {{surface, width + 3}, {color, width}};
    for (const auto& pass : passes) {
        for (const auto& line : lines) {
            // Skipped because `front()` below needs at least one point.
            if (line.isEmpty())
                continue;
            if (line.size() == 1) {
                // At width 2 the halo pass is 5 wide, giving radii 3.5 and 2: the dot is twice as
                // wide as a line, with the same 1.5 rim.
                const double radius = (width + pass.width) / 2;
                painter.setPen(Qt::NoPen);
                painter.setBrush(pass.color);
                painter.drawEllipse(line.front(), radius, radius);
                continue;
            }
            QPainterPath path(line.front());
            for (qsizetype i = 1; i < line.size(); ++i)
                path.lineTo(line[i]);
            QPen pen(pass.color, pass.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            pen.setMiterLimit(10);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }
    painter.restore();
}

} // namespace tarvik
