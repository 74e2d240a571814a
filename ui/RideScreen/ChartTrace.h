#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

class QPainter;

namespace tarvik {

// Draws the traces of the small ride charts over a halo in the card surface colour: every halo
// (width + 3) first, then every trace, so crossing lines never cut each other. A line of one
// point is a dot.
void drawChartTrace(QPainter& painter, const QList<QList<QPointF>>& lines, const QColor& color, double width,
                    const QColor& surface);

} // namespace tarvik
