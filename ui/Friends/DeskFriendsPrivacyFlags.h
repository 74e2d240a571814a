#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

struct RideSocialPreferences;

// The ten sharing flags of the privacy page, each under its wire name, so a control bound to one
// reads it by that name (`flags[field]`).
class DeskFriendsPrivacyFlags {
    Q_GADGET
    QML_VALUE_TYPE(friendsPrivacyFlags)
    Q_PROPERTY(bool shareStatus MEMBER shareStatus CONSTANT)
    Q_PROPERTY(bool shareCourse MEMBER shareCourse CONSTANT)
    Q_PROPERTY(bool shareLastRide MEMBER shareLastRide CONSTANT)
    Q_PROPERTY(bool shareTime MEMBER shareTime CONSTANT)
    Q_PROPERTY(bool shareHistory MEMBER shareHistory CONSTANT)
    Q_PROPERTY(bool sharePower MEMBER sharePower CONSTANT)
    Q_PROPERTY(bool shareHr MEMBER shareHr CONSTANT)
    Q_PROPERTY(bool suggestMe MEMBER suggestMe CONSTANT)
    Q_PROPERTY(bool nearbyRequests MEMBER nearbyRequests CONSTANT)
    Q_PROPERTY(bool rideWithOthers MEMBER rideWithOthers CONSTANT)

public:
    bool shareStatus = false;
    bool shareCourse = false;
    bool shareLastRide = false;
    bool shareTime = false;
    bool shareHistory = false;
    bool sharePower = false;
    bool shareHr = false;
    bool suggestMe = false;
    bool nearbyRequests = false;
    bool rideWithOthers = false;

    bool operator==(const DeskFriendsPrivacyFlags&) const = default;

    // The flag of that wire name; false for a name that is none.
    bool flag(const QString& field) const;

    static DeskFriendsPrivacyFlags of(const RideSocialPreferences& preferences);
};

} // namespace tarvik
