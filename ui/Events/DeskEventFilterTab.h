#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A tab of the events page's kind filter; `kind` is "" (all), "groupRide", "workoutTogether"
// or "race".
class DeskEventFilterTab {
    Q_GADGET
    QML_VALUE_TYPE(eventFilterTab)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)

public:
    QString title;
    QString kind;

    bool operator==(const DeskEventFilterTab&) const = default;
};

} // namespace tarvik
