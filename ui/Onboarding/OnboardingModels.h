#pragma once

#include "onboarding/FirstRideSetup.h"
#include "onboarding/FirstRideDevices.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The first ride's setup and devices models as the steps take them, known to QML by name so that a
// step types the property it takes one in and the QML tools check what it reads of it. They live
// in their domain library and are never made in QML.
namespace onboarding_models {

struct FirstRideSetupType {
    Q_GADGET
    QML_FOREIGN(tarvik::FirstRideSetup)
    QML_NAMED_ELEMENT(FirstRideSetup)
    QML_UNCREATABLE("made by the onboarding's logic")
};

struct FirstRideDevicesType {
    Q_GADGET
    QML_FOREIGN(tarvik::FirstRideDevices)
    QML_NAMED_ELEMENT(FirstRideDevices)
    QML_UNCREATABLE("made by the onboarding's logic")
};

} // namespace onboarding_models

} // namespace tarvik
