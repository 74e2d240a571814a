#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One block's target on the timeline: where it is and what it tells.
class DeskTimelineBlock {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(QString accessible MEMBER accessible CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString id;
    int index = 0;
    double x = 0;
    double width = 0;
    QString summary;
    QString accessible;
    bool selected = false;

    bool operator==(const DeskTimelineBlock&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskTimelineBlock)
