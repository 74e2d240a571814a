#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// A device found nearby as the closed nearby list names it.
struct DeskNearbyDeviceLine {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    QString id;
    QString name;

    bool operator==(const DeskNearbyDeviceLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskNearbyDeviceLine)
