#pragma once

#include "design/AppearanceSettings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>

#include <optional>

namespace tarvik {

class Appearance;

// The desktop's colour scheme through the XDG desktop portal (org.freedesktop.portal.Settings,
// namespace org.freedesktop.appearance, key color-scheme): read once at start and followed
// through SettingChanged. Without a portal on the bus the preference stays "no preference".
class ColorSchemePortal : public QObject {
    Q_OBJECT
public:
    static constexpr const char* service = "org.freedesktop.portal.Desktop";
    static constexpr const char* path = "/org/freedesktop/portal/desktop";
    static constexpr const char* interface = "org.freedesktop.portal.Settings";
    static constexpr const char* appearanceNamespace = "org.freedesktop.appearance";
    static constexpr const char* colorSchemeKey = "color-scheme";

    explicit ColorSchemePortal(QDBusConnection bus, QObject* parent = nullptr);

    // Subscribes to changes and asks for the current value; answers arrive as preferenceChanged.
    void start();
    // Feeds every answer into the appearance.
    void follow(Appearance& appearance);

    // The preference in a portal answer: a number, possibly wrapped in variants (Read wraps the
    // value twice). Anything that is not an integer gives none.
    static std::optional<ColorSchemePreference> preferenceFromValue(const QVariant& value);

signals:
    void preferenceChanged(tarvik::ColorSchemePreference preference);

private slots:
    // SettingChanged(namespace, key, value), taken as the whole message so a value of any
    // shape reaches the parser.
    void settingChanged(const QDBusMessage& message);

private:
    QDBusConnection bus;
};

} // namespace tarvik
