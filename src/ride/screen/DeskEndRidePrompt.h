#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// One choice of the end-ride dialog.
struct DeskEndRideAction {
    enum class Role { save, keepRiding, askDiscard, back, discard };

    Role role = Role::save;
    std::string title;
    bool isDefault = false; // answers Return
    bool isCancel = false;  // answers Escape

    bool operator==(const DeskEndRideAction&) const = default;
};

// What the end-ride dialog asks: ending a ride with data, the confirmation of throwing it away
// (carrying the same payload, so going back restores the same `end`), or ending an empty ride.
struct DeskEndRidePrompt {
    enum class Kind { end, discard, empty };

    Kind kind = Kind::empty;
    double ridden = 0; // seconds, a snapshot taken when the prompt was raised
    bool isSimulation = false;

    static DeskEndRidePrompt end(double ridden, bool isSimulation) { return {Kind::end, ridden, isSimulation}; }
    static DeskEndRidePrompt discard(double ridden, bool isSimulation) { return {Kind::discard, ridden, isSimulation}; }
    static DeskEndRidePrompt empty() { return {}; }

    // `empty` carries no values, so any two empties are equal.
    bool operator==(const DeskEndRidePrompt& other) const;

    std::string title() const;
    std::string message() const;
    // In display order; exactly one default and one cancel action.
    std::vector<DeskEndRideAction> actions() const;

    // The prompt after choosing `role` here: none closes the dialog; `askDiscard` on `end` gives
    // its confirmation and `back` on that confirmation the same `end` again.
    std::optional<DeskEndRidePrompt> after(DeskEndRideAction::Role role) const;
};

const char* toString(DeskEndRideAction::Role role);
bool parse(std::string_view text, DeskEndRideAction::Role* role);
const char* toString(DeskEndRidePrompt::Kind kind);
bool parse(std::string_view text, DeskEndRidePrompt::Kind* kind);

} // namespace tarvik
