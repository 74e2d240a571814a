#pragma once

#include <QUrl>

namespace tarvik {

// Hands an opened URL to a browser sign-in waiting for its callback.
struct BrowserCallback {
    // True when a waiting sign-in took the URL. No browser sign-in exists yet, so none waits.
    static bool deliver(const QUrl&) { return false; }
};

} // namespace tarvik
