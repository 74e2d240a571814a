/*
 * Builds, names and compares the filters of a query. Each factory starts from a default object,
 * sets the kind and at most the one field that kind uses, and leaves the rest at their defaults.
 * title and operator== switch on the kind to reach that same field, so a new kind needs a case in
 * both.
 */
#include "library/desk/DeskLibraryConstraint.h"

#include "foundation/StringTable.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskEffort.h"

namespace tarvik {

DeskLibraryConstraint DeskLibraryConstraint::ofWords(std::string text)
{
    DeskLibraryConstraint c;
    c.kind = Kind::words;
    c.words = std::move(text);
    return c;
}

// Shares the range field with ofLength. Only the kind records that the range came from the search
// text, and the query relies on it to know whether removal edits the text or resets the length
// filter.
DeskLibraryConstraint DeskLibraryConstraint::ofTypedLength(DeskLengthRange range)
{
    DeskLibraryConstraint c;
    c.kind = Kind::typedLength;
    c.range = range;
    return c;
}

DeskLibraryConstraint DeskLibraryConstraint::ofTypedEffort(WorkoutDifficulty effort)
{
    DeskLibraryConstraint c;
    c.kind = Kind::typedEffort;
    c.effort = effort;
    return c;
}

DeskLibraryConstraint DeskLibraryConstraint::ofCategory(DeskCategory category)
{
    DeskLibraryConstraint c;
    c.kind = Kind::category;
    c.category = category;
    return c;
}

DeskLibraryConstraint DeskLibraryConstraint::ofSaved()
{
    DeskLibraryConstraint c;
    c.kind = Kind::saved;
    return c;
}

DeskLibraryConstraint DeskLibraryConstraint::ofMine()
{
    DeskLibraryConstraint c;
    c.kind = Kind::mine;
    return c;
}

DeskLibraryConstraint DeskLibraryConstraint::ofLength(DeskLengthRange range)
{
    DeskLibraryConstraint c;
    c.kind = Kind::length;
    c.range = range;
    return c;
}

DeskLibraryConstraint DeskLibraryConstraint::ofEfforts(std::set<WorkoutDifficulty> efforts)
{
    DeskLibraryConstraint c;
    c.kind = Kind::efforts;
    c.efforts = std::move(efforts);
    return c;
}

std::string DeskLibraryConstraint::title() const
{
    switch (kind) {
    case Kind::words: return "\u201C" + words + "\u201D";
    case Kind::typedLength:
    case Kind::length: return DeskLength::title(range);
    case Kind::typedEffort: return difficultyLabel(effort);
    case Kind::category: return DeskCategories::title(category);
    case Kind::saved: return localizedText("Saved");
    case Kind::mine: return localizedText("Yours");
    case Kind::efforts: {
        std::string text;
        // The separator goes in only once there is text, so {hard, easy} reads "Easy, Hard" and an
        // empty set gives an empty title.
        for (WorkoutDifficulty level : DeskEffort::ordered(efforts)) {
            if (!text.empty())
                text += ", ";
            text += difficultyLabel(level);
        }
        return text;
    }
    }
    return {};
}

bool DeskLibraryConstraint::operator==(const DeskLibraryConstraint& other) const
{
    // A typed 30...45 and a chosen 30...45 have the same title but are not equal.
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::words: return words == other.words;
    case Kind::typedLength:
    case Kind::length: return range == other.range;
    case Kind::typedEffort: return effort == other.effort;
    case Kind::category: return category == other.category;
    // These kinds carry no payload, so the matching kind is enough.
    case Kind::saved:
    case Kind::mine: return true;
    case Kind::efforts: return efforts == other.efforts;
    }
    // Reached only if the kind holds a value outside the enumeration.
    return false;
}

} // namespace tarvik
