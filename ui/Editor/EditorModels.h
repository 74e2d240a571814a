#pragma once

#include "editor/page/DeskEditorPageModel.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The editor's page model as the views take it, known to QML by name so that a view types the
// property it takes it in and the QML tools check what it reads of it. It lives in its domain
// library and is never made in QML.
namespace editor_models {

struct DeskEditorPageModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorPageModel)
    QML_NAMED_ELEMENT(DeskEditorPageModel)
    QML_UNCREATABLE("made by the editor's host")
};

} // namespace editor_models

} // namespace tarvik
