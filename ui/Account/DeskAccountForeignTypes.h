#pragma once

#include "desktop/DeskModalCenter.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik::deskAccountForeignTypes {

// The page's own modal centre under its QML name, so that the view reads its properties typed
// (they come from the desktop library's metatypes).
struct ModalCenter {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskModalCenter)
    QML_NAMED_ELEMENT(DeskModalCenter)
    QML_UNCREATABLE("made by the page's logic or the window")
};

} // namespace tarvik::deskAccountForeignTypes
