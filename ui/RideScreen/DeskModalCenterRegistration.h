#pragma once

#include "desktop/DeskModalCenter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The ride screen makes a modal centre of its own for the devices detour, so that what the page
// presents opens over the detour and not under the ride in the window's centre.
struct DeskModalCenterRegistration {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskModalCenter)
    QML_NAMED_ELEMENT(DeskModalCenter)
};

} // namespace tarvik
