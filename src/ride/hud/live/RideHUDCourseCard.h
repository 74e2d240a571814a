#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace tarvik {

// The course card while the ride has a course position; not present otherwise.
class RideHUDCourseCard {
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString grade MEMBER grade CONSTANT)
    Q_PROPERTY(QString gradeSpoken MEMBER gradeSpoken CONSTANT)
    Q_PROPERTY(QString band MEMBER band CONSTANT)
    Q_PROPERTY(QString speed MEMBER speed CONSTANT)
    Q_PROPERTY(QString distance MEMBER distance CONSTANT)
    Q_PROPERTY(double distanceMeters MEMBER distanceMeters CONSTANT)
    Q_PROPERTY(double lapDistance MEMBER lapDistance CONSTANT)
    Q_PROPERTY(double maxMetersPerPoint MEMBER maxMetersPerPoint CONSTANT)
    Q_PROPERTY(QVariant motion MEMBER motion CONSTANT)
    Q_PROPERTY(QString mapLabel MEMBER mapLabel CONSTANT)

public:
    bool present = false;
    QString name;
    QString grade;
    QString gradeSpoken;
    QString band; // "descent", "flat", "gentle", "moderate", "steep" or "wall"
    QString speed;
    QString distance;
    double distanceMeters = 0;
    double lapDistance = 0;
    double maxMetersPerPoint = 8;
    QVariant motion; // the gliding position, for the maps
    QString mapLabel;

    bool isEmpty() const { return !present; }
    bool operator==(const RideHUDCourseCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDCourseCard)
