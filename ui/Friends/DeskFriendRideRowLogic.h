#pragma once

#include "social/FriendRide.h"

#include <QVariantMap>

namespace tarvik {

// One ride of a friend as its row shows it: {id, title, subtitle, stats: [{value, label}]}.
struct DeskFriendRideRowLogic {
    static QVariantMap shown(const FriendRide& ride);
};

} // namespace tarvik
