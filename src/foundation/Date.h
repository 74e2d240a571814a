#pragma once

#include <chrono>
#include <compare>

namespace tarvik {

// A point in time as seconds since 2001-01-01 00:00:00 UTC, the reference every stored record
// uses. A plain value: copy it, compare it, subtract it.
class Date {
public:
    // Seconds between 1970-01-01 and 2001-01-01, both UTC.
    static constexpr double unixOffset = 978307200.0;

    constexpr Date() = default;
    constexpr explicit Date(double secondsSinceReferenceDate) : seconds(secondsSinceReferenceDate) {}

    static constexpr Date fromUnix(double unixSeconds) { return Date(unixSeconds - unixOffset); }
    static Date fromTimePoint(std::chrono::system_clock::time_point t)
    {
        using namespace std::chrono;
        return fromUnix(duration<double>(t.time_since_epoch()).count());
    }
    // The wall clock. Models and engines take a Clock instead of calling this.
    static Date systemNow() { return fromTimePoint(std::chrono::system_clock::now()); }

    constexpr double secondsSinceReferenceDate() const { return seconds; }
    constexpr double unixSeconds() const { return seconds + unixOffset; }
    std::chrono::system_clock::time_point timePoint() const
    {
        using namespace std::chrono;
        return system_clock::time_point(duration_cast<system_clock::duration>(duration<double>(unixSeconds())));
    }

    constexpr Date addingSeconds(double s) const { return Date(seconds + s); }
    // Seconds from `other` to this date (positive when this one is later).
    constexpr double secondsSince(Date other) const { return seconds - other.seconds; }

    constexpr auto operator<=>(const Date&) const = default;

private:
    double seconds = 0.0;
};

} // namespace tarvik
