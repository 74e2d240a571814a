#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A climb of a course's climbs list as the views show it: its place and title, category (label,
// and index 0 for Cat 4 up to 4 for HC), the texts of DeskCourseClimbRow and where it starts and
// ends on the course.
struct DeskCourseClimbLine {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(int categoryIndex MEMBER categoryIndex CONSTANT)
    Q_PROPERTY(QString start MEMBER start CONSTANT)
    Q_PROPERTY(QString length MEMBER length CONSTANT)
    Q_PROPERTY(QString grade MEMBER grade CONSTANT)
    Q_PROPERTY(QString gain MEMBER gain CONSTANT)
    Q_PROPERTY(double startMeters MEMBER startMeters CONSTANT)
    Q_PROPERTY(double endMeters MEMBER endMeters CONSTANT)

public:
    int index = 0;
    QString title;
    QString category;
    int categoryIndex = 0;
    QString start;
    QString length;
    QString grade;
    QString gain;
    double startMeters = 0;
    double endMeters = 0;

    bool operator==(const DeskCourseClimbLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskCourseClimbLine)
