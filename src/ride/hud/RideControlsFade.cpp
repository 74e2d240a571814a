/*
 * Hides the controls row once its deadline comes and stores that the rider has seen this happen.
 */
#include "ride/hud/RideControlsFade.h"

#include "foundation/KeyValueStore.h"

namespace tarvik {

bool RideControlsFade::expire(Date now, bool pinned, KeyValueStore& store)
{
    if (!shown || pinned)
        return false;
    if (now < deadline().addingSeconds(-0.02))
        return false;
    hintSeen = true;
    shown = false;
    store.write(hintKey, "true");
    return true;
}

} // namespace tarvik
