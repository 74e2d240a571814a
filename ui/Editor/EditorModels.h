#pragma once

#include "editor/page/DeskBlockMenuEntry.h"
#include "editor/page/DeskEditorBlock.h"
#include "editor/page/DeskEditorChoice.h"
#include "editor/page/DeskEditorKeyHint.h"
#include "editor/page/DeskEditorMessage.h"
#include "editor/page/DeskEditorPageModel.h"
#include "editor/page/DeskEditorPreset.h"
#include "editor/page/DeskEditorReading.h"
#include "editor/page/DeskEditorStarter.h"
#include "editor/page/DeskEditorTimelineModel.h"
#include "editor/page/DeskEditorZoneChip.h"
#include "editor/page/DeskShapeSegment.h"
#include "editor/page/DeskTimelineBlock.h"
#include "editor/page/DeskTimelineHandle.h"
#include "editor/session/WorkoutEditorSession.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The editor's page, timeline and session models as the views take them, and the rows they hand
// out, known to QML by name so that a view types the property it takes one in and the QML tools
// check what it reads of it. They live in their domain libraries and are never made in QML.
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

struct DeskEditorReadingType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorReading)
    QML_VALUE_TYPE(editorReading)
};

struct DeskEditorChoiceType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorChoice)
    QML_VALUE_TYPE(editorChoice)
};

struct DeskEditorKeyHintType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorKeyHint)
    QML_VALUE_TYPE(editorKeyHint)
};

struct DeskEditorZoneChipType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorZoneChip)
    QML_VALUE_TYPE(editorZoneChip)
};

struct DeskEditorMessageType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorMessage)
    QML_VALUE_TYPE(editorMessage)
};

struct DeskEditorPresetType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorPreset)
    QML_VALUE_TYPE(editorPreset)
};

struct DeskEditorStarterType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorStarter)
    QML_VALUE_TYPE(editorStarter)
};

struct DeskEditorBlockType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEditorBlock)
    QML_VALUE_TYPE(editorBlock)
};

struct DeskShapeSegmentType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskShapeSegment)
    QML_VALUE_TYPE(shapeSegment)
};

struct DeskTimelineBlockType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskTimelineBlock)
    QML_VALUE_TYPE(timelineBlock)
};

struct DeskTimelineHandleType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskTimelineHandle)
    QML_VALUE_TYPE(timelineHandle)
};

struct DeskBlockMenuEntryType {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskBlockMenuEntry)
    QML_VALUE_TYPE(blockMenuEntry)
};

} // namespace editor_models

} // namespace tarvik
