#include "DeskCardProfile.h"

#include "library/page/DeskLibraryPageModel.h"
#include "training/WorkoutSchedule.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tarvik {

DeskCardProfile::DeskCardProfile(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QObject* DeskCardProfile::page() const
{
    return model;
}

void DeskCardProfile::setPage(QObject* value)
{
    auto* page = qobject_cast<DeskLibraryPageModel*>(value);
    if (page == model)
        return;
    model = page;
    emit changed();
    update();
}

void DeskCardProfile::setWorkoutID(const QString& value)
{
    if (value == id)
        return;
    id = value;
    emit changed();
    update();
}

void DeskCardProfile::setZoneColors(const QVariantList& value)
{
    if (value == colors)
        return;
    colors = value;
    emit changed();
    update();
}

void DeskCardProfile::setFreeColor(const QColor& value)
{
    if (value == free)
        return;
    free = value;
    emit changed();
    update();
}

void DeskCardProfile::paint(QPainter* painter)
{
    if (!model || id.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const auto workout = model->workoutOf(id.toStdString());
    if (!workout)
        return;
    paintProfile(painter, *workout, model->riderZones(), model->riderFTP(), size(), colors, free);
}

void DeskCardProfile::paintProfile(QPainter* painter, const Workout& workout, const TrainingZoneSet& zones, int riderFTP,
                                   QSizeF size, const QVariantList& colors, const QColor& free)
{
    const WorkoutSchedule schedule(workout);
    if (!(schedule.total > 0))
        return;
    double ceiling = 1.2;
    for (const ScheduleSegment& s : schedule.segments)
        ceiling = std::max({ceiling, s.startPowerFTP.value_or(0) * 1.05, s.endPowerFTP.value_or(0) * 1.05});
    const int ftp = std::max(riderFTP, 1);
    auto zoneOf = [&](double fraction) {
        const double watts = fraction * ftp;
        for (std::size_t i = 0; i < zones.upperBounds.size(); ++i) {
            if (watts < zones.upperBounds[i] + 0.5)
                return static_cast<int>(i);
        }
        return static_cast<int>(zones.upperBounds.size());
    };
    const double w = size.width();
    const double h = size.height();
    painter->setPen(Qt::NoPen);
    for (const ScheduleSegment& s : schedule.segments) {
        const double x0 = s.start / schedule.total * w;
        const double x1 = std::max(x0 + 0.5, s.end / schedule.total * w);
        if (!s.startPowerFTP || !s.endPowerFTP) {
            painter->setBrush(free);
            painter->drawRoundedRect(QRectF(x0, h - 6, x1 - x0, 3), 1.5, 1.5);
            continue;
        }
        const double y0 = h - std::clamp(*s.startPowerFTP / ceiling, 0.02, 1.0) * h;
        const double y1 = h - std::clamp(*s.endPowerFTP / ceiling, 0.02, 1.0) * h;
        const int zone = zoneOf(std::max(*s.startPowerFTP, *s.endPowerFTP));
        QColor color = colors.isEmpty() ? QColor(0x59B5C2) : colors.at(zone % colors.size()).value<QColor>();
        painter->setBrush(color);
        QPainterPath path;
        path.moveTo(x0, h);
        path.lineTo(x0, y0);
        path.lineTo(x1, y1);
        path.lineTo(x1, h);
        path.closeSubpath();
        painter->drawPath(path);
    }
}

} // namespace tarvik
