/*
 * Builds the wizard's step labels in the order of allHostSteps. The numeric value of a step gives
 * its number, picks its title and, compared with the step shown, decides its state.
 */
#include "hosting/DeskHostStepLabel.h"

#include "events/DeskHostDraft.h"
#include "foundation/StringTable.h"

namespace tarvik {

std::vector<DeskHostStepLabel> DeskHostStepLabel::of(DeskHostStep shown)
{
    static const char* titles[] = {"Ride", "When", "Course"};
    std::vector<DeskHostStepLabel> out;
    const int count = static_cast<int>(allHostSteps.size());
    for (DeskHostStep step : allHostSteps) {
        DeskHostStepLabel label;
        label.number = static_cast<int>(step) + 1;
        // Step values must run from 0 in the order of the titles, so a new step needs its title
        // added at the matching place.
        label.title = StringTable::lookup(titles[label.number - 1]);
        label.state = step == shown ? "current" : static_cast<int>(step) < static_cast<int>(shown) ? "done"
                                                                                                   : "later";
        label.accessibleName = DeskHostDraft::stepLabel(label.number, count, label.title);
        out.push_back(std::move(label));
    }
    return out;
}

} // namespace tarvik
