/*
 * Turns a debrief into one run of words and a card per claim. For each claim the constructor works
 * out the seconds its evidence covers and uses that same value for the linked words and the card,
 * so hovering either refers to the same stretch. The evidence is a variant, and the type it holds
 * selects the ranges, the spark and the texts.
 */
#include "ride/page/RideDebriefContent.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideFormat.h"
#include "ride/page/DeskRideContext.h"

namespace tarvik {

namespace {

std::vector<std::string> pieces(const std::string& text)
{
    // Runs of spaces and spaces at the ends are skipped, so no piece is ever empty; claimWords
    // relies on this when it reads a piece's first character.
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t next = text.find(' ', i);
        const std::size_t end = next == std::string::npos ? text.size() : next;
        if (end > i)
            out.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

bool punctuation(char c)
{
    return c == '.' || c == ',' || c == ';' || c == ':';
}

} // namespace

int RideDebriefContent::fadeStart(const RideStep& step)
{
    // Multiplying before dividing keeps the precision: a 301 s step gives 903 / 4 = 225, so one
    // starting at 300 fades from 525.
    return step.start + (3 * (step.end - step.start)) / 4;
}

RideDebriefContent::Ranges RideDebriefContent::ranges(const RideDebrief::Claim& claim, const RideAnalysis& analysis)
{
    if (const auto* fade = std::get_if<RideDebrief::Fade>(&claim.evidence))
        return std::vector<RideSecondRange> {{fadeStart(fade->step), fade->step.end}};
    // Repeats without any intervals in the analysis give an empty list, which is distinct from the
    // nullopt of a drift.
    if (std::holds_alternative<RideRepeats>(claim.evidence)) {
        std::vector<RideSecondRange> out;
        for (const auto& step : analysis.intervals())
            out.push_back({step.start, step.end});
        return out;
    }
    return std::nullopt;
}

std::vector<RideDebriefContent::Word> RideDebriefContent::claimWords(const RideDebrief::Claim& claim, const Ranges& ranges)
{
    std::vector<Word> out;
    for (auto& text : pieces(claim.lead))
        out.push_back({std::move(text)});
    const std::size_t leadCount = out.size();
    for (auto& text : pieces(claim.linked))
        out.push_back({std::move(text), true, ranges});
    // Compared with the lead's count so that a claim with no linked words does not put its number
    // on a plain word.
    if (out.size() > leadCount)
        out.back().mark = std::to_string(claim.id);
    auto trail = pieces(claim.trail);
    std::size_t first = 0;
    // The whole first piece becomes the suffix, so ".Then" stays together. Only words of this
    // claim are candidates, since out starts empty for each one.
    if (!trail.empty() && !out.empty() && punctuation(trail.front().front())) {
        out.back().suffix = trail.front();
        first = 1;
    }
    for (std::size_t i = first; i < trail.size(); ++i)
        out.push_back({std::move(trail[i])});
    return out;
}

RideDebriefContent::RideDebriefContent(const RideDebrief& debrief, const RideAnalysis& analysis) : basis(debrief.basis)
{
    for (const auto& claim : debrief.claims) {
        const Ranges lit = ranges(claim, analysis);
        for (auto& w : claimWords(claim, lit))
            words.push_back(std::move(w));
        Card card {claim.id, {}, {}, Spark::none, lit};
        if (const auto* repeats = std::get_if<RideRepeats>(&claim.evidence)) {
            card.spark = Spark::trend;
            // Without repeats the card keeps its trend spark but has empty texts, as front() and
            // back() need an element.
            if (!repeats->repeats.empty()) {
                card.figure = std::to_string(repeats->repeats.front().heartRateBPM) + " \u2192 " + std::to_string(repeats->repeats.back().heartRateBPM) + " bpm";
                card.caption = localizedText("Same %1$lld W reps, %2$@ to today", static_cast<long long>(repeats->targetWatts),
                                             DeskRideFormat::day(repeats->repeats.front().date));
            }
        } else if (const auto* fade = std::get_if<RideDebrief::Fade>(&claim.evidence)) {
            card.spark = Spark::fade;
            card.figure = fade->cadence ? localizedText("%1$lld W at %2$lld rpm", static_cast<long long>(fade->watts),
                                                        static_cast<long long>(*fade->cadence))
                                        : std::to_string(fade->watts) + " W";
            // Uses the same fadeStart as the ranges, so the times in the caption match the seconds
            // lit.
            card.caption = localizedText("%1$@, %2$@ to %3$@", fade->step.title(), rideClockTime(fadeStart(fade->step)),
                                         rideClockTime(fade->step.end));
        } else if (const auto* drift = std::get_if<double>(&claim.evidence)) {
            card.figure = "Pw:HR " + RideStat::decimal(*drift, 1) + "%";
            card.caption = StringTable::lookup("First half of the ride to the second");
        }
        cards.push_back(std::move(card));
    }
}

} // namespace tarvik
