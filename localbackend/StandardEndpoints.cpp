#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalActivities.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalWorldLive.h"

namespace tarvik::localbackend {

// One line per subsystem; the library, friends, world relay, update feed and support tools add
// theirs here.
void installStandardEndpoints(LocalBackend& backend)
{
    LocalAccounts::install(backend);
    LocalActivities::install(backend);
    LocalWorldLive::install(backend);
}

} // namespace tarvik::localbackend
