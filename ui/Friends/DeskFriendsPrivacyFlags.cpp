/*
 * Copies the sharing flags out of the preferences and looks one up by its property name.
 */
#include "DeskFriendsPrivacyFlags.h"

#include "social/RideSocialPreferences.h"

#include <QMetaProperty>

namespace tarvik {

DeskFriendsPrivacyFlags DeskFriendsPrivacyFlags::of(const RideSocialPreferences& p)
{
    // Filled by position: ten bools in declaration order, so a swap would compile unnoticed.
    return {p.shareStatus, p.shareCourse, p.shareLastRide, p.shareTime, p.shareHistory,
            p.sharePower, p.shareHr, p.suggestMe, p.nearbyRequests, p.rideWithOthers};
}

bool DeskFriendsPrivacyFlags::flag(const QString& field) const
{
    // An unknown name gives index -1.
    const int index = staticMetaObject.indexOfProperty(field.toUtf8().constData());
    return index >= 0 && staticMetaObject.property(index).readOnGadget(this).toBool();
}

} // namespace tarvik
