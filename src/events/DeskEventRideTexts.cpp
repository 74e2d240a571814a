// The texts and rules of the in-ride event views.
#include "events/DeskEventFormat.h"

#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "ride/analysis/RideFormat.h"

#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

// Builds the lines that the in-ride views show and decides when an event counts as done. The pace
// line starts from the event's free detail text: pace reads a range out of it, and panelStatus
// prints that range and compares the rider with it. Where the text yields no range, the panel gets
// no status line.
std::string oneDecimal(double value)
{
    return RideStat::decimal(value, 1);
}

} // namespace

// Counts gaps of up to 40 in either direction, 40 included: -12, 40 and 55 give "2 of 3". An empty
// list gives "0 of 0".
std::string DeskEventFormat::inGroup(const std::vector<double>& gaps)
{
    long long near = 0;
    for (const double gap : gaps)
        if (std::abs(gap) <= 40)
            ++near;
    return std::to_string(near) + " of " + std::to_string(gaps.size());
}

std::string DeskEventFormat::text(DeskPaceCheck check)
{
    switch (check) {
    case DeskPaceCheck::below: return StringTable::lookup("Below the pace");
    case DeskPaceCheck::onPace: return StringTable::lookup("On pace");
    case DeskPaceCheck::above: break;
    }
    return StringTable::lookup("Above the pace, ease off");
}

bool DeskEventFormat::isDone(const DeskEvent& event, Date now)
{
    if (now < event.startsAt)
        return false;
    // The end itself counts as done: a 60-minute event from 18:00 is done from 19:00:00 on.
    if (event.minutes && event.startsAt.addingSeconds(*event.minutes * 60.0) > now)
        return false;
    // The clock ends only group rides; for other kinds the answer stays false however late it is.
    return event.kind == DeskEvent::Kind::groupRide;
}

std::string DeskEventFormat::panelEyebrow(const DeskEvent& event)
{
    std::string out = kind(event.kind);
    // A workout together is marked whatever its `keepTogether` says; a group ride follows the
    // flag.
    const bool kept = event.kind == DeskEvent::Kind::workoutTogether ||
                      (event.kind == DeskEvent::Kind::groupRide && event.keepTogether);
    if (kept)
        out += " · " + StringTable::lookup("Kept together");
    return out;
}

// Takes the first two numbers found anywhere in the text, so "2,0-2.5 W/kg" gives 2.0 and 2.5. The
// hyphen only separates: a sign is not part of a run.
std::optional<std::pair<double, double>> DeskEventFormat::pace(const std::optional<std::string>& detail)
{
    if (!detail || detail->find("W/kg") == std::string::npos)
        return std::nullopt;
    std::vector<double> numbers;
    std::string run;
    const auto flush = [&] {
        if (run.empty())
            return;
        // from_chars reads only a point as the decimal mark, whatever the locale.
        for (char& c : run)
            if (c == ',')
                c = '.';
        double value = 0;
        const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
        // The whole run must parse: "2.0." leaves a point over and is dropped.
        if (error == std::errc() && end == run.data() + run.size())
            numbers.push_back(value);
        run.clear();
    };
    for (const char c : *detail) {
        if ((c >= '0' && c <= '9') || c == '.' || c == ',')
            run += c;
        else
            flush();
    }
    // A number at the very end of the text has no character after it to close its run.
    flush();
    if (numbers.size() < 2 || numbers[0] > numbers[1])
        return std::nullopt;
    return std::pair {numbers[0], numbers[1]};
}

// The order of the checks sets the priority: being dropped hides everything else, and a workout
// together shows its group count instead of a pace.
DeskEventPanelStatus DeskEventFormat::panelStatus(const DeskEvent& event, const std::vector<double>& gaps,
                                                  std::optional<double> wattsPerKg, bool dropped)
{
    DeskEventPanelStatus status;
    if (dropped) {
        status.dropped = true;
        return status;
    }
    if (event.kind == DeskEvent::Kind::workoutTogether) {
        status.label = StringTable::lookup("In the group");
        status.value = inGroup(gaps);
        return status;
    }
    const auto range = pace(event.detail);
    if (!range)
        return status;
    status.label = localizedText("Pace %1$@–%2$@ W/kg", oneDecimal(range->first), oneDecimal(range->second));
    if (!wattsPerKg)
        return status;
    const double w = *wattsPerKg;
    status.value = localizedText("You %@", oneDecimal(w));
    // Both ends belong to the range: for 2.0 to 2.5, a rider at 2.5 is on pace and one at 2.6 is
    // above. The unrounded value is compared, not the printed one.
    status.check = w > range->second ? DeskPaceCheck::above : w >= range->first ? DeskPaceCheck::onPace : DeskPaceCheck::below;
    return status;
}

// A missing length is passed on as 0 minutes. The rider count appears from two riders up, widened
// to match the %lld in the text.
std::string DeskEventFormat::doneLine(const DeskEvent& event, int riders)
{
    const std::string time = length(event.minutes.value_or(0));
    if (riders < 2)
        return localizedText("%@. Keep riding or end the ride.", time);
    return localizedText("%1$@ with %2$lld riders. Keep riding or end the ride.", time, static_cast<long long>(riders));
}

} // namespace tarvik
