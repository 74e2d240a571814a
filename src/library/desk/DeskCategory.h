#pragma once

#include "training/CatalogWorkout.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The eight kinds a library workout falls into: the category tabs, the label on cards and the
// category chip. The raw value is the English title.
enum class DeskCategory { recovery,
                          endurance,
                          tempo,
                          sweetSpot,
                          threshold,
                          vo2,
                          sprint,
                          test };

inline constexpr std::array<DeskCategory, 8> allDeskCategories {
    DeskCategory::recovery, DeskCategory::endurance, DeskCategory::tempo, DeskCategory::sweetSpot,
    DeskCategory::threshold, DeskCategory::vo2, DeskCategory::sprint, DeskCategory::test};

namespace DeskCategories {
// "Recovery", "Endurance", "Tempo", "Sweet spot", "Threshold", "VO2 max", "Sprint", "Tests".
std::string_view rawValue(DeskCategory category);
// Exactly one of the eight raw values (case-sensitive), else none.
std::optional<DeskCategory> fromRaw(std::string_view raw);
// The localised title.
std::string title(DeskCategory category);
// By a keyword of the name, else the listed type, else the intensity factor.
DeskCategory of(const CatalogWorkout& item);
// The category a folded name names by keyword, or none; tried list by list in a fixed order.
std::optional<DeskCategory> named(std::string_view foldedName);
} // namespace DeskCategories

} // namespace tarvik
