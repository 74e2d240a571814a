#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// A number the field picker offers: its field, title and explanation, its value in the ride
// ("—" without one), whether the widget shows it and whether it cannot be chosen now.
class RidePageFieldChoice {
    Q_GADGET
    Q_PROPERTY(QString field MEMBER field CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString explanation MEMBER explanation CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool chosen MEMBER chosen CONSTANT)
    Q_PROPERTY(bool disabled MEMBER disabled CONSTANT)

public:
    QString field;
    QString title;
    QString explanation;
    QString value;
    bool chosen = false;
    bool disabled = false;

    bool operator==(const RidePageFieldChoice&) const = default;
};

// A group of the field picker (power, heart rate, ...): its group, title and its fields.
class RidePageFieldGroup {
    Q_GADGET
    Q_PROPERTY(QString group MEMBER group CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QList<tarvik::RidePageFieldChoice> fields MEMBER fields CONSTANT)

public:
    QString group;
    QString title;
    int count = 0;
    QList<RidePageFieldChoice> fields;

    bool operator==(const RidePageFieldGroup&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageFieldChoice)
Q_DECLARE_METATYPE(tarvik::RidePageFieldGroup)
