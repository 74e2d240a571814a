#pragma once

#include "events/DeskEvent.h"
#include "events/DeskEventRule.h"
#include "foundation/Date.h"

#include <string>
#include <vector>

namespace tarvik {

// The texts of an event's sheet that follow from the event alone: who goes (the rider first as
// "You", each with their power or why not), how many more, the line when nobody shows, the
// cancel question and who it reaches, the distance label and the rule chips' icons.
struct DeskEventSheetTexts {
    struct Rider {
        std::string name;
        std::string initials;
        std::string power; // "3.4 W/kg", or a dash
        std::string powerHelp;
        std::string flag;
        std::string country;
        bool operator==(const Rider&) const = default;
    };

    std::vector<Rider> riders;
    int total = 0;      // the larger of the listed riders and the going count
    std::string more;   // "+ 4 more", empty when all are listed
    std::string nobody; // the line under an empty or partial roster

    bool operator==(const DeskEventSheetTexts&) const = default;

    static DeskEventSheetTexts of(const DeskEvent& event);
    // "Cancel <title> on <date>?"
    static std::string cancelTitle(const DeskEvent& event, Date now);
    // Who the cancellation reaches, and that a series goes on.
    static std::string cancelMessage(const DeskEvent& event);
    // "Lap" for an event of laps, else "Distance".
    static std::string distanceLabel(const DeskEvent& event);
    // The kit's icon of a rule chip.
    static std::string icon(const DeskEventRule& rule);
};

} // namespace tarvik
