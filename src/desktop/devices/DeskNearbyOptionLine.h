#pragma once

#include "desktop/devices/DeskDeviceOptionLine.h"

#include <QMetaType>
#include <QString>

namespace tarvik {

// A device found nearby as the open nearby list shows it: the role it would be paired for and
// its choice.
struct DeskNearbyOptionLine {
    Q_GADGET
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(tarvik::DeskDeviceOptionLine option MEMBER option CONSTANT)

public:
    QString role;
    DeskDeviceOptionLine option;

    bool operator==(const DeskNearbyOptionLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskNearbyOptionLine)
