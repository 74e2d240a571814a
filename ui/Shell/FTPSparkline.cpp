/*
 * Turns a list of watt and date entries into a painted step chart. A change to the entries or to a
 * look property emits `changed`, which schedules a repaint; `paint()` then reads the list into
 * points, lets `layout()` sort them and choose the watt range, and draws from that geometry. Line,
 * dots and labels share the `at()` and `y()` mapping, which keeps them aligned. The plot leaves 6
 * px free at the sides, 18 px on top and 20 px at the bottom, where the dates go. Without entries
 * nothing is painted, not even the baseline.
 */
#include "FTPSparkline.h"

#include "foundation/Date.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

QDateTime dateTimeOf(double seconds)
{
    // The result is in local time, so the day shown is the one in the rider's own time zone.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(Date(seconds).unixSeconds() * 1000.0)));
}

} // namespace

QPointF FTPSparkline::Layout::at(std::size_t index) const
{
    const double w = size.width();
    const std::size_t n = points.size();
    // Points are spaced evenly by index, not by date: at width 212 three of them sit at x 6, 106
    // and 206. A single one goes to the right end, which also avoids dividing by n - 1 = 0.
    const double x = n == 1 ? w - 6 : 6 + (w - 12) * static_cast<double>(index) / static_cast<double>(n - 1);
    return {x, y(points[index].watts)};
}

double FTPSparkline::Layout::y(double watts) const
{
    const double base = size.height() - 20;
    // `hi` lands at 18 and `lo` on the baseline. At height 100 with 200 to 250 W shown as 180 to
    // 270, 250 W is at about 31.8 and 200 W at about 66.2.
    return 18 + (base - 18) * (1 - (watts - lo) / (hi - lo));
}

std::vector<QPointF> FTPSparkline::Layout::line() const
{
    std::vector<QPointF> path;
    if (points.empty())
        return path;
    // One entry has no step to draw, so its level runs across the whole plot.
    if (points.size() == 1) {
        const double level = y(points.front().watts);
        return {{6, level}, {size.width() - 6, level}};
    }
    path.push_back({6, y(points.front().watts)});
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF point = at(i);
        // The corner comes first: across at the old level to the new x, then up or down to the new
        // point.
        path.push_back({point.x(), path.back().y()});
        path.push_back(point);
    }
    return path;
}

std::optional<FTPSparkline::Layout> FTPSparkline::layout(std::vector<Point> points, QSizeF size)
{
    if (points.empty())
        return std::nullopt;
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.date < b.date; });
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](const Point& a, const Point& b) { return a.watts < b.watts; });
    const double min = low->watts;
    const double max = high->watts;
    // The 10 W minimum keeps `hi - lo` at 20 or more, so `y()` does not divide by zero when all
    // entries are equal.
    const double pad = std::max(0.4 * (max - min), 10.0);
    return Layout {std::move(points), size, min - pad, max + pad};
}

FTPSparkline::FTPSparkline(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &FTPSparkline::changed, this, [this] { update(); });
}

void FTPSparkline::setEntries(const QVariantList& value)
{
    if (list == value)
        return;
    list = value;
    emit changed();
}

std::vector<FTPSparkline::Point> FTPSparkline::points() const
{
    std::vector<Point> result;
    for (const QVariant& entry : list) {
        const QVariantMap map = entry.toMap();
        result.push_back({map.value(QStringLiteral("watts")).toInt(), map.value(QStringLiteral("date")).toDouble()});
    }
    return result;
}

QString FTPSparkline::spokenValue() const
{
    QStringList parts;
    const QLocale locale;
    for (const Point& point : points())
        parts << QStringLiteral("%1 watts on %2").arg(locale.toString(point.watts),
                                                      locale.toString(dateTimeOf(point.date).date(), QLocale::ShortFormat));
    return parts.join(QStringLiteral(", "));
}

void FTPSparkline::paint(QPainter* painter)
{
    const QSizeF size(width(), height());
    const auto chart = layout(points(), size);
    if (!chart)
        return;
    const double w = size.width();
    const double h = size.height();
    const double base = h - 20;
    painter->setRenderHint(QPainter::Antialiasing);

    QPen dashed(baselineColor, 1);
    dashed.setDashPattern({4, 3});
    dashed.setCapStyle(Qt::FlatCap);
    painter->setPen(dashed);
    painter->drawLine(QPointF(0, base), QPointF(w, base));

    const std::vector<QPointF> line = chart->line();
    QPainterPath stroke;
    stroke.moveTo(line.front());
    for (std::size_t i = 1; i < line.size(); ++i)
        stroke.lineTo(line[i]);
    QPainterPath area = stroke;
    area.lineTo(w - 6, base);
    // The step line is closed down to the baseline to give the area its fill.
    area.lineTo(6, base);
    area.closeSubpath();
    QLinearGradient shade(0, 18, 0, base);
    QColor top = accentColor;
    top.setAlphaF(0.2f);
    QColor bottom = accentColor;
    bottom.setAlphaF(0.02f);
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    painter->fillPath(area, shade);
    QPen accentPen(accentColor, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    painter->strokePath(stroke, accentPen);

    const QLocale locale;
    const std::size_t n = chart->points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF at = chart->at(i);
        painter->setPen(accentPen);
        painter->setBrush(dotFillColor);
        painter->drawEllipse(at, 4, 4);
        const bool last = i + 1 == n;
        // From nine entries on, only the first and last dots carry a label, to keep the labels
        // from crowding.
        if (n >= 9 && i != 0 && !last)
            continue;
        const QString text = last ? locale.toString(chart->points[i].watts) + QStringLiteral(" W")
                                  : locale.toString(chart->points[i].watts);
        const QFont& font = last ? latestValueFace : valueFace;
        const QFontMetricsF metrics(font);
        const double textWidth = metrics.horizontalAdvance(text);
        // Labels are centred on their dot, except that the last ends at it and the first starts at
        // it, so neither runs off the chart. A single entry counts as the last.
        double left = at.x() - textWidth / 2;
        if (last)
            left = at.x() - textWidth;
        else if (i == 0)
            left = at.x();
        painter->setFont(font);
        painter->setPen(last ? accentColor : labelColor);
        painter->drawText(QPointF(left, at.y() - 8 - metrics.descent()), text);
    }

    painter->setFont(axisFace);
    painter->setPen(axisColor);
    const QFontMetricsF axisMetrics(axisFace);
    const auto dateText = [&](double seconds) {
        return locale.toString(dateTimeOf(seconds).date(), QStringLiteral("d MMM yy"));
    };
    // Centres the text's height on h - 7: with ascent 10 and descent 2 the text baseline is at h -
    // 3.
    const double middle = h - 7 + (axisMetrics.ascent() - axisMetrics.descent()) / 2;
    painter->drawText(QPointF(0, middle), dateText(chart->points.front().date));
    if (n > 1) {
        const QString lastDate = dateText(chart->points.back().date);
        painter->drawText(QPointF(w - axisMetrics.horizontalAdvance(lastDate), middle), lastDate);
    }
}

} // namespace tarvik
