#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the workout pick box shows of the chosen workout: its name, the line under it and the
// workout as ZWO text for its profile (empty: drawn without one). All empty for no workout.
class DeskHostWorkoutBox {
    Q_GADGET
    QML_VALUE_TYPE(hostWorkoutBox)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(QString zwo MEMBER zwo CONSTANT)

public:
    QString name;
    QString line;
    QString zwo;

    bool operator==(const DeskHostWorkoutBox&) const = default;
};

} // namespace tarvik
