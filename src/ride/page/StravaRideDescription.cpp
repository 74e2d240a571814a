/*
 * Holds the logic behind the switch for a ride's Strava description. setOn() turns the rider's
 * choice into a draft or clears it, and note() picks its text from that draft, the effective
 * choice and the host's style. The preview and web site helpers are static and work from their
 * arguments alone.
 */
#include "ride/page/StravaRideDescription.h"

#include "foundation/StringTable.h"

namespace tarvik {

void StravaRideDescription::setOn(bool on)
{
    // While the saved choice is unknown every setting stays a draft, but changed() remains false
    // until `saved` is filled in.
    if (saved && on == *saved)
        draft.reset();
    else
        draft = on;
}

std::optional<StravaRideDescription::Note> StravaRideDescription::note(NoteStyle style, const std::string& site) const
{
    const bool on = isOn();
    // Any draft counts here, even one made before the saved choice is known. Each style returns
    // from the switch, so the code below runs only without a draft.
    if (draft) {
        switch (style) {
        case NoteStyle::desktop:
            return Note {StringTable::lookup("Saved when you press Done."),
                         StringTable::lookup(on ? "Adds it to this ride and becomes your setting for all future Strava uploads."
                                                : "Removes it from this ride and becomes your setting for all future Strava uploads.")};
        case NoteStyle::phoneReview:
            return Note {StringTable::lookup("Saved when you tap Save."), StringTable::lookup("Also your setting for future Strava uploads.")};
        case NoteStyle::phoneSaved:
            return Note {StringTable::lookup("Saved when you tap Done."), StringTable::lookup("Also your setting for future Strava uploads.")};
        }
    }
    if (on)
        return std::nullopt;
    if (style != NoteStyle::desktop)
        return Note {std::nullopt, StringTable::lookup("Off for your Strava uploads.")};
    // The looked-up text ends in a space because the site and the full stop are appended to it; a
    // translation has to keep that order.
    return Note {std::nullopt,
                 StringTable::lookup("Off for your Strava uploads. Turn on to add the course, a highlight and ") + site + "."};
}

std::vector<std::string> StravaRideDescription::previewLines(const std::optional<std::string>& reported,
                                                             const std::optional<std::string>& courseName,
                                                             const std::string& site)
{
    std::vector<std::string> lines;
    if (reported) {
        std::string::size_type start = 0;
        // The bound includes the end, so a final line without a newline and an empty text both
        // finish: start moves to size + 1 and the loop stops.
        while (start <= reported->size()) {
            auto end = reported->find('\n', start);
            if (end == std::string::npos)
                end = reported->size();
            std::string line = reported->substr(start, end - start);
            // Drops the carriage return of a CRLF ending, which would otherwise stay on the line.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Lines of only spaces and tabs are skipped; other lines keep their indentation.
            if (line.find_first_not_of(" \t") != std::string::npos)
                lines.push_back(std::move(line));
            start = end + 1;
        }
    }
    // Checked after filtering, so a report of nothing but blank lines also falls through to the
    // default lines.
    if (!lines.empty())
        return lines;
    if (courseName && !courseName->empty())
        lines.push_back("\U0001F4CD " + *courseName);
    lines.push_back("\u2728 " + StringTable::lookup("A highlight from this ride"));
    lines.push_back("\U0001F6B4 " + site);
    return lines;
}

std::string StravaRideDescription::website(const std::string& url)
{
    std::string host = url;
    if (const auto scheme = host.find("://"); scheme != std::string::npos)
        host.erase(0, scheme + 3);
    if (const auto path = host.find('/'); path != std::string::npos)
        host.erase(path);
    if (host.rfind("www.", 0) == 0)
        host.erase(0, 4);
    return host;
}

// Matches the exact, case-sensitive names. On an unknown name it returns false and leaves *out
// untouched, so the caller's default survives.
bool parse(const std::string& raw, StravaRideDescription::NoteStyle* out)
{
    using S = StravaRideDescription::NoteStyle;
    if (raw == "desktop")
        *out = S::desktop;
    else if (raw == "phoneReview")
        *out = S::phoneReview;
    else if (raw == "phoneSaved")
        *out = S::phoneSaved;
    else
        return false;
    return true;
}

} // namespace tarvik
