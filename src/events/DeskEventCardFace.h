#pragma once

#include "events/DeskEvent.h"
#include "foundation/Date.h"

#include <string>

namespace tarvik {

// What an event's card on the events page says at a moment: the eyebrow (when, and how long),
// the live chip (under way, the pen open, else the going count) and the audience chip.
struct DeskEventCardFace {
    // The live chip's look: the going count, the open pen, or live.
    enum class Live { going,
                      pen,
                      live };

    std::string eyebrow;
    std::string live; // empty for none
    Live liveTone = Live::going;
    std::string audience; // empty for everyone

    bool operator==(const DeskEventCardFace&) const = default;

    // `when` leads the eyebrow in place of the start's badge when given (a series' repeat).
    static DeskEventCardFace of(const DeskEvent& event, Date now, const std::string& when = {});
    // "Friends", "Club", "Link only", or empty for everyone.
    static std::string audienceChip(DeskEvent::Audience audience);
    // "going", "pen" or "live".
    static std::string toString(Live live);
};

} // namespace tarvik
