/*
 * Prepares catalogue workouts for searching. The constructor folds three texts of different
 * weight, the name, a joined line of facts and the description, and makeDeskLibraryEntries builds
 * one shared entry per workout in the given order.
 */
#include "library/desk/DeskLibraryEntry.h"

#include "library/DeskText.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskEffort.h"

namespace tarvik {

// Members are initialised in the order of their declaration, so item is filled first and the
// others read it, not the moved-from argument.
DeskLibraryEntry::DeskLibraryEntry(CatalogWorkout workout)
    : item(std::move(workout)), category(DeskCategories::of(item)), name(DeskText::fold(item.workout.name)),
      description(item.workout.description ? DeskText::fold(*item.workout.description) : std::string())
{
    std::string text = DeskCategories::title(category);
    // The spaces keep neighbouring parts from running together, since the search matches only at
    // the start of a word.
    text += ' ';
    text += DeskCategories::rawValue(category);
    text += ' ';
    if (item.listedType)
        text += toString(*item.listedType);
    text += ' ';
    text += difficultyLabel(DeskEffort::level(item));
    text += ' ';
    text += item.author.value_or("");
    extra = DeskText::fold(text);
}

DeskLibraryEntries makeDeskLibraryEntries(const std::vector<CatalogWorkout>& items)
{
    DeskLibraryEntries entries;
    entries.reserve(items.size());
    for (const CatalogWorkout& item : items)
        entries.push_back(std::make_shared<const DeskLibraryEntry>(item));
    return entries;
}

bool isOwnWorkoutID(const std::string& id)
{
    return id.starts_with("user:") || id.starts_with("imported:");
}

} // namespace tarvik
