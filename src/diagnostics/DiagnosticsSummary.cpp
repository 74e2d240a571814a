/*
 * Turns support-log lines into a block of key=value text. make() passes each line through one
 * fresh Counts: read() cuts off the leading time and the area, hands the remaining words to
 * launch(), ride(), signal() or control(), and separately looks for connected devices. Those
 * methods add to or overwrite the fields of Counts, and text() prints the result at the end. Lines
 * are expected oldest first, since a later launch replaces an earlier one and the window comes
 * from the first and last line. Devices, dropouts and failures sit in sorted maps, so they print
 * in key order, not in order of appearance.
 */
#include "diagnostics/DiagnosticsSummary.h"

#include "devices/DeviceType.h"
#include "diagnostics/LogEvent.h"
#include "foundation/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>

namespace tarvik {

namespace {

using Words = std::vector<std::string_view>;

// The words are views into `text`, so they are valid only while its characters live. Runs of
// spaces give empty pieces, which are dropped: "a  b" gives two words.
Words split(std::string_view text)
{
    Words words;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto end = text.find(' ', i);
        const auto piece = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        if (!piece.empty())
            words.push_back(piece);
        if (end == std::string_view::npos)
            break;
        i = end + 1;
    }
    return words;
}

// Takes words[from] up to, but not including, words[to]. Both bounds may lie past the end, which
// gives a shorter or empty text.
std::string join(const Words& words, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to && i < words.size(); ++i) {
        if (!text.empty())
            text += ' ';
        text += words[i];
    }
    return text;
}

// The whole text must be a number, read with a point as decimal sign whatever the locale: "12.5"
// gives 12.5, while "3x" and "soon" give nothing.
std::optional<double> number(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// substr() clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
bool contains(const Words& words, std::string_view word) { return std::find(words.begin(), words.end(), word) != words.end(); }

// Counts UTF-8 characters by skipping continuation bytes (those of the form 10xxxxxx), so "é"
// counts once although it takes two bytes.
std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Cuts just before the 25th character, never inside a multi-byte one. A stamp such as
// "2026-01-01T10:00:00.000Z" is exactly 24 characters, so the cut keeps the time and drops the
// rest of the line.
std::string first24(std::string_view line)
{
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) {
            if (count == 24)
                break;
            ++count;
        }
    }
    return std::string(line.substr(0, i));
}

// Only the success of the parse matters here; the role itself is thrown away.
bool isRole(std::string_view word)
{
    DeviceType role;
    return parse(word, &role);
}

// One decimal, and nothing below zero: 3 gives "3.0s", -1 gives "0.0s".
std::string seconds(double value) { return formatText("%.1f", std::max(0.0, value)) + "s"; }

// How often something happened and its longest duration in seconds. The two are updated
// independently, often from different lines.
struct Pair {
    long long count = 0;
    double longest = 0;
};

// The running totals of one summary. The "unknown" texts stay until a launch line replaces them.
struct Counts {
    std::string app = "unknown";
    std::string platform = "unknown";
    std::string system = "unknown";
    long long launches = 0;
    long long rides = 0;
    long long ended = 0;
    long long trainerDrops = 0;
    // Keyed by the first two words of a label, "role name"; the value is the longest label met for
    // that key.
    std::map<std::string, std::string> devices;
    std::map<std::string, Pair> dropouts;
    Pair unpowered;
    std::map<std::string, long long> failures;
    // Slowest acknowledged control answer in milliseconds; 0 means that none was measured.
    long long slowest = 0;

    // A line reads "<time> <area> <rest>". For "T sensor power silent 3s" the area is "sensor" and
    // the rest "power silent 3s". A line with fewer than two spaces is ignored. The views point
    // into `line`, so whatever is kept must be copied into a string.
    void read(std::string_view line)
    {
        const auto first = line.find(' ');
        if (first == std::string_view::npos)
            return;
        const auto second = line.find(' ', first + 1);
        if (second == std::string_view::npos)
            return;
        const std::string_view area = line.substr(first + 1, second - first - 1);
        const std::string_view rest = line.substr(second + 1);
        const Words words = split(rest);
        if (area == "app" && !words.empty() && words[0] == "launch")
            launch(words);
        else if (area == "ride")
            ride(rest, words);
        else if (area == "sensor")
            signal(words);
        else if (area == "trainer")
            control(rest, words);
        // Not part of the chain above: a trainer or sensor line can count there and also name a
        // device here. The words expected are roles, name, then "connect" or "connected".
        if ((area == "trainer" || area == "sensor" || area == "controller" || area == "bluetooth") && words.size() > 2 && (words[2] == "connect" || words[2] == "connected")) {
            std::string_view roles = words[0];
            std::size_t i = 0;
            // Roles may be joined by '+': "trainer+power tacx connected" gives the devices
            // "trainer tacx" and "power tacx". Pieces that are not a known role are passed over.
            // `i` may equal the size, where find() and substr() are still valid and give an empty
            // piece.
            while (i <= roles.size()) {
                const auto end = roles.find('+', i);
                const auto piece = roles.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
                if (!piece.empty() && isRole(piece))
                    device(std::string(piece) + " " + std::string(words[1]));
                if (end == std::string_view::npos)
                    break;
                i = end + 1;
            }
        }
    }

    void launch(const Words& words)
    {
        // Counted before the length check, so a launch line without a build still counts as a
        // launch.
        ++launches;
        if (words.size() < 3)
            return;
        app = std::string(words[1]) + " " + std::string(words[2]);
        static constexpr std::string_view platforms[] = {"iOS", "macOS", "Windows", "Linux"};
        // "launch 1.4 (212) macOS Version 14.5" gives platform "macOS" and system "Version 14.5".
        // When the fourth word is no listed platform, it belongs to the system text and the
        // platform of an earlier launch stays.
        if (words.size() >= 4 && std::find(std::begin(platforms), std::end(platforms), words[3]) != std::end(platforms)) {
            platform = std::string(words[3]);
            system = join(words, 4, words.size());
        } else {
            system = join(words, 3, words.size());
        }
    }

    void ride(std::string_view rest, const Words& words)
    {
        if (LogEvent::isRideStart(words)) {
            ++rides;
            const auto open = rest.find("devices=[");
            if (open != std::string_view::npos) {
                // 9 is the length of "devices=[". Without a closing bracket the list may be cut
                // short, so no device is taken from it.
                const auto from = open + 9;
                const auto close = rest.find(']', from);
                if (close != std::string_view::npos) {
                    const std::string_view list = rest.substr(from, close - from);
                    std::size_t i = 0;
                    while (i <= list.size()) {
                        const auto end = list.find(", ", i);
                        std::string piece(list.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
                        if (!piece.empty()) {
                            // " connected" is 10 characters with its space. It is removed so that
                            // the state does not become part of the label, which would make it
                            // look longer to device().
                            for (auto at = piece.find(" connected"); at != std::string::npos; at = piece.find(" connected"))
                                piece.erase(at, 10);
                            device(piece);
                        }
                        if (end == std::string_view::npos)
                            break;
                        i = end + 2;
                    }
                }
            }
        }
        if (!words.empty() && words[0] == "end")
            ++ended;
        if (words.size() >= 2 && words[0] == LogEvent::trainerDropped[0] && words[1] == LogEvent::trainerDropped[1])
            ++trainerDrops;
    }

    void signal(const Words& words)
    {
        // "silent" opens a dropout and "resumed" closes it, so only "silent" raises the count
        // while either may raise the longest time. A "resumed" without its "silent" still makes an
        // entry, printed as x0.
        if (words.size() > 2 && (words[1] == "silent" || words[1] == "resumed")) {
            double secs = 0;
            // Searches from the back for a word that is a number followed by "s". In "power silent
            // 3s while connected" that is "3s"; words that merely end in "s" fail the number test
            // and the search goes on.
            for (auto it = words.rbegin(); it != words.rend(); ++it) {
                if (!endsWith(*it, "s"))
                    continue;
                if (const auto value = number(it->substr(0, it->size() - 1))) {
                    secs = *value;
                    break;
                }
            }
            Pair& pair = dropouts[std::string(words[0])];
            if (words[1] == "silent")
                ++pair.count;
            pair.longest = std::max(secs, pair.longest);
        } else if (words.size() >= 3 && words[0] == "pedalling" && words[1] == "without" && words[2] == "power") {
            const auto last = words.back();
            // Drops the last character as the unit, so "7.5s" gives 7.5.
            const auto value = last.empty() ? std::nullopt : number(last.substr(0, last.size() - 1));
            // An "ended" line with a readable time only updates the longest stretch. Any other
            // line of this kind counts as a stretch, including an "ended" one whose time cannot be
            // read.
            if (words.size() >= 4 && words[3] == "ended" && value)
                unpowered.longest = std::max(*value, unpowered.longest);
            else
                ++unpowered.count;
        }
    }

    void control(std::string_view rest, const Words& words)
    {
        // Only answered commands give a round trip, so the time on a refused line does not enter
        // the maximum.
        if (contains(words, "ok") || contains(words, "ack")) {
            for (auto it = words.rbegin(); it != words.rend(); ++it) {
                if (!endsWith(*it, "ms"))
                    continue;
                const auto digit = it->find_first_of("0123456789");
                if (digit != std::string_view::npos) {
                    // The number runs from the first digit to the unit: in "took=120ms" the digit
                    // is at 5 and 3 characters remain, "120". It must be a whole number that fits,
                    // otherwise it is ignored.
                    const auto text = it->substr(digit, it->size() - 2 - std::min(digit, it->size() - 2));
                    long long value = 0;
                    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                    if (!text.empty() && error == std::errc() && end == text.data() + text.size())
                        slowest = std::max(slowest, value);
                }
                // Only the last word ending in "ms" is looked at, whether or not it held a number.
                break;
            }
        }
        // The checks from here on run from specific to general, and each returns once it has
        // counted, so a line adds at most one failure.
        if (!words.empty() && (words[0] == "ftms" || words[0] == "fec")) {
            std::optional<std::size_t> j;
            for (std::size_t i = 0; i < words.size() && !j; ++i) {
                if (words[i] == "refused" || words[i] == "failed" || words[i] == "timeout" || startsWith(words[i], "status="))
                    j = i;
            }
            if (j) {
                std::size_t t = words.size();
                // The key stops before the time or attempt number, which differ from line to line.
                // "ftms target_power refused result=not_supported 45ms" and the same line with
                // "52ms" thus share one key and add up.
                for (std::size_t i = *j; i < words.size(); ++i) {
                    if (endsWith(words[i], "ms") || startsWith(words[i], "attempt=")) {
                        t = i;
                        break;
                    }
                }
                std::string key = join(words, 0, 2);
                const std::string tail = join(words, *j, t);
                if (!tail.empty())
                    key += " " + tail;
                ++failures[key];
                return;
            }
        }
        if (rest == "control command timed out" || startsWith(rest, "ftms control lost")) {
            // Whatever follows "ftms control lost" is left out of the key, so all such lines are
            // counted together.
            ++failures[startsWith(rest, "ftms") ? std::string("ftms control lost") : std::string(rest)];
            return;
        }
        if (contains(words, "failed")) {
            const auto code = std::find_if(words.begin(), words.end(), [](auto w) { return startsWith(w, "code="); });
            // A general failure counts only when it carries a code; the stage is optional.
            if (code == words.end())
                return;
            const auto stage = std::find_if(words.begin(), words.end(), [](auto w) { return startsWith(w, "stage="); });
            // Strips colons that belong to the sentence and not to the code: "code=14:" becomes
            // "code=14".
            std::string_view codeWord = *code;
            while (!codeWord.empty() && codeWord.front() == ':')
                codeWord.remove_prefix(1);
            while (!codeWord.empty() && codeWord.back() == ':')
                codeWord.remove_suffix(1);
            std::string key = "trainer failed";
            if (stage != words.end())
                key += " " + std::string(*stage);
            key += " " + std::string(codeWord);
            ++failures[key];
        }
    }

    // Keeps one label per role and name. "trainer wahoo KICKR" replaces "trainer wahoo", as both
    // have the key "trainer wahoo" and the first has more characters. On equal length the earlier
    // label stays, and labels of fewer than two words are ignored.
    void device(const std::string& label)
    {
        const Words pieces = split(label);
        if (pieces.size() < 2)
            return;
        const std::string key = std::string(pieces[0]) + " " + std::string(pieces[1]);
        const auto found = devices.find(key);
        if (found == devices.end()) {
            if (!label.empty())
                devices.emplace(key, label);
        } else if (characters(label) > characters(found->second)) {
            found->second = label;
        }
    }

    std::string text(const std::vector<std::string>& lines, std::size_t omitted) const
    {
        std::string out = "[summary]\n";
        out += "app=" + app + " platform=" + platform + " os=" + system + "\n";
        // The window uses the first and last line as given; the times are not compared.
        out += "window=" + (lines.empty() ? std::string("none") : first24(lines.front())) + " to " + (lines.empty() ? std::string("none") : first24(lines.back())) + " lines=" + std::to_string(lines.size()) + " left_out=" + std::to_string(omitted) + "\n";
        out += "launches=" + std::to_string(launches) + " rides=" + std::to_string(rides) + " ended=" + std::to_string(ended) + " trainer_drops=" + std::to_string(trainerDrops) + "\n";
        std::string list;
        for (const auto& [key, label] : devices)
            list += (list.empty() ? "" : ", ") + label;
        out += "devices=" + (list.empty() ? std::string("none") : list) + "\n";
        list.clear();
        for (const auto& [key, pair] : dropouts)
            list += (list.empty() ? "" : "; ") + key + " x" + std::to_string(pair.count) + " longest " + seconds(pair.longest);
        out += "dropouts=" + (list.empty() ? std::string("none") : list) + "\n";
        // Shown only when a stretch was counted; a longest time alone still prints "none".
        out += "pedalling_without_power=" + (unpowered.count > 0 ? "x" + std::to_string(unpowered.count) + " longest " + seconds(unpowered.longest) : std::string("none")) + "\n";
        long long sum = 0;
        list.clear();
        for (const auto& [key, count] : failures) {
            sum += count;
            list += (list.empty() ? "" : "; ") + key + " x" + std::to_string(count);
        }
        out += "control_failures=" + (sum > 0 ? "x" + std::to_string(sum) + ": " + list : std::string("none")) + "\n";
        // The last line has no line break, so the caller decides what follows. A slowest answer of
        // 0 ms also prints "none".
        out += "control_round_trip_max=" + (slowest >= 1 ? std::to_string(slowest) + "ms" : std::string("none"));
        return out;
    }
};

} // namespace

std::string DiagnosticsSummary::make(const std::vector<std::string>& lines, std::size_t omitted)
{
    Counts counts;
    for (const auto& line : lines)
        counts.read(line);
    return counts.text(lines, omitted);
}

} // namespace tarvik
