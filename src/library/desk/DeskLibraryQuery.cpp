/*
 * Runs the library query: it parses the search text, filters and scores the entries, sorts the
 * result, and words the filters and the empty page. The text is parsed anew in each method that
 * needs it, so text and filter fields are the only state and the methods return new values.
 * matches does the central work; the counts call it with one facet left out, and emptyFixes calls
 * it on copies with one constraint removed. constraints decides which filters are active, and
 * removing is its counterpart.
 */
#include "library/desk/DeskLibraryQuery.h"

#include "foundation/StringTable.h"
#include "library/DeskSearchText.h"
#include "library/DeskText.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskEffort.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <unordered_map>

namespace tarvik {

namespace {

// The separator depends on text already being there, so an empty list gives an empty string and
// leading empty words add no separator.
std::string joined(const std::vector<std::string>& words, std::string_view separator = " ")
{
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty())
            text += separator;
        text += word;
    }
    return text;
}

// The scalar that ends just before byte `at` of UTF-8 `text`.
char32_t scalarBefore(std::string_view text, std::size_t at)
{
    std::size_t start = at;
    // Needs `at` above 0. Bytes of the form 10xxxxxx continue a UTF-8 character, so the loop steps
    // back to its first byte: twice for a two-byte "é".
    do {
        --start;
    } while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
    const std::u32string scalars = DeskText::scalars(text.substr(start, at - start));
    // Bytes that decode to nothing count as a space, and so as a word boundary.
    return scalars.empty() ? U' ' : scalars.front();
}

// Where `word` first starts a word of `field`, or npos; occurrences inside a word are passed over.
std::size_t wordStart(std::string_view field, std::string_view word)
{
    std::size_t from = 0;
    while (from <= field.size()) {
        const std::size_t at = field.find(word, from);
        if (at == std::string_view::npos)
            return at;
        // For "ramp" in "tramp ramp", the hit at 1 follows a letter and is passed over, and the
        // hit at 6 follows a space and is returned.
        if (at == 0 || !DeskText::isLetterOrNumber(scalarBefore(field, at)))
            return at;
        // One byte on may be inside a character, but a valid UTF-8 word cannot match there, as it
        // starts with a lead byte.
        from = at + 1;
    }
    return std::string_view::npos;
}

// Lower case in the rider's language, accents kept (a title, not a search key).
std::string lowerCased(std::string_view text)
{
    // Lower case depends on the language, as with the Turkish dotless i, and can change the byte
    // length, so ICU does it and not a loop over bytes.
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getDefault());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

double minutesOf(const CatalogWorkout& item)
{
    // The fraction is kept, so a workout of 1801 seconds is just over 30 minutes and falls outside
    // a range ending at 30.
    return item.metrics.duration / 60.0;
}

} // namespace

// The sort survives because it orders the results and does not narrow them.
DeskLibraryQuery DeskLibraryQuery::cleared() const
{
    DeskLibraryQuery query;
    query.sort = sort;
    return query;
}

// Lists the parts read from the text first, then the filter controls. emptyFixes breaks ties by
// this order. Each kind occurs at most once, which lets removing work from the kind alone.
std::vector<DeskLibraryConstraint> DeskLibraryQuery::constraints() const
{
    const DeskSearchText parsed(text);
    std::vector<DeskLibraryConstraint> list;
    if (!parsed.typedWords.empty())
        list.push_back(DeskLibraryConstraint::ofWords(joined(parsed.typedWords)));
    if (parsed.minutes)
        list.push_back(DeskLibraryConstraint::ofTypedLength(DeskLength::window(*parsed.minutes)));
    if (parsed.effort)
        list.push_back(DeskLibraryConstraint::ofTypedEffort(*parsed.effort));
    if (category)
        list.push_back(DeskLibraryConstraint::ofCategory(*category));
    if (savedOnly)
        list.push_back(DeskLibraryConstraint::ofSaved());
    if (mineOnly)
        list.push_back(DeskLibraryConstraint::ofMine());
    if (length != DeskLength::any)
        list.push_back(DeskLibraryConstraint::ofLength(length));
    if (!efforts.empty())
        list.push_back(DeskLibraryConstraint::ofEfforts(efforts));
    return list;
}

// Reads only the kind, not the payload, and works on a copy. For the three typed kinds the parser
// supplies the text without that part, so the other typed parts stay in force.
DeskLibraryQuery DeskLibraryQuery::removing(const DeskLibraryConstraint& constraint) const
{
    DeskLibraryQuery query = *this;
    using Kind = DeskLibraryConstraint::Kind;
    switch (constraint.kind) {
    case Kind::words: query.text = DeskSearchText(text).filterText; break;
    case Kind::typedLength: query.text = DeskSearchText(text).withoutLength; break;
    case Kind::typedEffort: query.text = DeskSearchText(text).withoutEffort; break;
    case Kind::category: query.category.reset(); break;
    case Kind::saved: query.savedOnly = false; break;
    case Kind::mine: query.mineOnly = false; break;
    case Kind::length: query.length = DeskLength::any; break;
    case Kind::efforts: query.efforts.clear(); break;
    }
    return query;
}

// Moves a typed length or effort into the filter fields, replacing what was set there, and leaves
// the remaining words as the text. A typed 45 minutes becomes the length 35...50. With neither
// typed, the query is returned as it is, spacing included.
DeskLibraryQuery DeskLibraryQuery::pinned() const
{
    const DeskSearchText parsed(text);
    if (!parsed.minutes && !parsed.effort)
        return *this;
    DeskLibraryQuery query = *this;
    query.text = joined(parsed.typedWords);
    if (parsed.minutes)
        query.length = DeskLength::window(*parsed.minutes);
    if (parsed.effort)
        query.efforts = parsed.efforts();
    return query;
}

// Tests each entry against the filters, then scores it by the search words, and finally sorts what
// is left. `ignoring` switches off one filter control, but a length or effort typed in the text
// still applies.
std::vector<DeskLibraryMatch> DeskLibraryQuery::matches(const DeskLibraryEntries& entries, const SavedTest& isSaved,
                                                        std::optional<Facet> ignoring) const
{
    const DeskSearchText parsed(text);
    const bool lengthTyped = parsed.minutes.has_value();
    const DeskLengthRange typedWindow = lengthTyped ? DeskLength::window(*parsed.minutes) : DeskLength::any;
    const std::set<WorkoutDifficulty> typedEfforts = parsed.efforts();
    // An empty `ignoring` is unequal to every facet, so all of them apply by default.
    auto applies = [&](Facet facet) { return ignoring != facet; };

    std::vector<DeskLibraryMatch> kept;
    for (const auto& entry : entries) {
        const CatalogWorkout& item = entry->item;
        if (applies(Facet::category) && category && entry->category != *category)
            continue;
        // Without a saved test nothing counts as saved, so a saved-only query then finds nothing.
        if (applies(Facet::saved) && savedOnly && !(isSaved && isSaved(item)))
            continue;
        if (applies(Facet::mine) && mineOnly && !isOwnWorkoutID(item.id))
            continue;
        const double minutes = minutesOf(item);
        if (applies(Facet::length) && !length.holds(minutes))
            continue;
        // A typed window does not replace the chosen length: a workout must lie in both.
        if (lengthTyped && !typedWindow.holds(minutes))
            continue;
        // The level is worked out only when a chosen or typed effort needs it.
        const bool needsLevel = (applies(Facet::effort) && !efforts.empty()) || !typedEfforts.empty();
        if (needsLevel) {
            const WorkoutDifficulty level = DeskEffort::level(item);
            if (applies(Facet::effort) && !efforts.empty() && !efforts.contains(level))
                continue;
            if (!typedEfforts.empty() && !typedEfforts.contains(level))
                continue;
        }
        DeskLibraryMatch match {entry, 0, false};
        bool found = true;
        // Every word must be found somewhere, and each adds points for the best place only. With
        // the name "ramp test", the words "ramp" and "test" add 4 and 3, giving 7. One missing
        // word drops the entry whatever the others scored.
        for (const std::string& word : parsed.words) {
            const std::size_t inName = wordStart(entry->name, word);
            if (inName == 0) {
                match.score += 4;
            } else if (inName != std::string::npos) {
                match.score += 3;
            } else if (wordStart(entry->extra, word) != std::string::npos) {
                match.score += 2;
            } else if (wordStart(entry->description, word) != std::string::npos) {
                match.score += 1;
                match.inDescription = true;
            } else {
                found = false;
                break;
            }
        }
        if (found)
            kept.push_back(std::move(match));
    }

    DeskSortKey key = sort.value_or(DeskSortKey::bestMatch);
    // Best match means nothing without words, as all scores are 0, so the recommended order takes
    // over. effectiveSort follows the same rule and has to change along with this one.
    if (key == DeskSortKey::bestMatch)
        key = parsed.words.empty() ? DeskSortKey::recommended : DeskSortKey::bestMatch;

    // The best score of each id, and the first match that carries it.
    std::unordered_map<std::string, std::size_t> firstByID;
    std::unordered_map<std::string, int> bestByID;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::string& id = kept[i].item().id;
        firstByID.try_emplace(id, i);
        // A repeated id keeps its highest score. With scores 2 and 5, both occurrences are sorted
        // with 5.
        auto [at, inserted] = bestByID.try_emplace(id, kept[i].score);
        if (!inserted)
            at->second = std::max(at->second, kept[i].score);
    }
    std::vector<const CatalogWorkout*> items;
    std::vector<int> scores;
    items.reserve(kept.size());
    scores.reserve(kept.size());
    for (const DeskLibraryMatch& match : kept) {
        // These point into entries that `kept` holds through shared pointers, so they stay valid
        // while sorting. items and scores must stay parallel, index for index.
        items.push_back(&match.item());
        scores.push_back(bestByID[match.item().id]);
    }
    std::vector<DeskLibraryMatch> ordered;
    ordered.reserve(kept.size());
    // Goes from the sorted index to its id and from there to the first match with that id. That
    // match keeps its own score, even if a later one supplied the score used for sorting.
    for (std::size_t i : DeskSortKeys::order(key, items, scores))
        ordered.push_back(kept[firstByID[items[i]->id]]);
    return ordered;
}

// Tries the query once without each active constraint and offers those that then give results.
// This runs a full search per constraint.
std::vector<DeskLibraryQuery::Fix> DeskLibraryQuery::emptyFixes(const DeskLibraryEntries& entries,
                                                                const SavedTest& isSaved, int limit) const
{
    std::vector<Fix> fixes;
    for (const DeskLibraryConstraint& constraint : constraints()) {
        const int count = static_cast<int>(removing(constraint).matches(entries, isSaved).size());
        if (count > 0)
            fixes.push_back({constraint, count});
    }
    // The stable sort keeps equal counts in constraint order: counts of 2, 5 and 2 with a limit of
    // 2 leave the 5 and then the first 2.
    std::stable_sort(fixes.begin(), fixes.end(), [](const Fix& a, const Fix& b) { return a.count > b.count; });
    // Must come before the conversion below, where a negative limit would become a huge unsigned
    // number and cut nothing.
    if (limit < 0)
        limit = 0;
    if (fixes.size() > static_cast<std::size_t>(limit))
        fixes.resize(static_cast<std::size_t>(limit));
    return fixes;
}

// Puts the active filters into one sentence, such as "No easy/hard saved workouts of 30–45 min".
// The pieces are added in reading order, so moving a block changes the wording.
std::string DeskLibraryQuery::emptyTitle() const
{
    const DeskSearchText parsed(text);
    std::vector<std::string> pieces;
    // Chosen and typed efforts go into one set, so a level given both ways is named once.
    std::set<WorkoutDifficulty> allEfforts = efforts;
    for (WorkoutDifficulty level : parsed.efforts())
        allEfforts.insert(level);
    if (!allEfforts.empty()) {
        std::vector<std::string> labels;
        for (WorkoutDifficulty level : DeskEffort::ordered(allEfforts))
            labels.push_back(lowerCased(difficultyLabel(level)));
        pieces.push_back(joined(labels, "/"));
    }
    if (savedOnly)
        pieces.push_back(localizedTextWithComment("saved", "Empty library: No saved … workouts"));
    if (mineOnly)
        pieces.push_back(localizedTextWithComment("of your", "Empty library: No … of your … workouts"));
    if (category)
        pieces.push_back(DeskCategories::title(*category));

    std::string title = !category && pieces.empty() ? localizedText("No workouts")
                                                    : localizedText("No %@ workouts", joined(pieces));
    std::optional<DeskLengthRange> range;
    // Only one length fits the sentence, and a chosen one goes before a typed one, although
    // matches applies both.
    if (length != DeskLength::any)
        range = length;
    else if (parsed.minutes)
        range = DeskLength::window(*parsed.minutes);
    if (range)
        title += " " + localizedTextWithComment("of %@", "Empty library: … workouts of 30–45 min", DeskLength::title(*range));
    if (!parsed.typedWords.empty())
        title += " " + localizedText("matching \u201C%@\u201D", joined(parsed.typedWords));
    return title;
}

DeskLibraryQuery::EmptyText DeskLibraryQuery::emptyText() const
{
    const std::vector<DeskLibraryConstraint> list = constraints();
    // Applies only when saved is the sole constraint. With a second one, saved workouts may exist
    // and merely be filtered out, so the general text is used.
    if (list.size() == 1 && list.front().kind == DeskLibraryConstraint::Kind::saved)
        return {localizedText("Nothing saved yet"), localizedText("Save workouts with \u2665 or right-click \u2192 Save."),
                false};
    return {emptyTitle(), localizedText("Try loosening one filter:"), true};
}

// Each count leaves out its own facet and keeps the other filters, so it does not drop just
// because another tab is chosen. The saved count, for example, still respects the chosen category.
DeskLibraryQuery::TabCounts DeskLibraryQuery::tabCounts(const DeskLibraryEntries& entries, const SavedTest& isSaved) const
{
    TabCounts counts;
    const auto all = matches(entries, isSaved, Facet::category);
    counts.all = static_cast<int>(all.size());
    for (const DeskLibraryMatch& match : all)
        ++counts.categories[match.entry->category];
    for (const DeskLibraryMatch& match : matches(entries, isSaved, Facet::saved)) {
        // The search above no longer filters by saved, so the test is made here for each match.
        if (isSaved && isSaved(match.item()))
            ++counts.saved;
    }
    for (const DeskLibraryMatch& match : matches(entries, isSaved, Facet::mine)) {
        if (isOwnWorkoutID(match.item().id))
            ++counts.mine;
    }
    return counts;
}

std::map<DeskLengthRange, int> DeskLibraryQuery::lengthCounts(const DeskLibraryEntries& entries,
                                                              const SavedTest& isSaved) const
{
    std::map<DeskLengthRange, int> counts;
    // Presets start at 0 so that those without a match are still in the map.
    for (const DeskLengthRange& preset : DeskLength::presets())
        counts[preset] = 0;
    // A workout on a shared bound counts in both presets, so the counts may add up to more.
    for (const DeskLibraryMatch& match : matches(entries, isSaved, Facet::length)) {
        const double minutes = minutesOf(match.item());
        // The last preset has an open end, so a 200-minute workout counts under 90...180.
        for (const DeskLengthRange& preset : DeskLength::presets())
            if (preset.holds(minutes))
                ++counts[preset];
    }
    return counts;
}

// Unlike lengthCounts, a level without matches gets no entry here, so a caller has to treat a
// missing key as 0.
std::map<WorkoutDifficulty, int> DeskLibraryQuery::effortCounts(const DeskLibraryEntries& entries,
                                                                const SavedTest& isSaved) const
{
    std::map<WorkoutDifficulty, int> counts;
    for (const DeskLibraryMatch& match : matches(entries, isSaved, Facet::effort))
        ++counts[DeskEffort::level(match.item())];
    return counts;
}

std::string DeskLibraryQuery::effortPillValue() const
{
    const std::vector<WorkoutDifficulty> list = DeskEffort::ordered(efforts);
    if (list.empty())
        return localizedTextWithComment("Any", "Library filter: no limit");
    if (list.size() == 1)
        return difficultyLabel(list.front());
    // Names the easiest chosen level and counts the others: easy and hard give "Easy +1".
    return difficultyLabel(list.front()) + " +" + std::to_string(list.size() - 1);
}

DeskSortKey DeskLibraryQuery::effectiveSort() const
{
    // An explicit best match is handled like no choice at all, since both depend on whether there
    // are words.
    if (sort && *sort != DeskSortKey::bestMatch)
        return *sort;
    return DeskSearchText(text).words.empty() ? DeskSortKey::recommended : DeskSortKey::bestMatch;
}

// True while nothing narrows or reorders the library. An explicit recommended sort still counts as
// browsing, but another explicit order, best match aside, needs the flat list.
bool DeskLibraryQuery::browses() const
{
    if (!constraints().empty())
        return false;
    if (sort == DeskSortKey::recommended)
        return true;
    if (sort && *sort != DeskSortKey::bestMatch)
        return false;
    // Checked apart from constraints, which looks at typedWords and not at the words used for
    // matching.
    return DeskSearchText(text).words.empty();
}

} // namespace tarvik
