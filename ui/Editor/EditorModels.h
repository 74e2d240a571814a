#pragma once

#include "editor/page/DeskEditorPageModel.h"
#include "editor/page/DeskEditorTimelineModel.h"
#include "editor/session/WorkoutEditorSession.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The editor's page, timeline and session models as the views take them, known to QML by name so
// that a view types the property it takes one in and the QML tools check what it reads of it.
// They live in their domain libraries and are never made in QML.
namespace editor_models {

struct DeskEditorPageModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorPageModel)
    QML_NAMED_ELEMENT(DeskEditorPageModel)
    QML_UNCREATABLE("made by the editor's host")
};

struct DeskEditorTimelineModelType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorTimelineModel)
    QML_NAMED_ELEMENT(DeskEditorTimelineModel)
    QML_UNCREATABLE("made by the editor's host")
};

struct WorkoutEditorSessionType {
    Q_GADGET
    QML_FOREIGN(tarvik::WorkoutEditorSession)
    QML_NAMED_ELEMENT(WorkoutEditorSession)
    QML_UNCREATABLE("made by the editor's host")
};

} // namespace editor_models

} // namespace tarvik
