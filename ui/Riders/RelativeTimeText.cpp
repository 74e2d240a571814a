#include "RelativeTimeText.h"

#include <array>
#include <cmath>

namespace tarvik {

namespace {

struct Unit {
    double seconds;
    const char* one;     // the named form of exactly one unit
    const char* several; // with the count in front
};

// Largest first; the first unit that fits at least once words the text.
constexpr std::array<Unit, 6> units {{
    {365.0 * 86400.0, "last year", "%1 years ago"},
    {30.0 * 86400.0, "last month", "%1 months ago"},
    {7.0 * 86400.0, "last week", "%1 weeks ago"},
    {86400.0, "yesterday", "%1 days ago"},
    {3600.0, "1 hour ago", "%1 hours ago"},
    {60.0, "1 minute ago", "%1 minutes ago"},
}};

} // namespace

QString relativeTimeText(Date then, Date now)
{
    const double elapsed = now.secondsSince(then);
    if (!std::isfinite(elapsed) || elapsed < 1.0)
        return QStringLiteral("now");
    for (const auto& unit : units) {
        const auto count = static_cast<long long>(std::floor(elapsed / unit.seconds));
        if (count == 1)
            return QString::fromUtf8(unit.one);
        if (count > 1)
            return QString::fromUtf8(unit.several).arg(count);
    }
    const auto seconds = static_cast<long long>(std::floor(elapsed));
    return seconds == 1 ? QStringLiteral("1 second ago") : QStringLiteral("%1 seconds ago").arg(seconds);
}

} // namespace tarvik
