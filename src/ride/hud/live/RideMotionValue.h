#pragma once

// Qt first: moc misreads <compare> (through Date.h) when it comes before any Qt header.
#include <QMetaType>

#include "ride/hud/RideMotion.h"

namespace tarvik {

// The ride's motion as a model hands it to the maps and the profile through their views: the
// views pass it on as it is, only `paused` is theirs to read.
class RideMotionValue {
    Q_GADGET
    Q_PROPERTY(bool paused READ paused CONSTANT)

public:
    RideMotion motion;

    bool paused() const { return motion.paused; }
    bool operator==(const RideMotionValue&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideMotionValue)
