#pragma once

#include "events/DeskHostStep.h"

#include <string>
#include <vector>

namespace tarvik {

// The label of one step of the hosting wizard over its steps: its number, title, how it stands
// beside the step shown ("done" before it, "current", "later" after it) and its spoken name
// ("Step 3 of 3: Course").
struct DeskHostStepLabel {
    int number = 1;
    std::string title;
    std::string state;
    std::string accessibleName;

    bool operator==(const DeskHostStepLabel&) const = default;

    static std::vector<DeskHostStepLabel> of(DeskHostStep shown);
};

} // namespace tarvik
