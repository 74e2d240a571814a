#pragma once

#include <QDBusConnection>
#include <QString>

namespace tarvik {

// A sentence for the rider from a launch that has no window of its own (a later launch that
// handed its links over): a notification of the desktop's notification service
// (org.freedesktop.Notifications on the session bus), which goes by itself and never holds the
// launch up as a message box would.
class DesktopNotice {
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";

    // Shows `text` under the title "tarvik"; waits at most `waitMilliseconds` for the service to
    // take it. False when there is no service or it did not answer in time.
    static bool show(QDBusConnection bus, const QString& text, int waitMilliseconds = 1000);
};

} // namespace tarvik
