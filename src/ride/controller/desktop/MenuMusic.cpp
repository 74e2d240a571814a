#include "ride/controller/desktop/MenuMusic.h"

#include "app/storage/UserDefaultsKeyValueStore.h"
#include "ride/controller/desktop/RideSoundSettings.h"

namespace tarvik {

MenuMusic MenuMusic::now(bool riding, bool inFront)
{
    // A muted run never opens the settings file.
    if (RideSoundSettings::muted())
        return leave();
    return now(riding, inFront, false, *UserDefaultsKeyValueStore::standard());
}

MenuMusic MenuMusic::now(bool riding, bool inFront, bool muted, KeyValueStore& settings)
{
    if (muted)
        return leave();
    if (riding)
        return stop();
    if (inFront && RideSoundSettings::isOn(RideSoundSettings::musicKey, settings))
        return play(RideSoundSettings::volume(RideSoundSettings::musicVolumeKey, settings));
    return pause();
}

} // namespace tarvik
