#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One drag handle of the selected block on the timeline: a power top or a duration edge.
class DeskTimelineHandle {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)

public:
    QString id;
    double x = 0;
    double y = 0;
    QString kind; // "power" or "duration"
    QString tooltip;

    bool operator==(const DeskTimelineHandle&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskTimelineHandle)
