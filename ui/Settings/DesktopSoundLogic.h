#pragma once

#include "ride/controller/desktop/RideSound.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string_view>

namespace tarvik {

class AppModel;
class KeyValueStore;
class RideAudio;

// The Sound page's seven app-wide settings in the standard settings store, each written at once:
// the ride sounds' switch, volume and categories, the menu music's switch and volume. Switching a
// category on plays its sample (a preview, heard also while the ride sounds are muted); a change
// of the music asks the ride audio to decide again.
// Main thread.
class DesktopSoundLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY changed)
    Q_PROPERTY(bool effects READ effects WRITE setEffects NOTIFY changed)
    Q_PROPERTY(double effectsVolume READ effectsVolume WRITE setEffectsVolume NOTIFY changed)
    Q_PROPERTY(bool intervals READ intervals WRITE setIntervals NOTIFY changed)
    Q_PROPERTY(bool rideEvents READ rideEvents WRITE setRideEvents NOTIFY changed)
    Q_PROPERTY(bool shifts READ shifts WRITE setShifts NOTIFY changed)
    Q_PROPERTY(bool music READ music WRITE setMusic NOTIFY changed)
    Q_PROPERTY(double musicVolume READ musicVolume WRITE setMusicVolume NOTIFY changed)

public:
    // What the page asks of the ride audio; the process's player unless a test says otherwise.
    struct Audio {
        std::shared_ptr<RideAudio> player;
        std::function<void()> updateMusic;
    };
    static Audio& audio();

    explicit DesktopSoundLogic(QObject* parent = nullptr);
    ~DesktopSoundLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    void setSettings(std::shared_ptr<KeyValueStore> value);

    bool effects() const;
    void setEffects(bool on);
    double effectsVolume() const;
    void setEffectsVolume(double value);
    bool intervals() const;
    void setIntervals(bool on);
    bool rideEvents() const;
    void setRideEvents(bool on);
    bool shifts() const;
    void setShifts(bool on);
    bool music() const;
    void setMusic(bool on);
    double musicVolume() const;
    void setMusicVolume(double value);

    // The ride sounds volume slider was let go: one sample at the new volume.
    Q_INVOKABLE void effectsVolumeReleased();

signals:
    void changed();

private:
    bool flag(std::string_view key) const;
    void storeFlag(std::string_view key, bool on);
    void storeVolume(std::string_view key, double value);
    void category(std::string_view key, bool on, RideSound sample);
    void play(RideSound sound);
    void updateMusic();

    std::shared_ptr<AppModel> app;
    std::shared_ptr<KeyValueStore> settings;
};

} // namespace tarvik
