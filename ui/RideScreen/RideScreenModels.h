/*
 * Registers C++ types declared elsewhere with QML through small wrapper structs, so their own
 * headers need no QML registration macros. The wrappers come in two groups: models, which get a
 * capitalised element name and cannot be created from QML, and values, which get a lower-case
 * value type name. They hold no data and no logic; what a view reads comes from the registered
 * type itself.
 */
#pragma once

#include "events/ride/DeskEventDoneCard.h"
#include "events/ride/DeskEventPanelCard.h"
#include "events/ride/DeskEventPanelStatusLine.h"
#include "events/ride/DeskEventRideOverlay.h"
#include "events/ride/DeskPenEvent.h"
#include "ride/controller/DeskFTPTestLine.h"
#include "ride/hud/live/DeskEmoteButton.h"
#include "ride/hud/live/DeskEmoteFlight.h"
#include "ride/hud/live/DeskEmoteStrip.h"
#include "ride/hud/live/DeskNearbyFriendCell.h"
#include "ride/hud/live/DeskNearbyRiderLine.h"
#include "ride/hud/live/DeskNearbyRidersModel.h"
#include "ride/hud/live/RideHUDCardDetail.h"
#include "ride/hud/live/RideHUDCardRow.h"
#include "ride/hud/live/RideHUDClimbCard.h"
#include "ride/hud/live/RideHUDClimbTop.h"
#include "ride/hud/live/RideHUDControlsRow.h"
#include "ride/hud/live/RideHUDCourseCard.h"
#include "ride/hud/live/RideHUDMenuItem.h"
#include "ride/hud/live/RideHUDMetricCard.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideHUDNoticeCard.h"
#include "ride/hud/live/RideHUDPauseCard.h"
#include "ride/hud/live/RideHUDPreset.h"
#include "ride/hud/live/RideHUDPresetPanel.h"
#include "ride/hud/live/RideHUDReading.h"
#include "ride/hud/live/RideHUDScrubReadout.h"
#include "ride/hud/live/RideHUDScrubRow.h"
#include "ride/hud/live/RideHUDStep.h"
#include "ride/hud/live/RideHUDStepsCard.h"
#include "ride/hud/live/RideHUDViewOption.h"
#include "ride/hud/live/RideHUDViewSection.h"
#include "ride/hud/live/RideStageModel.h"
#include "ride/start/DeskEndRideQuestion.h"
#include "ride/start/RideCompletionSummary.h"
#include "ride/start/RideExecutionModel.h"
#include "ride/start/RideStartFlow.h"
#include "ride/start/RideWorldLoadingModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The models of the ride's live services that the ride screen's views take, and the values they
// hand out, named for QML so that the views hold them by their types. The models are made by the
// app, never by QML; the values are read-only rows.
struct RideHUDModelForeign {
    // Q_GADGET makes moc process the wrapper and record the QML macros below it; without it the
    // type would not be registered.
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDModel)
    QML_NAMED_ELEMENT(RideHUDModel)
    QML_UNCREATABLE("made by the ride's services")
};

// The explicit element name keeps the suffix out of QML: a plain QML_ELEMENT would publish the
// wrapper's own name, RideStageModelForeign.
struct RideStageModelForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideStageModel)
    QML_NAMED_ELEMENT(RideStageModel)
    QML_UNCREATABLE("made by the ride's services")
};

// An uncreatable type can still be named in a view, for example as the type of a required
// property. The text is the error QML reports when a view tries to instantiate it.
struct DeskNearbyRidersModelForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskNearbyRidersModel)
    QML_NAMED_ELEMENT(DeskNearbyRidersModel)
    QML_UNCREATABLE("made by the ride's services")
};

// The registration needs the complete class and its meta-object, so the header is included above;
// a forward declaration would not do.
struct RideExecutionModelForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideExecutionModel)
    QML_NAMED_ELEMENT(RideExecutionModel)
    QML_UNCREATABLE("made by the ride's services")
};

// The foreign type is also recorded as text for the registration tooling, so it is written with
// its namespace although the wrapper stands inside it.
struct RideStartFlowForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideStartFlow)
    QML_NAMED_ELEMENT(RideStartFlow)
    QML_UNCREATABLE("made by the ride's services")
};

// Views refer to the element name, not to the C++ class name. Changing the element name breaks the
// views that use it, while renaming the class only touches the foreign line.
struct RideWorldLoadingModelForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideWorldLoadingModel)
    QML_NAMED_ELEMENT(RideWorldLoadingModel)
    QML_UNCREATABLE("made by the ride's services")
};

struct DeskEventRideOverlayForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEventRideOverlay)
    QML_NAMED_ELEMENT(DeskEventRideOverlay)
    QML_UNCREATABLE("made by the ride's services")
};

// The value group starts here. QML wants a lower-case first letter for value types, as capitalised
// names stand for object types.
struct RideHUDCardDetailForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDCardDetail)
    QML_VALUE_TYPE(rideHUDCardDetail)
};

// Once named, a row type can also be used in a typed list, as list<rideHUDCardRow>, instead of an
// untyped var.
struct RideHUDCardRowForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDCardRow)
    QML_VALUE_TYPE(rideHUDCardRow)
};

// Only the first letter changes case; the capitals of FTP stay, and QML names are case-sensitive.
struct DeskFTPTestLineForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskFTPTestLine)
    QML_VALUE_TYPE(deskFTPTestLine)
};

struct RideHUDClimbCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDClimbCard)
    QML_VALUE_TYPE(rideHUDClimbCard)
};

struct RideHUDClimbTopForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDClimbTop)
    QML_VALUE_TYPE(rideHUDClimbTop)
};

// With the type known by name, QML tooling can check a view's property reads when it is built,
// where a var property is resolved at run time.
struct RideHUDControlsRowForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDControlsRow)
    QML_VALUE_TYPE(rideHUDControlsRow)
};

struct RideHUDCourseCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDCourseCard)
    QML_VALUE_TYPE(rideHUDCourseCard)
};

struct RideHUDMenuItemForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDMenuItem)
    QML_VALUE_TYPE(rideHUDMenuItem)
};

struct RideHUDMetricCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDMetricCard)
    QML_VALUE_TYPE(rideHUDMetricCard)
};

struct RideHUDNoticeCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDNoticeCard)
    QML_VALUE_TYPE(rideHUDNoticeCard)
};

struct RideHUDPauseCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDPauseCard)
    QML_VALUE_TYPE(rideHUDPauseCard)
};

struct RideHUDPresetForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDPreset)
    QML_VALUE_TYPE(rideHUDPreset)
};

struct RideHUDPresetPanelForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDPresetPanel)
    QML_VALUE_TYPE(rideHUDPresetPanel)
};

struct RideHUDReadingForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDReading)
    QML_VALUE_TYPE(rideHUDReading)
};

struct RideHUDScrubReadoutForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDScrubReadout)
    QML_VALUE_TYPE(rideHUDScrubReadout)
};

// A gadget cannot emit signals, so a view learns of a new value through the notify signal of the
// object property that hands it out, not from the value.
struct RideHUDScrubRowForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDScrubRow)
    QML_VALUE_TYPE(rideHUDScrubRow)
};

struct RideHUDStepForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDStep)
    QML_VALUE_TYPE(rideHUDStep)
};

struct RideHUDStepsCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDStepsCard)
    QML_VALUE_TYPE(rideHUDStepsCard)
};

struct RideHUDViewOptionForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDViewOption)
    QML_VALUE_TYPE(rideHUDViewOption)
};

struct RideHUDViewSectionForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHUDViewSection)
    QML_VALUE_TYPE(rideHUDViewSection)
};

struct DeskNearbyRiderLineForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskNearbyRiderLine)
    QML_VALUE_TYPE(deskNearbyRiderLine)
};

struct DeskNearbyFriendCellForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskNearbyFriendCell)
    QML_VALUE_TYPE(deskNearbyFriendCell)
};

// QML sees the properties of the foreign type's own meta-object, so a property added there needs
// no change in the wrapper.
struct DeskEmoteStripForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEmoteStrip)
    QML_VALUE_TYPE(deskEmoteStrip)
};

struct DeskEmoteButtonForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEmoteButton)
    QML_VALUE_TYPE(deskEmoteButton)
};

struct DeskEmoteFlightForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEmoteFlight)
    QML_VALUE_TYPE(deskEmoteFlight)
};

struct DeskEventPanelCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEventPanelCard)
    QML_VALUE_TYPE(deskEventPanelCard)
};

struct DeskEventPanelStatusLineForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEventPanelStatusLine)
    QML_VALUE_TYPE(deskEventPanelStatusLine)
};

struct DeskEventDoneCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEventDoneCard)
    QML_VALUE_TYPE(deskEventDoneCard)
};

struct DeskPenEventForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskPenEvent)
    QML_VALUE_TYPE(deskPenEvent)
};

struct DeskEndRideQuestionForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::DeskEndRideQuestion)
    QML_VALUE_TYPE(deskEndRideQuestion)
};

// A further value type takes the same three steps: include its header above, name it in
// QML_FOREIGN, and give it a lower-case name not yet used in the module.
struct RideCompletionSummaryForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideCompletionSummary)
    QML_VALUE_TYPE(rideCompletionSummary)
};

} // namespace tarvik
