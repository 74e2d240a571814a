#pragma once

#include "training/WorkoutDifficulty.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The library search text read into search words, a typed length ("45 min", "1,5 h") and a typed
// effort ("hard", "very hard"), in English and Slovenian, with the texts that leave one of them
// out. Pure.
struct DeskSearchText {
    std::vector<std::string> words;      // folded and split into letter and digit runs
    std::vector<std::string> typedWords; // the word tokens as typed
    std::optional<int> minutes;
    std::optional<WorkoutDifficulty> effort;
    std::string withoutLength;
    std::string withoutEffort;
    std::string filterText; // only the length and effort tokens

    explicit DeskSearchText(std::string_view text);

    bool operator==(const DeskSearchText&) const = default;

    // Empty without an effort; {hard, veryHard} for hard; else the typed level.
    std::set<WorkoutDifficulty> efforts() const;
};

} // namespace tarvik
