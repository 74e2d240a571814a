#pragma once

#include "training/CatalogWorkout.h"

#include <string>

namespace tarvik {

// The small texts of a library workout card.
namespace DeskWorkoutCardRules {
// The category title, or the effort label when the card labels efforts (its tab is selected).
std::string categoryTitle(const CatalogWorkout& item, bool labelsEffort);
// "You rode this 3×".
std::string riddenTooltip(long long count);
// "Saved" or "Save".
std::string saveTitle(bool liked);
} // namespace DeskWorkoutCardRules

} // namespace tarvik
