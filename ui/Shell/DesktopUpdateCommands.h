#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class AppUpdater;

// The application menu's "Check for Updates…": opens the main window on the Updates pane and
// starts a check. It can be chosen while the updater is idle, up to date, ready or failed, and
// follows the updater's phase; without an updater, or while updates are unavailable, checking or
// on the way, it cannot.
class DesktopUpdateCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* updater READ updaterObject WRITE setUpdaterObject NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)

public:
    static constexpr const char* title = "Check for Updates\u2026";

    explicit DesktopUpdateCommands(QObject* parent = nullptr);

    QObject* updaterObject() const;
    void setUpdaterObject(QObject* value);
    bool enabled() const;

    Q_INVOKABLE void checkForUpdates();

signals:
    void changed();
    // Opens the window of that identifier ("main") or brings it forward.
    void openWindow(const QString& identifier);

private:
    QPointer<AppUpdater> current;
    QMetaObject::Connection phaseWatch;
};

} // namespace tarvik
