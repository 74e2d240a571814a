#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace tarvik {

// The locale of every date, time and number shown to the rider.
class AppLocale {
public:
    // The user's current system locale, read anew on every call so a change is followed.
    static QLocale display();

    // The locale's short date-and-time pattern without its seconds: ride times read to the
    // minute everywhere, and the short form of some locales (C among them) has seconds.
    static QString shortDateTimeFormat(const QLocale& locale);
    // The locale's short time pattern without its seconds.
    static QString shortTimeFormat(const QLocale& locale);

private:
    friend struct AppLocaleInternals;
    // A locale pinned in place of the system's. Main thread.
    static inline std::optional<QLocale> pinned;
};

} // namespace tarvik
