#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The workout of a workout together, as the sheet shows it; no name without one.
class DeskEventWorkoutCard {
    Q_GADGET
    QML_VALUE_TYPE(eventWorkoutCard)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(QString zwo MEMBER zwo CONSTANT)

public:
    QString name;
    QString line;
    QString zwo;

    bool operator==(const DeskEventWorkoutCard&) const = default;
};

} // namespace tarvik
