#pragma once

#include "ride/controller/desktop/RideAudioOutput.h"

#include <filesystem>
#include <map>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

namespace tarvik {

// The ride audio through QtMultimedia: a QSoundEffect per ride sound ("<raw>.wav") and a looping
// QMediaPlayer for the menu music ("<track>.ogg"), all from one sound folder. Without a sound
// device or a file, the sound is simply not heard (and logged).
class QtRideAudioOutput final : public RideAudioOutput {
public:
    // `soundFolder` holds the files; the app's is "Sounds" beside its other resources.
    explicit QtRideAudioOutput(std::filesystem::path soundFolder);
    ~QtRideAudioOutput() override;

    static std::filesystem::path bundledSoundFolder();

    void loadEffects() override;
    void playEffect(RideSound sound, double volume) override;

    bool loadMusic(std::string_view track) override;
    void unloadMusic() override;
    bool hasMusic() const override;
    bool isMusicPlaying() const override;
    void playMusic() override;
    void pauseMusic() override;
    void setMusicVolume(double volume) override;

    // The effect of a sound, once loaded; for checks.
    const QSoundEffect* effect(RideSound sound) const;

private:
    QSoundEffect& effectFor(RideSound sound);

    std::filesystem::path folder;
    std::map<RideSound, std::unique_ptr<QSoundEffect>> effects;
    std::unique_ptr<QAudioOutput> musicOutput;
    std::unique_ptr<QMediaPlayer> music;
    bool musicLoaded = false;
};

} // namespace tarvik
