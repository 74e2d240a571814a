#pragma once

#include "ride/analysis/RideAnalysis.h"
#include "ride/analysis/RideDebrief.h"
#include "ride/analysis/RideSeries.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the debrief widget shows for a ride's debrief: the paragraph as words, the phrases that
// evidence backs linked to the seconds they speak of, and one evidence card per claim.
struct RideDebriefContent {
    using Ranges = std::optional<std::vector<RideSecondRange>>;

    struct Word {
        std::string text;
        bool linked = false;
        Ranges hover;                      // linked words only
        std::optional<std::string> mark;   // the claim number, after the last linked word
        std::optional<std::string> suffix; // punctuation set right after the word
        bool operator==(const Word&) const = default;
    };

    enum class Spark { none,
                       trend,
                       fade };

    struct Card {
        int id = 0;
        std::string figure;
        std::string caption;
        Spark spark = Spark::none;
        Ranges ranges;
        bool operator==(const Card&) const = default;
    };

    std::vector<Word> words; // all claims, in claim order
    std::vector<Card> cards;
    std::optional<std::string> basis;

    RideDebriefContent(const RideDebrief& debrief, const RideAnalysis& analysis);

    // The seconds a claim speaks of: the last quarter of a faded step, every work step for a
    // trend, none for a drift.
    static Ranges ranges(const RideDebrief::Claim& claim, const RideAnalysis& analysis);
    static std::vector<Word> claimWords(const RideDebrief::Claim& claim, const Ranges& ranges);
    // Where the last quarter of a step begins, in whole seconds.
    static int fadeStart(const RideStep& step);
};

} // namespace tarvik
