#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace tarvik {

// A course as its card, the course step's detail and the pages that name a course show it: its
// names, length and gain with their texts, the map's credits, whether it can be chosen and
// whether it is the rider's own. An unknown course is the empty row (no id).
struct DeskCourseRow {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QStringList credits MEMBER credits CONSTANT)
    Q_PROPERTY(QString lengthText MEMBER lengthText CONSTANT)
    Q_PROPERTY(bool loop MEMBER loop CONSTANT)
    Q_PROPERTY(double lengthMeters MEMBER lengthMeters CONSTANT)
    Q_PROPERTY(double gainMeters MEMBER gainMeters CONSTANT)
    Q_PROPERTY(QString facts MEMBER facts CONSTANT)
    Q_PROPERTY(QString shortLength MEMBER shortLength CONSTANT)
    Q_PROPERTY(double steepest MEMBER steepest CONSTANT)
    Q_PROPERTY(bool open MEMBER open CONSTANT)
    Q_PROPERTY(bool own MEMBER own CONSTANT)

public:
    QString id;
    QString name;
    QString subtitle;
    QStringList credits;
    QString lengthText; // "12.3 km"
    bool loop = false;
    double lengthMeters = 0;
    double gainMeters = 0;
    QString facts;
    QString shortLength;
    double steepest = 0; // percent
    bool open = false;   // it can be chosen
    bool own = false;    // one of the rider's GPX courses

    bool operator==(const DeskCourseRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskCourseRow)
