#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One course card of the hosting wizard's course step: the course, its shown name and the
// facts under it.
class DeskHostCourseCard {
    Q_GADGET
    QML_VALUE_TYPE(hostCourseCard)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString facts MEMBER facts CONSTANT)

public:
    QString id;
    QString name;
    QString facts;

    bool operator==(const DeskHostCourseCard&) const = default;
};

} // namespace tarvik
