#pragma once

#include "events/DeskTextLocale.h"

#include <QLocale>

#include <optional>
#include <utility>

namespace tarvik {

// What the tests set inside DeskTextLocale: the locale of the texts, the display locale otherwise.
struct DeskTextLocaleInternals {
    // Pins the locale of the texts (none: the display locale again). Main thread.
    static void overrideLocale(std::optional<QLocale> locale) { DeskTextLocale::pinned = std::move(locale); }
};

} // namespace tarvik
