#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

// The support-log attachment of a feedback report, and the one reader of a log line's leading
// timestamp. Times are seconds since 1970-01-01 00:00:00 UTC.
class DiagnosticsExport {
public:
    DiagnosticsExport() = delete;

    static constexpr double longestWindowSeconds = 604800;
    static constexpr double shortestWindowSeconds = 172800;
    static constexpr double rideLeadInSeconds = 900;
    static constexpr std::size_t attachmentLimit = 409600;

    // The time of the timestamp in the line's first 24 bytes ("2026-01-02T03:04:05.678Z"), read
    // as UTC; none when the line does not start with one.
    static std::optional<double> time(std::string_view line);
    static std::vector<std::optional<double>> timestamps(const std::vector<std::string>& lines);
    // Whether the line holds " ride start ride " or " ride start simulation ".
    static bool isRideStart(std::string_view line);
    // Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
    static long long daysFromCivil(long long year, unsigned month, unsigned day);
    // The lines worth attaching: at least the last two days, back to 15 minutes before the
    // third-latest ride start, never more than seven days; lines without a time are dropped.
    static std::vector<std::string> window(const std::vector<std::string>& lines, double now);
    // The lines within `limit` bytes (a line feed counted per line): a head of at most a quarter,
    // a marker line naming what was left out of the middle, and a tail. Returns the lines and how
    // many were left out.
    static std::pair<std::vector<std::string>, std::size_t> cap(const std::vector<std::string>& lines, std::size_t limit);
    // The lines a rider's report may carry: those written while that rider's space was open (after
    // a "rider <tag>" line of its tag) and those of no rider (after a launch or "rider none"); the
    // lines of another rider are left out. With no rider, only the lines of none.
    static std::vector<std::string> riderLines(const std::vector<std::string>& lines, const std::optional<std::string>& riderTag);
    // The summary block, two line feeds and the redacted, capped window.
    static std::string attachment(const std::vector<std::string>& lines, double now);
};

} // namespace tarvik
