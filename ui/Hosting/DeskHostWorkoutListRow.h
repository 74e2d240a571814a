#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One row of the host's workout picker: the catalogue id, the name, its length and load
// ("60 min · TSS 62"), the workout as ZWO text for its profile (empty: drawn without one) and
// whether it is the draft's workout.
class DeskHostWorkoutListRow {
    Q_GADGET
    QML_VALUE_TYPE(hostWorkoutRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString meta MEMBER meta CONSTANT)
    Q_PROPERTY(QString zwo MEMBER zwo CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString id;
    QString name;
    QString meta;
    QString zwo;
    bool selected = false;

    bool operator==(const DeskHostWorkoutListRow&) const = default;
};

} // namespace tarvik
