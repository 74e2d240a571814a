/*
 * Holds the settings store and the app-active check it is given; stop() has nothing to end and
 * does nothing.
 */
#include "stubs/RideOverlayCoordinator.h"

namespace tarvik {

RideOverlayCoordinator::RideOverlayCoordinator(std::shared_ptr<KeyValueStore> defaults, std::function<bool()> isAppActive)
    : defaults(std::move(defaults)), isAppActive(std::move(isAppActive))
{
}

void RideOverlayCoordinator::stop() {}

} // namespace tarvik
