#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One choice of the end-ride prompt: what it does ("save", "askDiscard", "discard",
// "keepRiding", ...), its title and whether Return or Escape picks it.
class DeskEndRideOption {
    Q_GADGET
    QML_VALUE_TYPE(deskEndRideOption)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isDefault MEMBER isDefault CONSTANT)
    Q_PROPERTY(bool isCancel MEMBER isCancel CONSTANT)

public:
    QString role;
    QString title;
    bool isDefault = false;
    bool isCancel = false;

    bool operator==(const DeskEndRideOption&) const = default;
};

} // namespace tarvik
