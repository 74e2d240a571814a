#pragma once

#include "ride/history/RideHistoryScreen.h"
#include "library/page/DeskLibraryHost.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The ride history's screen model and the library's host as the history's logic hands them out,
// known to QML by name so that the QML tools check what a view reads of them. They live in their
// domain libraries and are never made in QML.
namespace history_models {

struct RideHistoryScreenType {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHistoryScreen)
    QML_NAMED_ELEMENT(RideHistoryScreen)
    QML_UNCREATABLE("made by the history's logic")
};

struct DeskLibraryHostType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskLibraryHost)
    QML_NAMED_ELEMENT(DeskLibraryHost)
    QML_UNCREATABLE("made by the history's logic")
};

} // namespace history_models

} // namespace tarvik
