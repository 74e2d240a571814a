#pragma once

#include "ride/controller/desktop/AwakeLock.h"
#include "ride/controller/desktop/AwakeLockToken.h"

namespace tarvik {

// What the tests read inside AwakeLock: state the program keeps to itself.
struct AwakeLockInternals {
    // Both requests have been answered, granted or not.
    static bool isSettled(const AwakeLock& it) { return it.token->pendingAnswers == 0; }
    static bool holdsSleepInhibitor(const AwakeLock& it)
    {
        return it.token->sleepInhibitor && it.token->sleepInhibitor->isValid();
    }
    static bool holdsScreenSaverInhibit(const AwakeLock& it) { return it.token->screenSaverCookie.has_value(); }
};

} // namespace tarvik
