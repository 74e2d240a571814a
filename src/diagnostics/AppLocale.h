#pragma once

#include <QLocale>

namespace tarvik {

// The locale of every date, time and number shown to the rider.
class AppLocale {
public:
    // The user's current system locale, read anew on every call so a change is followed.
    static QLocale display();
};

} // namespace tarvik
