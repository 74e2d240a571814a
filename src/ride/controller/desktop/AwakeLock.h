#pragma once

#include "ride/controller/desktop/RideAwakeLocking.h"

#include <QDBusConnection>

#include <functional>
#include <memory>

class QDBusMessage;
class QDBusPendingCall;

namespace tarvik {

// The keep-awake hold of a ride here: a logind "sleep:idle" block inhibitor on the system bus
// (kept as its file descriptor; closing it releases) and an org.freedesktop.ScreenSaver inhibit
// on the session bus (given back with its cookie). Both are asked for without blocking; either
// may fail (no logind, no screensaver, refused by policy), which is logged and never stops a ride.
// An answer that arrives after the hold is gone is given back at once.
class AwakeLock final : public RideAwakeLocking {
public:
    static constexpr const char* reason = "Active cycling workout";
    static constexpr const char* application = "tarvik";

    AwakeLock();
    AwakeLock(const QDBusConnection& systemBus, const QDBusConnection& sessionBus);
    ~AwakeLock() override;
    AwakeLock(const AwakeLock&) = delete;
    AwakeLock& operator=(const AwakeLock&) = delete;

private:
    friend struct AwakeLockInternals;

    // Sends `call` without waiting; `answered` runs with the answer on this thread's event loop,
    // also when this lock is gone by then.
    void ask(const QDBusConnection& bus, const QDBusMessage& call, std::function<void(const QDBusPendingCall&)> answered);

    // What the answers, which may outlive this lock, share with it (AwakeLockToken.h).
    struct Token;
    std::shared_ptr<Token> token;
};

} // namespace tarvik
