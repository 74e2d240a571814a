/*
 * Picks the button in a fixed order of early returns: not signed up gives sign up or full, riding
 * gives the way back, an open pen or joinable ride gives join, and what is left gives leave. The
 * row starts from its defaults, so a branch sets only what differs.
 */
#include "events/DeskSignUpRow.h"

#include "events/DeskJoin.h"
#include "foundation/StringTable.h"

namespace tarvik {

std::string DeskSignUpRow::toString(Press press)
{
    switch (press) {
    case Press::signUp: return "signUp";
    case Press::leave: return "leave";
    case Press::join: return "join";
    case Press::none: break;
    }
    return {};
}

DeskSignUpRow DeskSignUpRow::of(const DeskEvent& event, Date now, bool riding, bool busy, bool prominent)
{
    DeskSignUpRow row;
    if (!event.isGoing) {
        // An event without a count is read as nobody going; with 0 spots that makes 0 < 0 false,
        // so the row is Full rather than Sign up.
        const int taken = event.going.value_or(0);
        if (!event.spots || taken < *event.spots) {
            row.title = StringTable::lookup("Sign up");
            row.kind = prominent ? "primary" : "glass";
            row.press = Press::signUp;
            row.tap = "event.sign_up";
            return row;
        }
        row.title = StringTable::lookup("Full");
        row.enabled = false;
        row.help = localizedText("All %lld spots are taken.", static_cast<long long>(*event.spots));
        return row;
    }
    const auto joinRow = [&row](std::string title, bool blocked) {
        row.title = std::move(title);
        row.icon = "play";
        row.kind = "primary";
        row.enabled = !blocked;
        row.help = blocked ? StringTable::lookup("End the ride you're on to join.") : std::string();
        row.press = Press::join;
    };
    // Tested before the join state, so riding the event wins at any time and `busy` can't disable
    // the way back.
    if (riding) {
        joinRow(StringTable::lookup("Back to the ride"), false);
        return row;
    }
    const DeskJoin join = DeskJoin::state(event, now);
    if (join.value == DeskJoin::State::penOpen || join.value == DeskJoin::State::rideIn) {
        joinRow(DeskJoin::title(join), busy);
        return row;
    }
    row.title = StringTable::lookup("Going");
    row.icon = "check";
    row.kind = "hot";
    row.help = StringTable::lookup("Signed up. Click to cancel.");
    row.press = Press::leave;
    return row;
}

} // namespace tarvik
