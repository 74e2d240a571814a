#pragma once

#include "diagnostics/AppLocale.h"

#include <QLocale>

#include <optional>
#include <utility>

namespace tarvik {

// What the tests set inside AppLocale: the display locale, the system's otherwise.
struct AppLocaleInternals {
    // Pins the display locale (none: the system's again) for as long as the pin lives. Main thread.
    class Pin {
    public:
        explicit Pin(const QLocale& locale) { AppLocale::pinned = locale; }
        ~Pin() { AppLocale::pinned.reset(); }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;
    };
};

} // namespace tarvik
