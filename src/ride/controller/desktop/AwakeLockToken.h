#pragma once

#include "ride/controller/desktop/AwakeLock.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

#include <optional>

namespace tarvik {

// The holds a keep-awake lock has been granted, shared with the answers still on their way.
struct AwakeLock::Token {
    explicit Token(const QDBusConnection& session) : session(session) {}

    QDBusConnection session;
    std::optional<QDBusUnixFileDescriptor> sleepInhibitor;
    std::optional<uint> screenSaverCookie;
    int pendingAnswers = 0;
    bool released = false;

    void unInhibitScreenSaver(uint cookie);
};

} // namespace tarvik
