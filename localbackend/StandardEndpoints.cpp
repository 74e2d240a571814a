#include "localbackend/LocalAccountData.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalActivities.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEventSignUps.h"
#include "localbackend/LocalEvents.h"
#include "localbackend/LocalFriends.h"
#include "localbackend/LocalIntegrations.h"
#include "localbackend/LocalLibrary.h"
#include "localbackend/LocalServiceStandIns.h"
#include "localbackend/LocalSupport.h"
#include "localbackend/LocalUpdateFeed.h"
#include "localbackend/LocalWorldLive.h"
#include "localbackend/LocalWorldRelay.h"

namespace tarvik::localbackend {

// One line per subsystem; the library, friends, world relay, update feed and support tools add
// theirs here.
void installStandardEndpoints(LocalBackend& backend)
{
    LocalAccounts::install(backend);
    LocalActivities::install(backend);
    LocalAccountData::install(backend);
    LocalLibrary::install(backend);
    LocalWorldLive::install(backend);
    LocalWorldRelay::install(backend);
    LocalSupport::install(backend);
    LocalFriends::install(backend);
    LocalEvents::install(backend);
    LocalEventSignUps::install(backend);
    LocalUpdateFeed::install(backend);
    LocalClubs::install(backend);
    LocalIntegrations::install(backend);
    LocalServiceStandIns::install(backend);
}

} // namespace tarvik::localbackend
