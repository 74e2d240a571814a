/*
 * Registers C++ types with QML from outside their own declarations: each struct is an empty gadget
 * whose QML_FOREIGN points the registration at the real type. The object classes get a capitalised
 * element name and are marked uncreatable, so a document can type a property with them but cannot
 * instantiate them. The plain values get lowercase names through QML_VALUE_TYPE, as QML requires
 * of value types. The structs hold no data and need no instances, since moc and the QML type
 * registrar work from their macros at build time.
 */
#pragma once

#include "ride/history/HistoryRidePage.h"
#include "ride/history/RideHistoryList.h"
#include "ride/history/RideHistoryScreen.h"
#include "ride/history/RideHistoryStat.h"
#include "ride/page/qt/RideActivityOverviewModel.h"
#include "ride/page/qt/RideConnectedRow.h"
#include "ride/page/qt/RidePageFocus.h"
#include "ride/page/qt/RidePageHost.h"
#include "ride/page/qt/RidePageLitRange.h"
#include "ride/page/qt/RideSentToApp.h"
#include "ride/page/qt/RidePageUndoButton.h"
#include "ride/page/qt/RidePageWidget.h"
#include "ride/page/qt/StravaRideCard.h"
#include "ride/page/qt/StravaRideDescriptionModel.h"
#include "ride/page/qt/StravaRideNote.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The ride page's models that its views take, named for QML so that the views hold them by
// their types: the page host that builds what a ride page shows, the page's focus (hover and
// selection), the Strava description and the overview of the ride, the ride history with its
// list and opened ride, and the values they hand out. Models are made by the app, never by QML.
struct RidePageHostForeign {
    // Q_GADGET gives the struct the meta-object in which the QML_ macros leave their class info;
    // without it the registrar has nothing to read.
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageHost)
    QML_NAMED_ELEMENT(RidePageHost)
    QML_UNCREATABLE("made by the ride page's owner")
};

// The text in QML_UNCREATABLE is the reason the QML engine reports when a document tries to create
// the element.
struct RidePageFocusForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageFocus)
    QML_NAMED_ELEMENT(RidePageFocus)
    QML_UNCREATABLE("made by the ride page host")
};

struct StravaRideDescriptionModelForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::StravaRideDescriptionModel)
    QML_NAMED_ELEMENT(StravaRideDescriptionModel)
    QML_UNCREATABLE("made by the ride page host")
};

// QML documents use the name in QML_NAMED_ELEMENT, not the C++ one, so a renamed class needs a
// change only in QML_FOREIGN for them to keep working.
struct RideActivityOverviewModelForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideActivityOverviewModel)
    QML_NAMED_ELEMENT(RideActivityOverviewModel)
    QML_UNCREATABLE("made by the ride page's owner")
};

struct HistoryRidePageForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::HistoryRidePage)
    QML_NAMED_ELEMENT(HistoryRidePage)
    QML_UNCREATABLE("made by the ride history")
};

// A property typed with an element like this one takes an instance of the class or null, and the
// QML tooling can check member access against it.
struct RideHistoryScreenForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHistoryScreen)
    QML_NAMED_ELEMENT(RideHistoryScreen)
    QML_UNCREATABLE("made by the app")
};

struct RideHistoryListForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHistoryList)
    QML_NAMED_ELEMENT(RideHistoryList)
    QML_UNCREATABLE("made by the ride history")
};

// From here on the types are values, which a QML var stores as a copy rather than as a reference
// to a shared object. They carry no uncreatable mark, as a value type cannot be an element in a
// document's object tree.
struct RidePageUndoButtonForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageUndoButton)
    QML_VALUE_TYPE(ridePageUndoButton)
};

struct RidePageWidgetForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageWidget)
    QML_VALUE_TYPE(ridePageWidget)
};

// Registration does not spread from a type to the values it holds, so a value that documents are
// to name needs an entry of its own.
struct RidePageWidgetFieldForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageWidgetField)
    QML_VALUE_TYPE(ridePageWidgetField)
};

struct RidePageTabForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageTab)
    QML_VALUE_TYPE(ridePageTab)
};

struct RidePageHeroStatusForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageHeroStatus)
    QML_VALUE_TYPE(ridePageHeroStatus)
};

// The generated registration instantiates templates on the foreign type, which must be complete
// there: a new entry also needs its type's header among the includes above.
struct RidePageGridCellForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageGridCell)
    QML_VALUE_TYPE(ridePageGridCell)
};

struct RidePageGridSlotForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageGridSlot)
    QML_VALUE_TYPE(ridePageGridSlot)
};

struct RidePageGridLaneForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageGridLane)
    QML_VALUE_TYPE(ridePageGridLane)
};

struct RidePageGridRowForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageGridRow)
    QML_VALUE_TYPE(ridePageGridRow)
};

// QML_FOREIGN also stores its argument as text for the registrar, so the qualified name is spelled
// out although the struct already sits in the namespace.
struct RidePageContentLineForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageContentLine)
    QML_VALUE_TYPE(ridePageContentLine)
};

struct RidePageWidgetContentForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageWidgetContent)
    QML_VALUE_TYPE(ridePageWidgetContent)
};

struct RidePageBarInsetForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageBarInset)
    QML_VALUE_TYPE(ridePageBarInset)
};

struct RidePageMenuItemForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageMenuItem)
    QML_VALUE_TYPE(ridePageMenuItem)
};

struct RidePageGalleryPresetForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageGalleryPreset)
    QML_VALUE_TYPE(ridePageGalleryPreset)
};

struct RidePageGalleryKindForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageGalleryKind)
    QML_VALUE_TYPE(ridePageGalleryKind)
};

struct RidePageGallerySectionForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageGallerySection)
    QML_VALUE_TYPE(ridePageGallerySection)
};

struct RidePageFieldChoiceForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageFieldChoice)
    QML_VALUE_TYPE(ridePageFieldChoice)
};

struct RidePageFieldGroupForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageFieldGroup)
    QML_VALUE_TYPE(ridePageFieldGroup)
};

// QML handles such a value through its QMetaType, so the C++ type has to stay
// default-constructible and copyable.
struct RideOverviewCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideOverviewCard)
    QML_VALUE_TYPE(rideOverviewCard)
};

struct RideOverviewDotForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideOverviewDot)
    QML_VALUE_TYPE(rideOverviewDot)
};

struct RideOverviewScrubForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideOverviewScrub)
    QML_VALUE_TYPE(rideOverviewScrub)
};

struct RideOverviewReadingForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideOverviewReading)
    QML_VALUE_TYPE(rideOverviewReading)
};

struct RideOverviewReadoutForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideOverviewReadout)
    QML_VALUE_TYPE(rideOverviewReadout)
};

// A gadget has no signals of its own; a binding learns of a changed value through the notify
// signal of the property that hands it out.
struct RideConnectedActionForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideConnectedAction)
    QML_VALUE_TYPE(rideConnectedAction)
};

struct RideConnectedRowForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideConnectedRow)
    QML_VALUE_TYPE(rideConnectedRow)
};

struct RideSentToAppForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideSentToApp)
    QML_VALUE_TYPE(rideSentToApp)
};

struct StravaRideActionForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::StravaRideAction)
    QML_VALUE_TYPE(stravaRideAction)
};

struct StravaRideCardForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::StravaRideCard)
    QML_VALUE_TYPE(stravaRideCard)
};

struct StravaRideNoteForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::StravaRideNote)
    QML_VALUE_TYPE(stravaRideNote)
};

struct RidePageLitRangeForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RidePageLitRange)
    QML_VALUE_TYPE(ridePageLitRange)
};

// A type that becomes a QObject can no longer be copied as a value and has to move to the named,
// uncreatable form used for the models above.
struct RideHistoryStatForeign {
    Q_GADGET
    QML_FOREIGN(tarvik::RideHistoryStat)
    QML_VALUE_TYPE(rideHistoryStat)
};

} // namespace tarvik
