#pragma once

#include "events/DeskEvent.h"
#include "foundation/Date.h"

#include <string>

namespace tarvik {

// What the one sign-up button of an event shows and does at a moment: sign up, full, join the
// pen or the ride under way, back to that ride, or leave.
struct DeskSignUpRow {
    // What a press does: nothing, sign up, leave, or join (the pen, the ride, back to it).
    enum class Press { none,
                       signUp,
                       leave,
                       join };

    std::string title;
    std::string icon;           // the kit's icon name; empty for none
    std::string kind = "glass"; // the kit's button kind: "glass", "primary" or "hot"
    bool enabled = true;
    std::string help; // the tip; empty for none
    Press press = Press::none;
    std::string tap; // the analytics name of the press; only "Sign up" has one

    bool operator==(const DeskSignUpRow&) const = default;

    // The row at `now`: riding the event, another ride under way (busy), and whether "Sign up"
    // is the prominent kind.
    static DeskSignUpRow of(const DeskEvent& event, Date now, bool riding, bool busy, bool prominent);
    // "signUp", "leave", "join", or empty for none.
    static std::string toString(Press press);
};

} // namespace tarvik
