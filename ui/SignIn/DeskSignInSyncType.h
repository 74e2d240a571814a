#pragma once

#include "account/sync/VelmoraRideSync.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The rider's account session as the sign-in views name it in QML (`required property
// VelmoraRideSync sync`); the app model makes it, QML never does.
struct DeskSignInSyncType {
    Q_GADGET
    QML_FOREIGN(tarvik::VelmoraRideSync)
    QML_NAMED_ELEMENT(VelmoraRideSync)
    QML_UNCREATABLE("The account session comes from the rider's app model.")
};

} // namespace tarvik
