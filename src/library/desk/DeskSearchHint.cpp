/*
 * Turns parsed search text into the styled pieces of the hint line, in the fixed order length,
 * effort, remaining words.
 */
#include "library/desk/DeskSearchHint.h"

#include "foundation/StringTable.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskLength.h"

namespace tarvik {

std::vector<DeskSearchHint::Part> DeskSearchHint::parts(const DeskSearchText& parsed)
{
    std::vector<Part> list {{localizedText("Reading as"), Tone::quiet}};
    if (parsed.minutes) {
        list.push_back({DeskLength::title(DeskLength::window(*parsed.minutes)), Tone::strong});
        // The dot only separates a length from an effort, so it is left out when either is
        // missing.
        if (parsed.effort)
            list.push_back({"\u00B7", Tone::faint});
    }
    if (parsed.effort) {
        // Hard gets its own wording because it stands for harder workouts too; other efforts use
        // their usual label.
        list.push_back({*parsed.effort == WorkoutDifficulty::hard ? localizedText("Hard or harder")
                                                                  : difficultyLabel(*parsed.effort),
                        Tone::strong});
    }
    if (!parsed.typedWords.empty()) {
        // Joined with single spaces: "ramp" and "test" become "ramp test".
        std::string words;
        for (const std::string& word : parsed.typedWords)
            words += (words.empty() ? "" : " ") + word;
        list.push_back({localizedText("matching \u201C%@\u201D", words), Tone::quiet});
    }
    return list;
}

} // namespace tarvik
