/*
 * Turns the text of a course file into a workout in two stages. `parse` walks the lines once,
 * sorting them by section into header entries, points and cues, then picks the scale for the
 * targets and converts points and cues to seconds from the first point and fractions of FTP.
 * `blocks` then joins neighbouring points into segments and hands each cue to the segment that
 * holds it. The conversion has to finish first, because `blocks` compares times and powers exactly
 * and relies on their rounding.
 */
#include "training/CourseFileCodec.h"

#include "training/UnicodeText.h"
#include "training/WorkoutFileError.h"
#include "training/WorkoutFileImport.h"
#include "training/WorkoutValidationError.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tarvik::CourseFileCodec {

namespace {

// Too many points or cues fail the whole file, whereas an overlong cue is only cut short.
constexpr std::size_t maximumPoints = 20000;
constexpr std::size_t maximumCues = 10000;
constexpr std::size_t maximumCueCharacters = 500;

// `none` covers the text before the first title, unknown sections and whatever follows an end
// marker; its lines are skipped.
enum class Section { none,
                     header,
                     data,
                     text };

// Splits at runs of spaces and tabs, dropping empty fields.
std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) result.push_back(line.substr(start, i - start));
    }
    return result;
}

// Reads one cue in either of two layouts: fields split by tabs, or a time, spaces and the message.
// A line that does not fit gives no cue instead of an error, so a bad cue does not cost the rider
// the workout.
std::optional<WorkoutCue> textCue(std::string_view line)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // `<=` lets the piece after the last tab, possibly empty, go through the loop; `start` then
    // passes the end and stops it.
    while (start <= line.size()) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) tab = line.size();
        const std::string_view piece = trimBlanksAndByteOrderMark(line.substr(start, tab - start));
        if (!piece.empty()) pieces.push_back(piece);
        start = tab + 1;
    }

    std::optional<double> time;
    std::string message;
    // Fewer than two filled pieces means that tabs did not separate a time from a message. The
    // message is taken from the line as it stands, so runs of spaces inside it survive: "90
    // Hold   it" gives "Hold   it".
    if (pieces.size() < 2) {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        std::size_t rest = space;
        while (rest < line.size() && line[rest] == ' ') ++rest;
        if (rest >= line.size()) return std::nullopt;
        time = parseDouble(line.substr(0, space));
        if (!time) return std::nullopt;
        message = std::string(line.substr(rest));
    } else {
        time = parseDouble(pieces.front());
        if (!time) return std::nullopt;
        std::size_t last = pieces.size();
        // A trailing number after the message is a display duration.
        if (pieces.size() > 2 && parseDouble(pieces.back())) --last;
        // Pieces between the time and the optional duration form one message: "60", "A", "B", "5"
        // becomes "A B". With just two pieces a number is the message itself, as in "60" and "10".
        for (std::size_t i = 1; i < last; ++i) {
            if (i > 1) message += ' ';
            message.append(pieces[i]);
        }
    }
    message = prefixCharacters(trimBlanksAndByteOrderMark(message), maximumCueCharacters);
    // Cue times are seconds within one day, with 86400 still allowed. The finite test comes first
    // because NaN would pass both range comparisons.
    if (!std::isfinite(*time) || *time < 0 || *time > 86400 || message.empty()) return std::nullopt;
    return WorkoutCue {std::round(*time), std::move(message)};
}

std::string lineNumberMessage(std::size_t number, std::string_view what)
{
    return "Line " + std::to_string(number) + " of the course data " + std::string(what);
}

} // namespace

Result parse(std::string_view text, const std::string& name, bool percent, std::optional<int> riderFTP)
{
    std::map<std::string, std::string> header;
    std::optional<std::string> units;
    std::vector<Point> points;
    std::vector<WorkoutCue> cues;
    Section section = Section::none;

    // Handles one line according to the section set by the last title. `number` serves only the
    // error messages.
    const auto readLine = [&](std::string_view raw, std::size_t number) {
        const std::string_view line = trimBlanksAndByteOrderMark(raw);
        if (line.empty()) return;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string title = upperCasedAscii(trimBlanksAndByteOrderMark(line.substr(1, line.size() - 2)));
            // End markers such as "[END COURSE DATA]" match none of the titles and so close the
            // section.
            section = title == "COURSE HEADER" ? Section::header
                      : title == "COURSE DATA" ? Section::data
                      : title == "COURSE TEXT" ? Section::text
                                               : Section::none;
            return;
        }
        switch (section) {
        case Section::none:
            return;
        case Section::header: {
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) {
                // A header line without "=" is the column line; if there are several, the last one
                // counts.
                units = upperCasedAscii(line);
            } else {
                header[upperCasedAscii(trimBlanksAndByteOrderMark(line.substr(0, equals)))] =
                    std::string(trimBlanksAndByteOrderMark(line.substr(equals + 1)));
            }
            return;
        }
        case Section::data: {
            const auto parts = fields(line);
            std::optional<double> minutes;
            std::optional<double> target;
            if (parts.size() >= 2) {
                minutes = parseDouble(parts[0]);
                target = parseDouble(parts[1]);
            }
            // "4  LAP": a lap marker other programs write between the points; it sets no target.
            if (parts.size() >= 2 && minutes && std::isfinite(*minutes) && *minutes >= 0 && !target &&
                upperCasedAscii(parts[1]) == "LAP")
                return;
            // A line with fewer than two fields leaves both values empty and is refused here too.
            // Infinity and NaN must not get through, as the rounding and comparisons later on need
            // real numbers.
            if (!minutes || !target || !std::isfinite(*minutes) || !std::isfinite(*target) || *minutes < 0 ||
                *target < 0) {
                throw WorkoutFileError(lineNumberMessage(number, "is not a time and a target."));
            }
            // Equal times are allowed: two points at the same minute with different targets are
            // how a file writes a sudden step.
            if (!points.empty() && *minutes < points.back().seconds) {
                throw WorkoutFileError(lineNumberMessage(number, "goes back in time."));
            }
            if (points.size() >= maximumPoints) throw WorkoutValidationError();
            points.push_back({*minutes, *target});
            return;
        }
        case Section::text:
            // Checked before the line is read, so once the limit is reached any further line with
            // text fails, even one that would give no cue.
            if (cues.size() >= maximumCues) throw WorkoutValidationError();
            if (auto cue = textCue(line)) cues.push_back(std::move(*cue));
            return;
        }
    };

    // Every line-break code point ends a line, so CR LF leaves an empty line between the two.
    std::size_t lineStart = 0;
    std::size_t lineNumber = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        // `nextCodePoint` moves `i` past the character, so `at` marks the end of the line and `i`
        // the start of the next one, however many bytes the break takes.
        if (isLineBreak(nextCodePoint(text, i))) {
            readLine(text.substr(lineStart, at - lineStart), lineNumber);
            ++lineNumber;
            lineStart = i;
        }
    }
    // The last line may lack a break. If the text ends with one, this passes an empty line, which
    // is ignored.
    readLine(text.substr(lineStart), lineNumber);

    if (points.size() < 2) {
        throw WorkoutFileError("The file has no course data: it needs at least two time and target lines.");
    }

    const auto unitsContain = [&](std::string_view word) { return units && units->find(word) != std::string::npos; };
    double scale = 100.0;
    std::optional<int> assumedFTP;
    // The column line outranks the caller's default, and PERCENT outranks WATTS should both
    // appear.
    const bool percentMode = unitsContain("PERCENT") || (!unitsContain("WATTS") && percent);
    if (!percentMode) {
        std::optional<double> fileFTP;
        if (const auto it = header.find("FTP"); it != header.end()) {
            std::string numeric;
            // Keeps digits and points only, so "250 W" reads as 250.
            for (const char ch : it->second) {
                if ((ch >= '0' && ch <= '9') || ch == '.') numeric += ch;
            }
            fileFTP = parseDouble(numeric);
        }
        if (fileFTP && *fileFTP > 0) {
            scale = *fileFTP;
        } else if (riderFTP && *riderFTP > 0) {
            scale = *riderFTP;
            // Set only on this path, so the caller can tell that the result depends on the rider's
            // FTP.
            assumedFTP = riderFTP;
        } else {
            throw WorkoutFileError(std::string(WorkoutFileImport::missingFTP));
        }
    }

    // Each time is rounded on its own before the start is subtracted, so rounding errors do not
    // add up along the course.
    const double t0 = std::round(points.front().seconds * 60.0);
    for (auto& point : points) {
        point.seconds = std::round(point.seconds * 60.0) - t0;
        // Four decimals make equal targets compare equal in `blocks`; 100 W at an FTP of 250
        // becomes 0.4.
        point.power = std::round(point.power / scale * 10000.0) / 10000.0;
    }
    // Cue times count on the file's clock as well. With a first point at 2 minutes, a cue at 150 s
    // moves to 30, and one at 100 s becomes -20 and falls outside all segments.
    for (auto& cue : cues) cue.offset -= t0;

    Result result;
    result.workout.name = name;
    if (const auto it = header.find("DESCRIPTION"); it != header.end() && !it->second.empty()) {
        result.workout.description = it->second;
    }
    result.workout.blocks = blocks(points, cues);
    result.assumedFTP = assumedFTP;
    return result;
}

// Expects points in time order. Fewer than two points give no blocks.
std::vector<WorkoutBlock> blocks(const std::vector<Point>& points, const std::vector<WorkoutCue>& cues)
{
    struct Segment {
        double start;
        double end;
        double from;
        double to;
    };
    std::vector<Segment> segments;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        // Two points at one time are a jump in target and fill no time, so they make no segment.
        if (!(a.seconds < b.seconds)) continue;
        if (a.power == b.power && !segments.empty()) {
            Segment& last = segments.back();
            // Extends a flat segment instead of adding another, so 0, 5 and 10 minutes at 60%
            // become one block of 600 s. Ramps are not joined, even when their slopes match.
            if (last.from == last.to && last.from == a.power && last.end == a.seconds) {
                last.end = b.seconds;
                continue;
            }
        }
        segments.push_back({a.seconds, b.seconds, a.power, b.power});
    }

    // Cues by time, so each segment finds its own without scanning them all; within a segment
    // they keep the order of the file.
    std::vector<std::size_t> byTime(cues.size());
    for (std::size_t i = 0; i < byTime.size(); ++i) byTime[i] = i;
    std::stable_sort(byTime.begin(), byTime.end(),
                     [&](std::size_t a, std::size_t b) { return cues[a].offset < cues[b].offset; });

    std::vector<WorkoutBlock> result;
    result.reserve(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        auto it = std::lower_bound(byTime.begin(), byTime.end(), segment.start,
                                   [&](std::size_t index, double start) { return cues[index].offset < start; });
        std::vector<std::size_t> inside;
        // The range is half-open: a cue on a boundary belongs to the segment that starts there,
        // and one at the very end of the course is dropped.
        for (; it != byTime.end() && cues[*it].offset < segment.end; ++it) inside.push_back(*it);
        // The indices are in time order here; sorting them brings back the order of the file.
        std::sort(inside.begin(), inside.end());
        std::vector<WorkoutCue> segmentCues;
        segmentCues.reserve(inside.size());
        for (const std::size_t index : inside) {
            // Block cues count from the start of their block: 90 s in a segment from 60 to 120
            // becomes 30.
            segmentCues.push_back({cues[index].offset - segment.start, cues[index].message});
        }
        const double duration = segment.end - segment.start;
        if (segment.from == segment.to) {
            result.push_back(WorkoutBlock::steady(duration, segment.from, std::nullopt, std::move(segmentCues)));
            continue;
        }
        // Position and direction decide together. A lone falling ramp is both first and last,
        // fails the warm-up test and becomes a cool-down.
        RampKind kind = RampKind::ramp;
        if (i == 0 && segment.to > segment.from) {
            kind = RampKind::warmup;
        } else if (i + 1 == segments.size() && segment.to < segment.from) {
            kind = RampKind::cooldown;
        }
        result.push_back(
            WorkoutBlock::ramp(duration, segment.from, segment.to, kind, std::nullopt, std::move(segmentCues)));
    }
    return result;
}

} // namespace tarvik::CourseFileCodec
