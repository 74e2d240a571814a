import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Settings

// The Sound page: the ride sounds as a whole and by category with their volume, and the menu
// music with its volume. Every change is stored at once for everyone on this computer.
VelmoraSettingsPage {
    id: page

    property var appModel: null
    readonly property alias logic: sound

    objectName: "soundPage"
    title: qsTr("Sound")

    DesktopSoundLogic {
        id: sound
        appModel: page.appModel
    }

    component VolumeSlider: Slider {
        from: 0
        to: 1
        live: true
        width: 220
    }

    VelmoraSettingsSection {
        title: qsTr("Ride sounds")
        footer: qsTr("Plays while you ride, also when the ride is minimized. Your own music keeps playing.")
        VelmoraSettingsToggle {
            identifier: "sound.effects"
            text: qsTr("Ride sounds")
            checked: sound.effects
            onToggled: (on) => sound.effects = on
        }
        VelmoraSettingsDivider {}
        VelmoraSettingsLabeled {
            objectName: "sound.effectsVolumeRow"
            text: qsTr("Volume")
            enabled: sound.effects
            VolumeSlider {
                objectName: "sound.effectsVolume"
                Accessible.name: qsTr("Ride sounds volume")
                value: sound.effectsVolume
                onMoved: sound.effectsVolume = value
                onPressedChanged: if (!pressed) sound.effectsVolumeReleased()
            }
        }
        VelmoraSettingsDivider {}
        VelmoraSettingsToggle {
            identifier: "sound.intervals"
            text: qsTr("Interval countdown")
            enabled: sound.effects
            checked: sound.intervals
            onToggled: (on) => sound.intervals = on
        }
        VelmoraSettingsDivider {}
        VelmoraSettingsToggle {
            identifier: "sound.rideEvents"
            text: qsTr("Start, pause and finish")
            enabled: sound.effects
            checked: sound.rideEvents
            onToggled: (on) => sound.rideEvents = on
        }
        VelmoraSettingsDivider {}
        VelmoraSettingsToggle {
            identifier: "sound.shifts"
            text: qsTr("Shift clicks")
            enabled: sound.effects
            checked: sound.shifts
            onToggled: (on) => sound.shifts = on
        }
    }
    VelmoraSettingsSection {
        title: qsTr("Music")
        footer: qsTr("Plays while tarvik is in front and you're not riding. A ride stops it; the next song starts after.")
        VelmoraSettingsToggle {
            identifier: "sound.music"
            text: qsTr("Music")
            checked: sound.music
            onToggled: (on) => sound.music = on
        }
        VelmoraSettingsDivider {}
        VelmoraSettingsLabeled {
            objectName: "sound.musicVolumeRow"
            text: qsTr("Volume")
            enabled: sound.music
            VolumeSlider {
                objectName: "sound.musicVolume"
                Accessible.name: qsTr("Music volume")
                value: sound.musicVolume
                onMoved: sound.musicVolume = value
            }
        }
    }
}
