#pragma once

#include "library/desk/DeskCategory.h"
#include "library/desk/DeskLength.h"
#include "training/WorkoutDifficulty.h"

#include <set>
#include <string>

namespace tarvik {

// One active filter of the library query, shown as a removable chip. Only the payload of its
// kind is meaningful; equality compares the kind and that payload.
struct DeskLibraryConstraint {
    enum class Kind { words, typedLength, typedEffort, category, saved, mine, length, efforts };

    Kind kind = Kind::words;
    std::string words;
    DeskLengthRange range;
    WorkoutDifficulty effort = WorkoutDifficulty::easy;
    DeskCategory category = DeskCategory::recovery;
    std::set<WorkoutDifficulty> efforts;

    static DeskLibraryConstraint ofWords(std::string text);
    static DeskLibraryConstraint ofTypedLength(DeskLengthRange range);
    static DeskLibraryConstraint ofTypedEffort(WorkoutDifficulty effort);
    static DeskLibraryConstraint ofCategory(DeskCategory category);
    static DeskLibraryConstraint ofSaved();
    static DeskLibraryConstraint ofMine();
    static DeskLibraryConstraint ofLength(DeskLengthRange range);
    static DeskLibraryConstraint ofEfforts(std::set<WorkoutDifficulty> efforts);

    // Read from the search text rather than set with a filter control.
    bool isTyped() const { return kind == Kind::typedLength || kind == Kind::typedEffort; }
    // The chip title: “words”, "35–50 min", "Hard", "Tempo", "Saved", "Yours", "Easy, Hard".
    std::string title() const;

    bool operator==(const DeskLibraryConstraint& other) const;
};

} // namespace tarvik
