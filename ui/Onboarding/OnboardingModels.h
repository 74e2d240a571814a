#pragma once

#include "app/AppModel.h"
#include "onboarding/FirstRideDeviceRow.h"
#include "onboarding/FirstRideDevices.h"
#include "onboarding/FirstRideLevelRow.h"
#include "onboarding/FirstRideSetup.h"
#include "onboarding/OnboardingRoller.h"
#include "onboarding/RideWarmUp.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The first ride's setup and devices models, their rows, the warm-up behind the steps with its
// roller, and the app model the steps read and write, as the steps take them: known to QML by
// name so that a step types the property it takes one in and the QML tools check what it reads
// of it. They live in their domain library and are never made in QML.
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

struct FirstRideDeviceRowType {
    Q_GADGET
    QML_FOREIGN(tarvik::FirstRideDeviceRow)
    QML_VALUE_TYPE(firstRideDeviceRow)
};

struct FirstRideLevelRowType {
    Q_GADGET
    QML_FOREIGN(tarvik::FirstRideLevelRow)
    QML_VALUE_TYPE(firstRideLevelRow)
};

struct RideWarmUpType {
    Q_GADGET
    QML_FOREIGN(tarvik::RideWarmUp)
    QML_NAMED_ELEMENT(RideWarmUp)
    QML_UNCREATABLE("made by the app for the first ride")
};

struct OnboardingRollerType {
    Q_GADGET
    QML_FOREIGN(tarvik::OnboardingRoller)
    QML_NAMED_ELEMENT(OnboardingRoller)
    QML_UNCREATABLE("made by the warm-up")
};

struct AppModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::AppModel)
    QML_NAMED_ELEMENT(AppModel)
    QML_UNCREATABLE("made by the rider's environment")
};

} // namespace onboarding_models

} // namespace tarvik
