#pragma once

#include "ride/controller/desktop/MacAwakeLock.h"
#include "ride/controller/desktop/MacAwakeLockToken.h"

namespace tarvik {

// What the tests read inside MacAwakeLock: state the program keeps to itself.
struct MacAwakeLockInternals {
    // Both requests have been answered, granted or not.
    static bool isSettled(const MacAwakeLock& it) { return it.token->pendingAnswers == 0; }
    static bool holdsSleepInhibitor(const MacAwakeLock& it)
    {
        return it.token->sleepInhibitor && it.token->sleepInhibitor->isValid();
    }
    static bool holdsScreenSaverInhibit(const MacAwakeLock& it) { return it.token->screenSaverCookie.has_value(); }
};

} // namespace tarvik
