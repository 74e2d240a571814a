#include "training/TrainingZoneKind.h"

namespace tarvik {

std::string_view toString(TrainingZoneKind kind)
{
    switch (kind) {
    case TrainingZoneKind::power: return "power";
    case TrainingZoneKind::heartRate: return "heartRate";
    }
    return {};
}

bool parse(std::string_view text, TrainingZoneKind* out)
{
    for (TrainingZoneKind kind : allTrainingZoneKinds) {
        if (toString(kind) == text) {
            *out = kind;
            return true;
        }
    }
    return false;
}

std::string_view title(TrainingZoneKind kind)
{
    switch (kind) {
    case TrainingZoneKind::power: return "Power";
    case TrainingZoneKind::heartRate: return "Heart rate";
    }
    return {};
}

} // namespace tarvik
