/*
 * Plays ride sounds and menu music through QtMultimedia, from files in one folder. Effects are
 * made once per sound, by loadEffects or at the first play, and kept in a map. The music player is
 * made the first time loadMusic finds its file and is then reused; unloadMusic clears its source
 * but keeps the object, so musicLoaded, not the pointer, tells whether there is a track.
 */
#include "ride/controller/desktop/QtRideAudioOutput.h"

#include "foundation/Bundle.h"
#include "ride/controller/desktop/RideDesktopLog.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

namespace tarvik {

namespace {

QUrl fileURL(const std::filesystem::path& file)
{
    return QUrl::fromLocalFile(QString::fromStdString(file.string()));
}

} // namespace

QtRideAudioOutput::QtRideAudioOutput(std::filesystem::path soundFolder) : folder(std::move(soundFolder)) {}

// Defined here, where the Qt classes that the header only forward-declares are complete, as
// unique_ptr needs to delete them.
QtRideAudioOutput::~QtRideAudioOutput() = default;

std::filesystem::path QtRideAudioOutput::bundledSoundFolder()
{
    const auto& resources = Bundle::main().resourceDirectory();
    // An empty folder stays empty instead of becoming the relative path Sounds.
    return resources.empty() ? std::filesystem::path() : resources / "Sounds";
}

QSoundEffect& QtRideAudioOutput::effectFor(RideSound sound)
{
    auto& slot = effects[sound];
    if (!slot) {
        slot = std::make_unique<QSoundEffect>();
        const auto file = folder / (std::string(toString(sound)) + ".wav");
        // The slot is kept even for a missing file, so the warning comes once per sound.
        if (!std::filesystem::is_regular_file(file))
            qCWarning(rideDesktopLog) << "audio: missing sound" << QString::fromStdString(file.string());
        slot->setSource(fileURL(file));
    }
    return *slot;
}

void QtRideAudioOutput::loadEffects()
{
    for (RideSound sound : allRideSounds)
        effectFor(sound);
}

void QtRideAudioOutput::playEffect(RideSound sound, double volume)
{
    QSoundEffect& effect = effectFor(sound);
    effect.setVolume(static_cast<float>(volume));
    effect.play();
}

const QSoundEffect* QtRideAudioOutput::effect(RideSound sound) const
{
    // A lookup adds no slot, so a sound that was not loaded gives null.
    const auto it = effects.find(sound);
    return it == effects.end() ? nullptr : it->second.get();
}

bool QtRideAudioOutput::loadMusic(std::string_view track)
{
    const auto file = folder / (std::string(track) + ".ogg");
    if (!std::filesystem::is_regular_file(file)) {
        qCWarning(rideDesktopLog) << "audio: missing music" << QString::fromStdString(file.string());
        return false;
    }
    if (!music) {
        musicOutput = std::make_unique<QAudioOutput>();
        music = std::make_unique<QMediaPlayer>();
        // The player only borrows the output; musicOutput is declared before music, so the player
        // is destroyed first.
        music->setAudioOutput(musicOutput.get());
        music->setLoops(QMediaPlayer::Infinite);
        QObject::connect(music.get(), &QMediaPlayer::errorOccurred, music.get(),
                         [](QMediaPlayer::Error, const QString& message) {
                             qCWarning(rideDesktopLog) << "audio: menu music failed:" << message;
                         });
    }
    music->setSource(fileURL(file));
    musicLoaded = true;
    return true;
}

void QtRideAudioOutput::unloadMusic()
{
    if (!music)
        return;
    music->stop();
    music->setSource(QUrl());
    musicLoaded = false;
}

bool QtRideAudioOutput::hasMusic() const
{
    return musicLoaded;
}

bool QtRideAudioOutput::isMusicPlaying() const
{
    return music && music->playbackState() == QMediaPlayer::PlayingState;
}

void QtRideAudioOutput::playMusic()
{
    if (music && musicLoaded)
        music->play();
}

void QtRideAudioOutput::pauseMusic()
{
    if (music)
        music->pause();
}

void QtRideAudioOutput::setMusicVolume(double volume)
{
    // Before the player is first made there is no output, and the volume is dropped.
    if (musicOutput)
        musicOutput->setVolume(static_cast<float>(volume));
}

} // namespace tarvik
