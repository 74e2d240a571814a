#include "ride/hud/DeskWorldLook.h"

#include "foundation/KeyValueStore.h"

namespace tarvik {

bool DeskWorldLook::isNight(std::string_view stored, bool systemDark)
{
    if (stored == "night") return true;
    if (stored == "day") return false;
    return systemDark;
}

void DeskWorldLook::toggle(bool fromNight, KeyValueStore& store) { store.write(key, fromNight ? "day" : "night"); }

} // namespace tarvik
