/*
 * Builds the display values of one workout card from a catalogue workout and the page's context.
 * Texts, tooltips and save state are worked out once, so the result is a plain value that needs no
 * further lookups. Search highlighting takes one path for both name and snippet: the folded words
 * are matched in Unicode scalars, and the ranges are then converted to UTF-16 units.
 */
#include "library/page/DeskWorkoutCard.h"

#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "library/DeskSearchText.h"
#include "library/DeskText.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskCategory.h"
#include "library/desk/DeskCount.h"
#include "library/desk/DeskEffort.h"
#include "library/desk/DeskLibraryMatch.h"
#include "library/desk/DeskLibraryQuery.h"
#include "library/desk/DeskWorkoutCardRules.h"
#include "ride/analysis/RideFormat.h"
#include "training/CatalogWorkout.h"

#include <cmath>

namespace tarvik {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

int utf16Length(std::u32string_view scalars)
{
    // A scalar above 0xFFFF takes a surrogate pair in a QString, so it counts as two: a bicycle
    // emoji and a space before "Sweet" put its start at 3.
    int length = 0;
    for (const char32_t c : scalars)
        length += c > 0xFFFF ? 2 : 1;
    return length;
}

} // namespace

QList<int> DeskWorkoutCard::marks(const std::string& text, const std::vector<std::string>& words)
{
    QList<int> out;
    if (words.empty())
        return out;
    const std::u32string scalars = DeskText::scalars(text);
    const std::u32string_view all(scalars);
    for (const auto& [from, to] : DeskText::matches(words, text)) {
        // Dropping empty and overlong ranges also keeps substr from throwing, since from is then
        // within the text.
        if (from >= to || to > scalars.size())
            continue;
        out << utf16Length(all.substr(0, from)) << utf16Length(all.substr(0, to));
    }
    return out;
}

DeskWorkoutCard DeskWorkoutCard::of(const CatalogWorkout& item, const Context& context)
{
    // Stands in for a missing query so the reads below need no null check; it must outlive the
    // reference bound to it.
    const DeskLibraryQuery none;
    const DeskLibraryQuery& query = context.query ? *context.query : none;
    // A match already carries its category; a card without one works it out.
    const DeskCategory category = context.match ? context.match->entry->category : DeskCategories::of(item);
    const bool labelsEffort = query.category && *query.category == category;
    DeskWorkoutCard card;
    card.id = text(item.id);
    card.name = text(item.workout.name);
    card.categoryTitle = text(DeskWorkoutCardRules::categoryTitle(item, labelsEffort));
    card.category = text(std::string(DeskCategories::rawValue(category)));
    card.plannedLabel = context.planned ? text(localizedText("Today")) : QString();
    card.liked = context.liked;
    card.effort = static_cast<int>(DeskEffort::level(item));
    card.effortLabel = text(difficultyLabel(DeskEffort::level(item)));
    card.duration = text(durationLabel(item.metrics.duration));
    card.tss = text(localizedText("%lld TSS", shownWhole(item.metrics.tss)));
    card.ridden = context.ridden;
    card.riddenTooltip = text(DeskWorkoutCardRules::riddenTooltip(context.ridden));
    card.starts = item.startsLast24h >= 1 ? text(deskCount(item.startsLast24h)) : QString();
    card.startsTooltip =
        text(localizedText("%lld riders started this in the last 24 hours", static_cast<long long>(item.startsLast24h)));
    card.showsDescription = context.match && context.match->inDescription;
    // Every card marks the words searched for, the Today row's too.
    const std::vector<std::string> words = DeskSearchText(query.text).words;
    card.nameMarks = marks(item.workout.name, words);
    // The snippet's marks are counted in the snippet itself, not in the full description, so both
    // must come from the same string.
    if (card.showsDescription) {
        if (const auto s = DeskText::snippet(item.workout.description.value_or(""), words)) {
            card.snippet = text(*s);
            card.snippetMarks = marks(*s, words);
        }
    }
    // Both must be set: a card outside the grid has no index and is never keyed.
    card.keyed = context.index && context.selected && *context.index == *context.selected;
    card.index = context.index.value_or(-1);
    card.canStart = context.canStart;
    card.canEdit = item.id.starts_with("user:");
    card.canDelete = item.id.starts_with("user:");
    // The save item: only for shared workouts once the likes are loaded; disabled while pending.
    card.saveTitle = context.offersSave
                         ? text(context.liked ? localizedText("Remove from saved") : localizedText("Save"))
                         : QString();
    card.saveEnabled = context.offersSave && !context.savePending;
    return card;
}

} // namespace tarvik
