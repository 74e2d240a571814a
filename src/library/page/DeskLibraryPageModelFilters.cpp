// The library page's filters: the length, effort and sort menus, the saved and mine switches, the
// chips and fixes they make, and what the page says when nothing matches.

#include "library/page/DeskLibraryPageModel.h"

#include "library/page/DeskLibraryPageValues.h"

#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "library/DeskSearchText.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskLibraryToolbar.h"
#include "library/desk/DeskSearchHint.h"
#include "library/desk/DeskToday.h"
#include "library/desk/DeskWorkoutDelete.h"
#include "library/desk/DeskWorkoutImport.h"
#include "ride/analysis/RideFormat.h"
#include "training/QuickRide.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

// The effort word of the menus and the stored form: "easy", "moderate", "hard", "veryHard".
std::optional<WorkoutDifficulty> levelNamed(const QString& name)
{
    // An unknown word gives none, and toggleEffort then leaves the query as it is.
    return parseWorkoutDifficulty(name.toStdString());
}

} // namespace

// One string holds the open menu, so opening a menu replaces the one open before it, and an empty
// string means none is open. The equality test keeps menuChanged to real changes.
void DeskLibraryPageModel::setMenu(const QString& value)
{
    if (value == openMenu)
        return;
    openMenu = value;
    emit menuChanged();
}

void DeskLibraryPageModel::closeMenu(const QString& which)
{
    if (openMenu == which)
        setMenu(QString());
}

// The state is a QPointer and reads as null once its object is gone, so the getters here each need
// an answer without it. This one gives "Any", while effortValue and sortValue give an empty text.
QString DeskLibraryPageModel::lengthValue() const
{
    if (!state || state->query().length.isAny())
        return pageText(localizedTextWithComment("Any", "Library filter: no limit"));
    return pageText(DeskLength::title(state->query().length));
}

bool DeskLibraryPageModel::lengthSet() const
{
    return state && !state->query().length.isAny();
}

double DeskLibraryPageModel::lengthLower() const
{
    return state ? state->query().length.lower : 0.0;
}

double DeskLibraryPageModel::lengthUpper() const
{
    return state ? state->query().length.upper : 180.0;
}

bool DeskLibraryPageModel::lengthCustom() const
{
    if (!state || state->query().length.isAny())
        return false;
    // The comparison is by exact range: a length typed by hand that equals a preset does not count
    // as custom, and lengthRows ticks that preset's row.
    const auto& presets = DeskLength::presets();
    return std::find(presets.begin(), presets.end(), state->query().length) == presets.end();
}

QList<DeskLengthMenuRow> DeskLibraryPageModel::lengthRows() const
{
    QList<DeskLengthMenuRow> list;
    if (!state)
        return list;
    const DeskLibraryQuery& query = state->query();
    const auto counts = query.lengthCounts(allEntries, savedTest());
    // The unlimited range goes first, ahead of the presets, so the menu opens with the row that
    // lifts the limit.
    std::vector<DeskLengthRange> ranges {DeskLength::any};
    for (const auto& preset : DeskLength::presets())
        ranges.push_back(preset);
    for (const DeskLengthRange& range : ranges) {
        // A range without an entry in the counts shows 0. The lookup comes first because at()
        // throws on a missing key.
        const int count = counts.contains(range) ? counts.at(range) : 0;
        // The unlimited row is marked as not counted and carries 0, so that 0 is no result count.
        // The tick needs an equal range, so a custom length ticks no row.
        list.append({pageText(DeskLength::presetTitle(range)), range.lower, range.upper, query.length == range, !range.isAny(),
                     range.isAny() ? 0 : count});
    }
    return list;
}

QString DeskLibraryPageModel::effortValue() const
{
    return state ? pageText(state->query().effortPillValue()) : QString();
}

bool DeskLibraryPageModel::effortSet() const
{
    return state && !state->query().efforts.empty();
}

QList<DeskEffortMenuRow> DeskLibraryPageModel::effortRows() const
{
    QList<DeskEffortMenuRow> list;
    if (!state)
        return list;
    const auto counts = state->query().effortCounts(allEntries, savedTest());
    for (WorkoutDifficulty level : allWorkoutDifficulties) {
        // The row carries toString(level) beside its label. That text comes back through
        // toggleEffort and is parsed there, so the two forms must stay in step.
        list.append({pageText(std::string(toString(level))), pageText(difficultyLabel(level)), state->query().efforts.contains(level),
                     counts.contains(level) ? counts.at(level) : 0});
    }
    return list;
}

QString DeskLibraryPageModel::sortValue() const
{
    return state ? pageText(DeskSortKeys::title(state->query().effectiveSort())) : QString();
}

QList<DeskSortMenuRow> DeskLibraryPageModel::sortRows() const
{
    QList<DeskSortMenuRow> list;
    if (!state)
        return list;
    // The tick follows effectiveSort(), as sortValue does, so the closed menu and its rows name
    // the same order. chooseSort writes the sort field instead.
    const DeskSortKey selectedKey = state->query().effectiveSort();
    // What counts is the words found in the text, not the text itself: a text that yields no words
    // offers no best match row.
    const bool searching = !DeskSearchText(state->query().text).words.empty();
    for (DeskSortKey key : allDeskSortKeys) {
        if (key == DeskSortKey::bestMatch && !searching)
            continue;
        list.append({pageText(std::string(DeskSortKeys::rawValue(key))), pageText(DeskSortKeys::title(key)), key == selectedKey});
    }
    return list;
}

bool DeskLibraryPageModel::savedOnly() const
{
    return state && state->query().savedOnly;
}

bool DeskLibraryPageModel::mineOnly() const
{
    return state && state->query().mineOnly;
}

QList<DeskLibraryChip> DeskLibraryPageModel::chips() const
{
    QList<DeskLibraryChip> list;
    if (!state)
        return list;
    int i = 0;
    for (const DeskLibraryConstraint& c : state->query().constraints()) {
        const std::string title = c.title();
        // The index is the place in constraints(), which removeChip looks up again in the query of
        // that moment. It holds only until the query changes: with chips 0 and 1, removing 0 makes
        // the other one 0.
        list.append({i++, pageText(c.isTyped() ? localizedText("from search: %@", title) : title),
                     pageText(localizedText("Remove %@", title)), c.isTyped()});
    }
    return list;
}

QList<DeskLibraryFix> DeskLibraryPageModel::fixes() const
{
    QList<DeskLibraryFix> list;
    if (!showsEmpty())
        return list;
    const auto constraints = state->query().constraints();
    for (const auto& fix : state->query().emptyFixes(allEntries, savedTest(), 3)) {
        const auto at = std::find(constraints.begin(), constraints.end(), fix.constraint);
        // The last value is the constraint's place among all constraints, not the fix's place in
        // this list, because applyFix hands it to removeChip. A constraint that was not found
        // would get the list's size, which removeChip ignores.
        list.append({pageText(localizedText("Remove %@", fix.constraint.title())), static_cast<int>(fix.count),
                     static_cast<int>(at - constraints.begin())});
    }
    return list;
}

// Stores the range as given, without ordering or limiting it. The two typed fields do that before
// they call this.
void DeskLibraryPageModel::setLength(double lower, double upper)
{
    if (!state)
        return;
    DeskLibraryQuery query = state->query();
    query.length = {lower, upper};
    setQuery(std::move(query));
}

void DeskLibraryPageModel::chooseLength(double lower, double upper)
{
    setLength(lower, upper);
    closeMenu(QStringLiteral("length"));
}

void DeskLibraryPageModel::setLengthMinimum(const QString& text)
{
    if (!state)
        return;
    DeskLengthRange range = state->query().length;
    // No number, or one below 1, lifts the lower limit and leaves the upper one. From 30 to 60,
    // typing 90 gives 90 to 90, because the upper end is pushed up to keep the range in order;
    // typing 200 gives 180 to 180.
    const auto v = typedWholeNumber(text);
    if (!v || *v < 1) {
        range.lower = 0;
        range.upper = std::max(range.upper, 0.0);
    } else if (*v <= 180) {
        range.lower = *v;
        range.upper = std::max(range.upper, range.lower);
    } else {
        range = {180, 180};
    }
    setLength(range.lower, range.upper);
}

void DeskLibraryPageModel::setLengthMaximum(const QString& text)
{
    if (!state)
        return;
    DeskLengthRange range = state->query().length;
    const auto v = typedWholeNumber(text);
    // No number means the top of the scale, 180, and leaves the lower limit. Otherwise the value
    // is held within 0 to 180 and pulls the lower end down with it: from 30 to 60, typing 20 gives
    // 20 to 20.
    if (!v) {
        range.upper = 180;
    } else {
        range.upper = std::clamp(*v, 0, 180);
        range.lower = std::min(range.lower, range.upper);
    }
    setLength(range.lower, range.upper);
}

void DeskLibraryPageModel::toggleEffort(const QString& level)
{
    const auto parsed = levelNamed(level);
    if (!state || !parsed)
        return;
    DeskLibraryQuery query = state->query();
    // erase returns how many it removed, so 0 means the level was not set and is added now. The
    // menu is not closed here, unlike in clearEfforts, so several levels can be ticked in a row.
    if (!query.efforts.erase(*parsed))
        query.efforts.insert(*parsed);
    setQuery(std::move(query));
}

void DeskLibraryPageModel::clearEfforts()
{
    if (!state)
        return;
    DeskLibraryQuery query = state->query();
    query.efforts.clear();
    setQuery(std::move(query));
    closeMenu(QStringLiteral("effort"));
}

void DeskLibraryPageModel::chooseSort(const QString& key)
{
    const auto parsed = DeskSortKeys::fromRaw(key.toStdString());
    // An unknown key changes nothing and also leaves the menu open.
    if (!state || !parsed)
        return;
    DeskLibraryQuery query = state->query();
    query.sort = *parsed;
    setQuery(std::move(query));
    closeMenu(QStringLiteral("sort"));
}

void DeskLibraryPageModel::toggleSavedOnly()
{
    if (!state)
        return;
    DeskLibraryQuery query = state->query();
    query.savedOnly = !query.savedOnly;
    setQuery(std::move(query));
}

void DeskLibraryPageModel::toggleMineOnly()
{
    if (!state)
        return;
    DeskLibraryQuery query = state->query();
    query.mineOnly = !query.mineOnly;
    setQuery(std::move(query));
}

void DeskLibraryPageModel::removeChip(int index)
{
    if (!state)
        return;
    const auto constraints = state->query().constraints();
    // The index comes from the view and may be older than the query, so one out of range is
    // ignored. The test for negatives must precede the cast, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(constraints.size()))
        return;
    setQuery(state->query().removing(constraints[static_cast<std::size_t>(index)]));
}

void DeskLibraryPageModel::applyFix(int index)
{
    // The index counts constraints, as a chip's does, not the fixes shown.
    removeChip(index);
}

void DeskLibraryPageModel::clearAll()
{
    if (state)
        setQuery(state->query().cleared());
}

bool DeskLibraryPageModel::showsEmpty() const
{
    // An empty match list alone is not enough: while the page loads, has failed or is browsing,
    // there is no search to call empty.
    return currentPhase.kind == DeskLibraryPhase::Kind::searching && current.empty();
}

QString DeskLibraryPageModel::emptyTitle() const
{
    // Built from the query alone, whether or not the result is empty, so showsEmpty() decides if
    // the text applies.
    return state ? pageText(state->query().emptyText().title) : QString();
}

QString DeskLibraryPageModel::emptyDetail() const
{
    return state ? pageText(state->query().emptyText().detail) : QString();
}

bool DeskLibraryPageModel::offersClearAll() const
{
    return state && state->query().emptyText().offersClearAll;
}

QString DeskLibraryPageModel::resultCountText() const
{
    // One match is "1 workout", never "1 workouts".
    if (current.size() == 1)
        return pageText(localizedText("%lld workout", 1LL));
    return pageText(localizedText("%lld workouts", static_cast<long long>(current.size())));
}

QString DeskLibraryPageModel::resultOfText() const
{
    // With nothing narrowing the list the count is already the whole, so there is no "of" part.
    // The total is all entries, before any filter.
    if (!state || state->query().constraints().empty())
        return {};
    return pageText(localizedTextWithComment("of %lld", "Library count: 24 workouts of 139", static_cast<long long>(allEntries.size())));
}

} // namespace tarvik
