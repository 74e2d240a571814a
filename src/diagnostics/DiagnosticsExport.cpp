/*
 * Turns raw log lines into the text that goes out with a feedback report. The attachment path
 * picks lines by age with window, redacts each one, shortens the result by bytes with cap and puts
 * the summary in front. Whatever depends on age goes through time, which reads the stamp by fixed
 * byte positions, so a line without one has no place in the window. Nothing is kept between calls,
 * and the current time is passed in. riderLines stands apart from this path: attachment takes its
 * lines as they are given.
 */
#include "diagnostics/DiagnosticsExport.h"

#include "diagnostics/DiagnosticsRedactor.h"
#include "diagnostics/DiagnosticsSummary.h"

#include <algorithm>

namespace tarvik {

namespace {

// The ASCII digits of `text`, or none when any byte is not one.
std::optional<long long> digits(std::string_view text)
{
    // An empty text gives 0, not none. The callers pass two to four characters, so the value
    // cannot overflow.
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The first 24 characters (code points) of a line, for the marker and the summary window.
std::string head24(std::string_view line)
{
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size() && count < 24) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // The first byte of a UTF-8 character tells its length, so the cut falls between
        // characters: 0xE2 gives 3. A stray continuation byte counts as one character.
        std::size_t width = byte < 0x80 ? 1 : byte >= 0xF0 ? 4
                                          : byte >= 0xE0   ? 3
                                          : byte >= 0xC0   ? 2
                                                           : 1;
        // The bound keeps a character cut short at the end of the line from moving past it.
        i = std::min(line.size(), i + width);
        ++count;
    }
    return std::string(line.substr(0, i));
}

} // namespace

long long DiagnosticsExport::daysFromCivil(long long year, unsigned month, unsigned day)
{
    // The year is counted from March, so that a leap day is its last day; January and February
    // belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Division rounds toward zero, so negative years are shifted first: year -1 gives era -1 and
    // year 399 of that era.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Months from March on repeat in groups of five with 153 days: 1 April gives (153 + 2) / 5 + 1
    // - 1 = 31.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 2000-03-01 the era is 5 and the day in it 0: 730485 - 719468 = 11017.
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

std::optional<double> DiagnosticsExport::time(std::string_view line)
{
    const std::string_view b = line.substr(0, std::min<std::size_t>(24, line.size()));
    // The fixed positions read below need these 20 bytes, the length of a stamp without a
    // fraction.
    if (b.size() < 20)
        return std::nullopt;
    if (b[4] != '-' || b[7] != '-' || b[10] != 'T' || b[13] != ':' || b[16] != ':')
        return std::nullopt;
    const auto year = digits(b.substr(0, 4));
    const auto month = digits(b.substr(5, 2));
    const auto day = digits(b.substr(8, 2));
    const auto hour = digits(b.substr(11, 2));
    const auto minute = digits(b.substr(14, 2));
    const auto second = digits(b.substr(17, 2));
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // daysFromCivil does no range check of its own, so this comes before the casts to unsigned.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    double fraction = 0;
    // Three bytes after the point must exist. If they are not digits, only the fraction is dropped
    // and the time still counts.
    if (b.size() > 22 && b[19] == '.') {
        if (const auto millis = digits(b.substr(20, 3)))
            fraction = static_cast<double>(*millis) / 1000.0;
    }
    const long long days = daysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    // The fraction is added before 1970 too: 1969-12-31T23:59:59.250Z is -1 + 0.25 = -0.75.
    return static_cast<double>(days * 86400 + *hour * 3600 + *minute * 60 + *second) + fraction;
}

// Gives one entry per line in the same order, so that window can use one index for both.
std::vector<std::optional<double>> DiagnosticsExport::timestamps(const std::vector<std::string>& lines)
{
    std::vector<std::optional<double>> times;
    times.reserve(lines.size());
    for (const auto& line : lines)
        times.push_back(time(line));
    return times;
}

bool DiagnosticsExport::isRideStart(std::string_view line)
{
    return line.find(" ride start ride ") != std::string_view::npos || line.find(" ride start simulation ") != std::string_view::npos;
}

std::vector<std::string> DiagnosticsExport::window(const std::vector<std::string>& lines, double now)
{
    const auto times = timestamps(lines);
    std::vector<double> starts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (times[i] && isRideStart(lines[i]) && *times[i] >= now - longestWindowSeconds)
            starts.push_back(*times[i]);
    }
    double start = now - shortestWindowSeconds;
    if (!starts.empty()) {
        // Third-latest is meant by time, not by place in the log.
        std::sort(starts.begin(), starts.end());
        // With starts 6, 5, 3 and 1 days ago this is the one 5 days ago; with fewer than three it
        // is the earliest.
        const double third = starts[starts.size() >= 3 ? starts.size() - 3 : 0];
        // A ride start can only widen the window: one from an hour ago leaves the two days as they
        // are.
        start = std::min(start, third - rideLeadInSeconds);
    }
    // Comes after the lead-in, which can reach past seven days even for a start within them.
    start = std::max(start, now - longestWindowSeconds);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // There is no upper bound, so a line stamped later than now stays.
        if (times[i] && *times[i] >= start)
            kept.push_back(lines[i]);
    }
    return kept;
}

std::pair<std::vector<std::string>, std::size_t> DiagnosticsExport::cap(const std::vector<std::string>& lines,
                                                                        std::size_t limit)
{
    std::size_t total = 0;
    for (const auto& line : lines)
        total += line.size() + 1;
    if (total <= limit)
        return {lines, 0};

    const auto headBudget = static_cast<std::size_t>(static_cast<double>(limit) * 0.25);
    std::size_t j = 0;
    std::size_t used = 0;
    // Stops at the first line that does not fit instead of trying later ones, so the head has no
    // gaps.
    while (j < lines.size() && used + lines[j].size() + 1 <= headBudget) {
        used += lines[j].size() + 1;
        ++j;
    }
    // 200 bytes are set aside for the marker line. The budget covers head and tail together: a
    // limit of 2000 leaves 1800, less what the head used.
    const std::size_t tailBudget = limit >= 200 ? limit - 200 : 0;
    std::size_t d = lines.size();
    std::size_t tail = 0;
    // d never goes below j, so no line lands in both head and tail.
    while (d > j && used + tail + lines[d - 1].size() + 1 <= tailBudget) {
        tail += lines[d - 1].size() + 1;
        --d;
    }
    const std::size_t k = d - j;
    std::vector<std::string> capped(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(j));
    if (k > 0) {
        std::size_t leftOut = 0;
        for (std::size_t i = j; i < d; ++i)
            leftOut += lines[i].size() + 1;
        capped.push_back("-- " + std::to_string(k) + " lines (" + std::to_string((leftOut + 1023) / 1024) + " KB) left out, " + head24(lines[j]) + " to " + head24(lines[d - 1]) + " --");
    }
    capped.insert(capped.end(), lines.begin() + static_cast<std::ptrdiff_t>(d), lines.end());
    return {std::move(capped), k};
}

std::vector<std::string> DiagnosticsExport::riderLines(const std::vector<std::string>& lines, const std::optional<std::string>& riderTag)
{
    // The words after a line's timestamp: "app rider <tag>", "app launch ...".
    const auto message = [](std::string_view line) -> std::string_view {
        // The words begin at byte 25, after a 24-byte stamp and a blank. A line without a time
        // yields no words and so stays with the current owner.
        return line.size() > 25 && time(line) ? line.substr(25) : std::string_view();
    };
    // No owner at first, so lines ahead of the first rider line are kept.
    std::optional<std::string> owner;
    std::vector<std::string> kept;
    for (const auto& line : lines) {
        const std::string_view words = message(line);
        if (words.starts_with("app launch ")) {
            owner.reset();
        } else if (words.starts_with("app rider ")) {
            const std::string_view tag = words.substr(10);
            owner = tag == "none" ? std::nullopt : std::optional<std::string>(tag);
        }
        // Tested after the owner changes, so a rider line shares the fate of the lines it opens.
        if (!owner || owner == riderTag)
            kept.push_back(line);
    }
    return kept;
}

std::string DiagnosticsExport::attachment(const std::vector<std::string>& lines, double now)
{
    std::vector<std::string> redacted = window(lines, now);
    // Redaction changes line lengths, so it runs before cap measures them; the marker then also
    // quotes redacted text only.
    for (auto& line : redacted)
        line = DiagnosticsRedactor::redact(line);
    const auto [capped, omitted] = cap(redacted, attachmentLimit);
    // The summary describes the whole redacted window, not just the lines that survive cap, and
    // its own size is not counted against the limit.
    std::string text = DiagnosticsSummary::make(redacted, omitted);
    if (capped.empty())
        return text;
    text += "\n\n";
    for (std::size_t i = 0; i < capped.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += capped[i];
    }
    return text;
}

} // namespace tarvik
