#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

struct DeskHostStepLabel;

// One step label of the host-a-ride sheet (`DeskHostStepLabel`): number, title, state ("done",
// "current", "later") and spoken name.
class DeskHostStepRow {
    Q_GADGET
    QML_VALUE_TYPE(hostStepRow)
    Q_PROPERTY(int number MEMBER number CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString state MEMBER state CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)

public:
    int number = 1;
    QString title;
    QString state;
    QString accessibleName;

    bool operator==(const DeskHostStepRow&) const = default;

    static DeskHostStepRow of(const DeskHostStepLabel& label);
};

} // namespace tarvik
