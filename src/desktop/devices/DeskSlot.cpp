#include "desktop/devices/DeskSlot.h"

namespace tarvik {

std::string_view toString(DeskSlotState state)
{
    switch (state) {
    case DeskSlotState::suggest: return "suggest";
    case DeskSlotState::live: return "live";
    case DeskSlotState::waiting: return "waiting";
    case DeskSlotState::connecting: return "connecting";
    case DeskSlotState::offline: return "offline";
    case DeskSlotState::withTrainer: return "withTrainer";
    case DeskSlotState::scanning: return "scanning";
    }
    return "scanning";
}

} // namespace tarvik
