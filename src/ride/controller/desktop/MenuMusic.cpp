/*
 * Picks the menu music's next action from the riding, foreground and mute states and the settings.
 */
#include "ride/controller/desktop/MenuMusic.h"

#include "foundation/KeyValueStore.h"
#include "ride/controller/desktop/RideSoundSettings.h"

namespace tarvik {

MenuMusic MenuMusic::now(bool riding, bool inFront, KeyValueStore& settings)
{
    return now(riding, inFront, RideSoundSettings::muted(), settings);
}

MenuMusic MenuMusic::now(bool riding, bool inFront, bool muted, KeyValueStore& settings)
{
    // The order decides: muted wins over riding, and riding stops the music even with the app in
    // front.
    if (muted)
        return leave();
    if (riding)
        return stop();
    if (inFront && RideSoundSettings::isOn(RideSoundSettings::musicKey, settings))
        return play(RideSoundSettings::volume(RideSoundSettings::musicVolumeKey, settings));
    return pause();
}

} // namespace tarvik
