/*
 * Decides the wording, the buttons and the next step of the end-ride dialog from the prompt's
 * kind, its ridden seconds and its simulation flag. A chosen action's role goes to after, which
 * gives the next prompt, or none when the dialog closes. Nothing here saves or deletes a ride. Two
 * tables at the end turn roles and kinds into text and back.
 */
#include "ride/screen/DeskEndRidePrompt.h"

#include "foundation/EnumTable.h"
#include "foundation/TextFormat.h"
#include "ride/analysis/RideClockTime.h"

#include <array>

namespace tarvik {

bool DeskEndRidePrompt::operator==(const DeskEndRidePrompt& other) const
{
    if (kind != other.kind)
        return false;
    // The seconds are compared exactly, which holds across a trip to the confirmation and back
    // because after passes them on unchanged.
    return kind == Kind::empty || (ridden == other.ridden && isSimulation == other.isSimulation);
}

std::string DeskEndRidePrompt::title() const
{
    return kind == Kind::discard ? "Discard this ride?" : "End ride?";
}

std::string DeskEndRidePrompt::message() const
{
    const std::string time = rideClockTime(ridden);
    switch (kind) {
    case Kind::end:
        return isSimulation ? formatText("%@ ridden. Simulated rides are saved to History only.", time)
                            : formatText("%@ ridden. Saved rides go to History and your connected apps.", time);
    case Kind::discard:
        return formatText("%@ of riding is deleted and never uploaded. This can\u2019t be undone.", time);
    case Kind::empty:
        break;
    }
    // The empty case leaves the switch to end here, so its answer is also the fallback that gives
    // every path a return value.
    return "Nothing has been recorded yet, so there is nothing to save.";
}

std::vector<DeskEndRideAction> DeskEndRidePrompt::actions() const
{
    using Role = DeskEndRideAction::Role;
    switch (kind) {
    case Kind::end:
        return {{Role::save, "Save ride", true, false},
                {Role::keepRiding, "Keep riding", false, true},
                {Role::askDiscard, "Discard ride", false, false}};
    // Return confirms the discard and Escape goes back to the end prompt.
    case Kind::discard:
        return {{Role::back, "Cancel", false, true}, {Role::discard, "Discard ride", true, false}};
    case Kind::empty:
        break;
    }
    // With no data to lose, ending uses the discard role straight away, without the askDiscard
    // step.
    return {{Role::keepRiding, "Keep riding", false, true}, {Role::discard, "End ride", true, false}};
}

std::optional<DeskEndRidePrompt> DeskEndRidePrompt::after(DeskEndRideAction::Role role) const
{
    using Role = DeskEndRideAction::Role;
    // The kind is checked too: askDiscard on an empty prompt gives none. end(125, true) becomes
    // discard(125, true), and back restores end(125, true).
    if (role == Role::askDiscard && kind == Kind::end)
        return discard(ridden, isSimulation);
    if (role == Role::back && kind == Kind::discard)
        return end(ridden, isSimulation);
    return std::nullopt;
}

namespace {

using Role = DeskEndRideAction::Role;
using Kind = DeskEndRidePrompt::Kind;

// The size must match the rows, so a new role needs a row here and a larger count.
constexpr EnumTable<Role, 5> roleNames {{{
    {Role::save, "save"},
    {Role::keepRiding, "keepRiding"},
    {Role::askDiscard, "askDiscard"},
    {Role::back, "back"},
    {Role::discard, "discard"},
}}};
constexpr EnumTable<Kind, 3> kindNames {{{{Kind::end, "end"}, {Kind::discard, "discard"}, {Kind::empty, "empty"}}}};

} // namespace

// The tables' texts are literals, so their views end in a NUL.
const char* toString(DeskEndRideAction::Role role)
{
    return roleNames.toString(role).data();
}

bool parse(std::string_view text, DeskEndRideAction::Role* role)
{
    return roleNames.parse(text, role);
}

const char* toString(DeskEndRidePrompt::Kind kind)
{
    return kindNames.toString(kind).data();
}

bool parse(std::string_view text, DeskEndRidePrompt::Kind* kind)
{
    return kindNames.parse(text, kind);
}

} // namespace tarvik
