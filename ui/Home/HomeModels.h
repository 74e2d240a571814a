#pragma once

#include "desktop/DeskModalCenter.h"
#include "desktop/DesktopShellModel.h"
#include "editor/host/DeskEditorHost.h"
#include "events/store/DeskSocial.h"
#include "library/page/DeskLibraryHost.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The models the home's logic hands its pages, known to QML by name so that a page types the
// property it takes them in and the QML tools check what it reads of them. They live in their
// domain libraries and are never made in QML.
namespace home_models {

struct DesktopShellModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::DesktopShellModel)
    QML_NAMED_ELEMENT(DesktopShellModel)
    QML_UNCREATABLE("made by the home's logic")
};

struct DeskModalCenterType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskModalCenter)
    QML_NAMED_ELEMENT(DeskModalCenter)
    QML_UNCREATABLE("made by the home's logic")
};

struct DeskEditorHostType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorHost)
    QML_NAMED_ELEMENT(DeskEditorHost)
    QML_UNCREATABLE("made by the home's logic")
};

struct DeskLibraryHostType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskLibraryHost)
    QML_NAMED_ELEMENT(DeskLibraryHost)
    QML_UNCREATABLE("made by the home's logic")
};

struct DeskSocialType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskSocial)
    QML_NAMED_ELEMENT(DeskSocial)
    QML_UNCREATABLE("made by the home's logic")
};

} // namespace home_models

} // namespace tarvik
