#pragma once

#include <QLocale>
#include <QString>

namespace tarvik {

// The locale of every date, time and number shown to the rider.
class AppLocale {
public:
    // The user's current system locale, read anew on every call so a change is followed.
    static QLocale display();

    // The locale's short date-and-time pattern without its seconds: ride times read to the
    // minute everywhere, and the short form of some locales (C among them) has seconds.
    static QString shortDateTimeFormat(const QLocale& locale);
};

} // namespace tarvik
