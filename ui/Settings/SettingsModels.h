#pragma once

#include "desktop/DeskZoomController.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The interface zoom tracker as the display pane takes it, known to QML by name so that the pane
// types the property it takes it in and the QML tools check what it reads of it. It lives in its
// domain library and is never made in QML.
namespace settings_models {

struct DeskZoomControllerType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskZoomController)
    QML_NAMED_ELEMENT(DeskZoomController)
    QML_UNCREATABLE("made by the app")
};

} // namespace settings_models

} // namespace tarvik
