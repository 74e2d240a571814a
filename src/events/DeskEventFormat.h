#pragma once

#include "events/DeskEvent.h"
#include "events/DeskEventPanelStatus.h"
#include "events/DeskPaceCheck.h"
#include "events/DeskEventRider.h"
#include "events/DeskEventRule.h"
#include "events/DeskHostDraft.h"
#include "events/DeskRepeat.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

struct Route;

// The texts of events: dates, times, countdowns, lengths, repeats, counts, the event sheet's
// rule chips and lines, and the few texts the start pen and the ride page read. Dates and times
// are local, in the locale of `DeskTextLocale`; fixed texts are keys of the string table; parts
// are joined by " · ". Pure; main thread in practice.
struct DeskEventFormat {
    // "Workout together" for "workout_together", "Race" for "race", "Group ride" for any other.
    static std::string kind(const std::string& kind);
    // The same for a kind of the app's own.
    static std::string kind(DeskEvent::Kind kind);
    // "You'll be moved to the start in 2:25." with the seconds left until the call-up, as the
    // pen's clock beside it counts them (rounded up), and, with two or more going, how many warm up.
    static std::string warmUpLine(int warming, int going, double callUpIn);
    // Who can open the event's link, by its audience.
    static std::string linkReach(const DeskEvent& event);
    // Where a hosted ride is listed, by the draft's audience.
    static std::string privacyLine(const DeskHostDraft& draft);
    // Seconds until the event's end once started with a known length; none otherwise.
    static std::optional<double> left(const DeskEvent& event, Date now);
    // In-ride texts and rules. "3 of 5": the gaps (metres) within 40 m either way, of all.
    static std::string inGroup(const std::vector<double>& gaps);
    // "Below the pace", "On pace", "Above the pace, ease off".
    static std::string text(DeskPaceCheck check);
    // A group ride whose set length has run out (or that has none) once started; never a
    // workout together or a race, which end in their own way.
    static bool isDone(const DeskEvent& event, Date now);
    // The kind's name, with "Kept together" for a workout together or a kept-together group ride.
    static std::string panelEyebrow(const DeskEvent& event);
    // The first two numbers of a detail that says "W/kg", as a range low..high; none when the
    // detail has no such pair or the first is above the second.
    static std::optional<std::pair<double, double>> pace(const std::optional<std::string>& detail);
    // The group panel's status block. Only the rows' gaps are read.
    static DeskEventPanelStatus panelStatus(const DeskEvent& event, const std::vector<double>& gaps,
                                            std::optional<double> wattsPerKg, bool dropped);
    // "45 min with 7 riders. Keep riding or end the ride.", without the count under 2 riders.
    static std::string doneLine(const DeskEvent& event, int riders);
    // The parts that are not empty, joined by " · ".
    static QString joined(const QStringList& parts);

    // The time of day in the locale's short style, no seconds.
    static QString time(Date date);
    static QString time(Date date, const QLocale& locale);
    // "Tue 14 Nov", with the year only when `date` and `now` lie in different years.
    static QString date(Date date, Date now);
    static QString date(Date date, Date now, const QLocale& locale);
    // "November 2023".
    static QString month(Date date);
    // "Tue".
    static QString weekday(Date date);
    // "Tuesday 14 November".
    static QString longDate(Date date);
    // "Today", "Tomorrow", else "Tue 14".
    static QString day(Date date, Date now);
    // "Today" or the weekday, a blank and the time.
    static QString when(Date date, Date now);
    // `when` within six days ahead (and for past days), later "Tue 21 Nov 18:30".
    static QString badge(Date date, Date now);
    // Whole days from `date`'s day to `now`'s, positive for a past date; 0 when unknown.
    static int daysAgo(Date date, Date now, const Calendar& calendar);
    // "in 5 min", "in 3 h 5 min" under 20 hours; then "tomorrow" or "in 3 days".
    static std::string until(Date start, Date now);
    // "1st", "2nd" in the locale; the plain digits when it has no ordinal form.
    static std::string ordinal(long long n);
    // "45 min", "119 min", "2 h", "2 h 30 min".
    static std::string length(int minutes);
    // "%lld laps" when the event counts laps, else its minutes; none without either.
    static std::optional<std::string> length(const DeskEvent& event);
    // The course's short name, the length and the detail, joined.
    static std::string courseLine(const DeskEvent& event);
    // "3 of 10 going" with a seat limit, else "3 going"; none without a count or a limit.
    static std::optional<std::string> going(const DeskEvent& event);
    // The repeat phrase of a series starting at `start`, long ("Weekly on Tuesday at 18:30") or
    // short ("Every Tue 18:30").
    static QString repeats(const DeskRepeat& rule, Date start, bool isShort);
    // The host form's seat limits (2 to 20, then 25 to 50 by 5) and lengths in minutes.
    static const std::vector<int>& spots();
    static const std::vector<int>& lengths();
    // The seat limit one step up (towards no limit) or down from `value`; none is no limit.
    static std::optional<int> stepSpots(std::optional<int> value, int step);

    // The event sheet's rule chips, in order.
    static std::vector<DeskEventRule> rules(const DeskEvent& event);
    static std::string text(const DeskEventRule& rule);
    // The club name of an id, from the rider's clubs first, then the clubs known as hosts.
    using ClubName = std::function<std::optional<std::string>(const std::string& clubID)>;
    // The rider's name, the club's name (empty when unknown) or "tarvik".
    static std::string hostName(const DeskEvent& event, const ClubName& clubName);
    // The day ("Today", "Tomorrow", else the long date), " · " and the start–end times.
    static QString dateAndTimes(const DeskEvent& event, Date now);
    // The length and the short repeat phrase, joined.
    static QString lengthAndRepeat(const DeskEvent& event);
    // "23:59:59" under a day; later "tomorrow" or "in 3 days"; none once the start has come.
    static std::optional<std::string> countdown(Date start, Date now);
    // Under the sign-up button: when the pen opens, or that every seat is taken.
    static QString signUpLine(const DeskEvent& event);
    // The riders with the rider first while signed up (a blank entry when the list lacks them),
    // and the larger of their number and `going`.
    static std::pair<std::vector<DeskEventRider>, int> riders(const DeskEvent& event);
    // "Nobody yet. Be the first.", "You, Lena and Bo", "You, Lena, Bo and 4 more".
    static std::string goingLine(const DeskEvent& event);
    // An about text's inline markdown (strong, emphasis, strikethrough, code and links) as rich
    // text: everything else, block marks such as headings and list dashes included, stays
    // literal and escaped, white space and line breaks as written; a mark without its end is
    // literal too. Only web and mail links become links.
    static QString rich(const std::string& text);

    // The flag emoji of a two-letter country code; none for anything else.
    static std::optional<std::string> flag(const std::optional<std::string>& code);
    // Where ("12.3 km") and what ("240 m · 4.5 %") at a distance along the course.
    static std::pair<std::string, std::string> profilePoint(const Route& route, double distance);
};

} // namespace tarvik
