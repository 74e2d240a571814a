#pragma once

#include "desktop/devices/DeskANTPlusLine.h"
#include "desktop/devices/DeskDeviceOptionLine.h"
#include "desktop/devices/DeskDeviceSlotCard.h"
#include "desktop/devices/DeskDevicesHeaderLine.h"
#include "desktop/devices/DeskLiveReadings.h"
#include "desktop/devices/DeskNearbyDeviceLine.h"
#include "desktop/devices/DeskNearbyOptionLine.h"
#include "desktop/devices/DeskOwnedDeviceLine.h"
#include "desktop/devices/DevicesViewModel.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The devices page's model and live readings as its logic hands them to the view, and the lines
// the model hands the views (slot cards, option rows, own and nearby devices, the header and the
// ANT+ status), known to QML by name so that the QML tools check what the views read of them.
// They live in their domain library and are never made in QML.
namespace devices_models {

struct DevicesViewModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::DevicesViewModel)
    QML_NAMED_ELEMENT(DevicesViewModel)
    QML_UNCREATABLE("made by the devices page's logic")
};

struct DeskLiveReadingsType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskLiveReadings)
    QML_NAMED_ELEMENT(DeskLiveReadings)
    QML_UNCREATABLE("made by the devices page's logic")
};

struct DeskDeviceSlotCardType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskDeviceSlotCard)
    QML_VALUE_TYPE(deskDeviceSlotCard)
};

struct DeskDeviceOptionLineType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskDeviceOptionLine)
    QML_VALUE_TYPE(deskDeviceOptionLine)
};

struct DeskOwnedDeviceLineType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskOwnedDeviceLine)
    QML_VALUE_TYPE(deskOwnedDeviceLine)
};

struct DeskNearbyDeviceLineType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskNearbyDeviceLine)
    QML_VALUE_TYPE(deskNearbyDeviceLine)
};

struct DeskNearbyOptionLineType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskNearbyOptionLine)
    QML_VALUE_TYPE(deskNearbyOptionLine)
};

struct DeskDevicesHeaderLineType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskDevicesHeaderLine)
    QML_VALUE_TYPE(deskDevicesHeaderLine)
};

struct DeskANTPlusLineType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskANTPlusLine)
    QML_VALUE_TYPE(deskANTPlusLine)
};

} // namespace devices_models

} // namespace tarvik
