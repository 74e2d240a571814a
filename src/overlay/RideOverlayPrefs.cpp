/*
 * Reads the overlay's settings from the store in one pass, with a fallback for each: a flag that
 * is missing or unreadable leaves the overlay visible and unlocked, and a missing screen becomes
 * an empty string.
 */
#include "overlay/RideOverlayPrefs.h"

#include "foundation/KeyValueStore.h"
#include "overlay/RideOverlaySettings.h"

namespace tarvik {

RideOverlayPrefs::RideOverlayPrefs(KeyValueStore& defaults)
    : visible(RideOverlaySettings::storedFlag(defaults, RideOverlaySettings::visibleKey).value_or(true)),
      locked(RideOverlaySettings::storedFlag(defaults, RideOverlaySettings::lockedKey).value_or(false)),
      opacity(RideOverlaySettings::opacity(defaults)),
      scale(RideOverlaySettings::scale(defaults)),
      style(RideOverlaySettings::style(defaults)),
      mode(RideOverlaySettings::mode(defaults)),
      screen(defaults.read(RideOverlaySettings::screenKey).value_or(""))
{
}

} // namespace tarvik
