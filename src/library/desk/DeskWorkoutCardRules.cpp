/*
 * Builds a workout card's short texts, taking the title from the category or effort rules and the
 * other two from the string table. No state is kept between calls.
 */
#include "library/desk/DeskWorkoutCardRules.h"

#include "foundation/StringTable.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskCategory.h"
#include "library/desk/DeskEffort.h"

namespace tarvik {

std::string DeskWorkoutCardRules::categoryTitle(const CatalogWorkout& item, bool labelsEffort)
{
    // The flag alone decides; the item's category is not looked up when efforts are labelled.
    if (!labelsEffort)
        return DeskCategories::title(DeskCategories::of(item));
    return difficultyLabel(DeskEffort::level(item));
}

std::string DeskWorkoutCardRules::riddenTooltip(long long count)
{
    return localizedText("You rode this %lld\u00D7", count);
}

std::string DeskWorkoutCardRules::saveTitle(bool liked)
{
    return liked ? localizedText("Saved") : localizedText("Save");
}

} // namespace tarvik
