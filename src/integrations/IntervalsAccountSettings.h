#pragma once

#include "integrations/IntegrationSettings.h"

#include <optional>

namespace tarvik {

// The account's Intervals.icu settings: whether its earlier activities are imported, and the
// settings (none when the backend's reply lacks one of them).
struct IntervalsAccountSettings {
    bool importActivities = false;
    std::optional<IntegrationSettings> settings;

    bool operator==(const IntervalsAccountSettings&) const = default;
};

} // namespace tarvik
