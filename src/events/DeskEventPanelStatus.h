#pragma once

#include "events/DeskPaceCheck.h"

#include <optional>
#include <string>

namespace tarvik {

// The status block of the in-ride group panel: the dropped warning, or one status line (none
// when `label` is empty) with how the rider's pace compares, when there is something to compare.
struct DeskEventPanelStatus {
    bool dropped = false;
    std::string label;
    std::string value;
    std::optional<DeskPaceCheck> check;

    bool operator==(const DeskEventPanelStatus&) const = default;
};

} // namespace tarvik
