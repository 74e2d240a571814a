#pragma once

#include "desktop/devices/DevicesViewModel.h"
#include "desktop/devices/DeskLiveReadings.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The devices page's model and live readings as its logic hands them to the view, known to QML
// by name so that the QML tools check what the view reads of them. They live in their domain
// library and are never made in QML.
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

} // namespace devices_models

} // namespace tarvik
