#pragma once

#include "training/TrainingZoneKind.h"

#include <string>

namespace tarvik {

// The fixed texts of the Training zones page's cards.
struct DeskZonesCopy {
    // "250 W FTP" for power, "190 BPM MAX" for heart rate.
    static std::string referenceLabel(int reference, TrainingZoneKind kind);
    // The spoken name of the field of zone `zone` (from 0): "Z1 upper limit, W".
    static std::string upperLimit(int zone, const std::string& unit);
    static std::string resetHelp(TrainingZoneKind kind);
    static std::string autoNote(TrainingZoneKind kind);
    // "W" for power, "bpm" for heart rate.
    static std::string unit(TrainingZoneKind kind);
};

} // namespace tarvik
