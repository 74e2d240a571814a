#pragma once

#include "foundation/Calendar.h"
#include "ride/recording/RideSummary.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// How the rider's long-term load (fitness, 42-day weighted average of training stress) and
// short-term load (fatigue, 7 days) stood on each of the last days up to a ride.
struct RideFitness {
    struct Day {
        Date date; // start of the calendar day
        double fitness = 0;
        double fatigue = 0;
        bool operator==(const Day&) const = default;
    };

    enum class Form { fresh, neutral, productive, overreaching };

    std::vector<Day> days; // oldest first, at most 42, the ride's day last
    double rideTSS = 0;

    // Absent when the ride has no training stress or the history spans fewer than 14 days.
    // `summaries` are the stored rides with the viewed ride's own summary among them.
    static std::optional<RideFitness> make(const std::vector<RideSummary>& summaries, const RideSummary& ride,
                                           const Calendar& calendar);

    // fitness − fatigue: above 5 fresh, −10 to 5 neutral, −30 to below −10 productive, below −30
    // overreaching.
    static Form form(const Day& day);
    // The form of the last day; neutral without days.
    Form form() const;

    bool operator==(const RideFitness&) const = default;
};

// "Fresh", "Neutral", "Productive", "Overreaching", looked up in the string table.
std::string title(RideFitness::Form form);

} // namespace tarvik
