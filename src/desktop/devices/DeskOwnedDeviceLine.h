#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace tarvik {

// One of the rider's own devices in the "Your devices" list: the roles it serves and whether
// one of them uses it.
struct DeskOwnedDeviceLine {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QList<QString> roles MEMBER roles CONSTANT)
    Q_PROPERTY(bool inUse MEMBER inUse CONSTANT)

public:
    QString id;
    QString name;
    QStringList roles;
    bool inUse = false;

    bool operator==(const DeskOwnedDeviceLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskOwnedDeviceLine)
