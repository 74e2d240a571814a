#pragma once

#include "ride/hud/RideMotion.h"
#include "ride/hud/live/RideMotionValue.h"

#include <QVariant>

#include <optional>

namespace tarvik {

// The ride's motion as the views receive it: a RideMotionValue. A view of its own (a test host)
// may hand a plain object {paused, distance: {from, to, start}} instead, start in seconds since
// 2001-01-01 UTC; the distance tween only (the views that glide follow distance).
struct RideMotionVariant {
    static QVariant toVariant(const RideMotion& motion);
    // None for an empty or null value.
    static std::optional<RideMotion> fromVariant(const QVariant& value);
};

} // namespace tarvik
