#pragma once

#include "ride/hud/RideMotion.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace tarvik {

// The ride's motion as the views receive it: {paused, distance: {from, to, start}}, start in
// seconds since 2001-01-01 UTC; the distance tween only (the views that glide follow distance).
struct RideMotionVariant {
    static QVariantMap toVariant(const RideMotion& motion);
    // None for an empty or null value.
    static std::optional<RideMotion> fromVariant(const QVariant& value);
};

} // namespace tarvik
