#pragma once

#include "ride/analysis/RideMiniTrace.h"
#include "training/TrainingZoneSet.h"

#include <QMetaType>

#include <optional>

namespace tarvik {

// What a mini profile draws, as one value a list row hands to its view: the ride's trace (none
// until it is loaded) and the zone set that colours and scales it.
struct RideMiniProfileData {
    std::optional<RideMiniTrace> trace;
    TrainingZoneSet zones;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideMiniProfileData)
