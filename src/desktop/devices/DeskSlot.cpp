/*
 * Gives each slot state its text form from one constant table.
 */
#include "desktop/devices/DeskSlot.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

// Holds all 7 states of the enum; a new state needs a row here and a larger count.
constexpr EnumTable<DeskSlotState, 7> rawValues {{{
    {DeskSlotState::suggest, "suggest"},
    {DeskSlotState::live, "live"},
    {DeskSlotState::waiting, "waiting"},
    {DeskSlotState::connecting, "connecting"},
    {DeskSlotState::offline, "offline"},
    {DeskSlotState::withTrainer, "withTrainer"},
    {DeskSlotState::scanning, "scanning"},
}}};

} // namespace

std::string_view toString(DeskSlotState state)
{
    return rawValues.toString(state);
}

} // namespace tarvik
