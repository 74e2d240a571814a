// The event and club texts and rules in US English: rule chips, flags, counts and countdowns,
// spots stepping, member actions and their notes, calendar marks, templates and repeats.

#include "events/DeskClub.h"
#include "events/DeskClubCalendar.h"
#include "events/DeskClubMember.h"
#include "events/DeskClubTemplate.h"
#include "events/DeskEventFormat.h"
#include "events/DeskRepeat.h"
#include "events/DeskTextLocale.h"
#include "events/testing/DeskTextLocaleInternals.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Pins the locale around each test, because the expected texts are US English; the override is
// global and has to be dropped again afterwards.
class DeskEventTextsTest : public testing::Test {
protected:
    void SetUp() override { DeskTextLocaleInternals::overrideLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { DeskTextLocaleInternals::overrideLocale(std::nullopt); }
    // Builds the instant from local wall-clock time, to match the local calendar used below. The
    // year is fixed, so the weekdays that the tests rely on do not move.
    static Date at(int month, int day, int hour, int minute = 0, int year = 2026)
    {
        return Date::fromUnix(static_cast<double>(QDateTime(QDate(year, month, day), QTime(hour, minute)).toSecsSinceEpoch()));
    }
    const Calendar calendar = Calendar::systemLocal(2);
};

TEST_F(DeskEventTextsTest, RuleChipsFollowTheKind)
{
    DeskEvent e;
    e.detail = "2.5 W/kg";
    e.spots = 20;
    e.audience = DeskEvent::Audience::members;
    // Captures the event by reference, so each call reads the changes made to it since the last
    // one.
    const auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& rule : DeskEventFormat::rules(e))
            out.push_back(DeskEventFormat::text(rule));
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string> {"Kept together", "Gears", "2.5 W/kg", "Club members · 20 spots"}));
    // The detail is still set, but a race shows no pace chip.
    e.kind = DeskEvent::Kind::race;
    EXPECT_EQ(texts(), (std::vector<std::string> {"Real positions", "Gears", "Club members · 20 spots"}));
    // A workout together swaps the gears chip for ERG and leaves the pace out as well. Without
    // spots the audience chip is the audience alone.
    e.kind = DeskEvent::Kind::workoutTogether;
    e.spots.reset();
    e.audience = DeskEvent::Audience::link;
    EXPECT_EQ(texts(), (std::vector<std::string> {"Kept together", "ERG at your FTP", "Link only"}));
}

TEST_F(DeskEventTextsTest, FlagsLengthsUntilAndSpots)
{
    // Lower case is accepted, and the flag is made of two regional indicator symbols. Three
    // letters, a digit, or the last code, whose two letters are Cyrillic and only look like Latin
    // ones, give no flag.
    for (const auto& [code, flag] : {std::pair {"ee", std::optional<std::string>("\U0001F1EA\U0001F1EA")}, std::pair {"EST", std::optional<std::string>()},
                                     std::pair {"E1", std::optional<std::string>()}, std::pair {"ЕЕ", std::optional<std::string>()}})
        EXPECT_EQ(DeskEventFormat::flag(std::string(code)), flag) << code;
    EXPECT_FALSE(DeskEventFormat::flag(std::nullopt).has_value());
    for (const auto& [minutes, text] : {std::pair {0, "0 min"}, std::pair {121, "2 h 1 min"}, std::pair {720, "12 h"}})
        EXPECT_EQ(DeskEventFormat::length(minutes), text);
    const Date now = at(3, 10, 12);
    // Seconds are cut off, so 90 s is 1 minute, and a start that has just passed reads as 0
    // minutes and not as a negative number.
    for (const auto& [seconds, text] : {std::pair {90.0, "in 1 min"}, std::pair {-30.0, "in 0 min"}, std::pair {3.0 * 3600 + 300, "in 3 h 5 min"}})
        EXPECT_EQ(DeskEventFormat::until(now.addingSeconds(seconds), now), text);
    // From the next day on, calendar days are counted and not spans of 24 hours: from noon on the
    // 10th to 9:00 on the 13th is 69 hours, yet it reads "in 3 days".
    EXPECT_EQ(DeskEventFormat::until(at(3, 11, 18), now), "tomorrow");
    EXPECT_EQ(DeskEventFormat::until(at(3, 13, 9), now), "in 3 days");
    struct Step {
        std::optional<int> value;
        int step;
        std::optional<int> next;
    };
    // No value means no limit, and it lies one step above 45. A number between two stops moves to
    // the next stop in the direction of the step, so 23 goes to 25 or to 20. The lowest stop is 2,
    // which also catches a value of 1.
    for (const Step& c : {Step {std::nullopt, -1, 45}, Step {std::nullopt, 1, std::nullopt}, Step {45, 1, std::nullopt}, Step {20, 1, 25},
                          Step {23, 1, 25}, Step {23, -1, 20}, Step {2, -1, 2}, Step {1, -1, 2}, Step {50, -1, 45}, Step {20, 0, 19}})
        EXPECT_EQ(DeskEventFormat::stepSpots(c.value, c.step), c.next) << c.value.value_or(-1) << " " << c.step;
    EXPECT_EQ(DeskEventFormat::spots().size(), 25u);
    EXPECT_EQ(DeskEventFormat::lengths().size(), 22u);
    EXPECT_EQ(DeskEventFormat::ordinal(21), "21st");
    // Six days ahead the weekday alone is clear. Seven days ahead it would be the same weekday as
    // today, so the month appears.
    EXPECT_EQ(DeskEventFormat::badge(at(3, 16, 18), now).toStdString().rfind("Mon", 0), 0u);
    EXPECT_NE(DeskEventFormat::badge(at(3, 17, 18), now).indexOf(QStringLiteral("Mar")), -1);
}

TEST_F(DeskEventTextsTest, MemberActionsAndNotes)
{
    using A = DeskClubMember::Action;
    DeskClub club;
    club.name = "Harbour Riders";
    club.memberCount = 3;
    const DeskClubMember me {"me", "Ana Berg", "AB", DeskClubRole::owner, std::nullopt};
    const DeskClubMember admin {"b", "Bo Lind", "BL", DeskClubRole::admin, std::nullopt};
    const DeskClubMember member {"c", "Cy Paas", "CP", DeskClubRole::member, std::nullopt};
    const DeskClubMember owner {"d", "Dee Rand", "DR", DeskClubRole::owner, std::nullopt};
    struct Case {
        const DeskClubMember* row;
        DeskClubRole viewer;
        std::vector<A> actions;
    };
    // What a viewer may do depends on both roles. Owners get nothing on their own row, as they
    // have to hand the club over before leaving. An admin can leave and can act on plain members,
    // but not on the owner or on another admin; a plain member can act on nobody.
    for (const Case& c : {Case {&me, DeskClubRole::owner, {}}, Case {&me, DeskClubRole::admin, {A::leave}},
                          Case {&owner, DeskClubRole::admin, {}}, Case {&admin, DeskClubRole::owner, {A::removeAdmin, A::transferOwnership, A::remove}},
                          Case {&member, DeskClubRole::owner, {A::makeAdmin, A::transferOwnership, A::remove}},
                          Case {&member, DeskClubRole::admin, {A::makeAdmin, A::remove}}, Case {&admin, DeskClubRole::admin, {}},
                          Case {&member, DeskClubRole::member, {}}})
        EXPECT_EQ(c.row->actions(c.viewer), c.actions) << c.row->name << " " << static_cast<int>(c.viewer);
    // The club's role is that of the viewer, and it decides which note a row carries.
    club.role = DeskClubRole::owner;
    EXPECT_EQ(me.note(club), std::optional<std::string>("You own this club. To leave it, make someone else the owner first."));
    // With a single member there is nobody to hand the club to, so the note goes away.
    club.memberCount = 1;
    EXPECT_FALSE(me.note(club).has_value());
    club.role = DeskClubRole::admin;
    EXPECT_EQ(admin.note(club), std::optional<std::string>("Only the owner can change admins."));
    EXPECT_FALSE(member.note(club).has_value());
    // The title uses the full name and the body just the first one, "Cy".
    const auto transfer = member.confirmation(A::transferOwnership, club);
    EXPECT_EQ(transfer.title, "Make Cy Paas the owner?");
    EXPECT_EQ(transfer.body, "You stay on as an admin. Only Cy can hand it back.");
    EXPECT_EQ(member.confirmation(A::remove, club).body, "Cy leaves Harbour Riders and its rides. They can ask to join again.");
    EXPECT_EQ(member.confirmation(A::leave, club).title, "Leave Harbour Riders?");
    // A hyphen separates words like a space does. A single word gives its first two letters, or
    // one if it has no more, and blanks give nothing.
    for (const auto& [name, initials] : {std::pair {"night riders", "NR"}, std::pair {"road-runners", "RR"}, std::pair {"velo", "VE"},
                                         std::pair {"x", "X"}, std::pair {"   ", ""}})
        EXPECT_EQ(DeskClub::initials(name), initials) << name;
}

TEST_F(DeskEventTextsTest, RepeatsCalendarMarksAndTemplates)
{
    // Starting on 31 January, months without a 31st are skipped and not moved to their last day,
    // hence January, March, May, July and August.
    const DeskRepeat monthly {1, DeskRepeat::Unit::month};
    std::vector<int> days;
    for (const Date d : monthly.first(5, at(1, 31, 19), calendar))
        days.push_back(calendar.civil(d)->month);
    EXPECT_EQ(days, (std::vector<int> {1, 3, 5, 7, 8}));
    // An interval of 0 acts as 1. The end is exclusive: 3 and 10 March count and 17 March does
    // not, which makes two. For the same reason an empty span below gives no dates.
    EXPECT_EQ((DeskRepeat {0, DeskRepeat::Unit::week}).dates(at(3, 3, 19), at(3, 17, 19), calendar).size(), 2u);
    EXPECT_TRUE(monthly.dates(at(3, 3, 19), at(3, 3, 19), calendar).empty());
    // Asking for 0 dates still returns the first one.
    EXPECT_EQ(monthly.first(0, at(3, 3, 19), calendar).size(), 1u);

    DeskEvent weekly;
    weekly.title = "Tempo";
    weekly.startsAt = at(3, 3, 19);
    weekly.isGoing = true;
    weekly.repeats = DeskRepeat {1, DeskRepeat::Unit::week};
    DeskEvent nextMonth;
    nextMonth.title = "Late";
    // Midnight on 1 April is the first moment outside March, so this event must leave no mark on
    // the month.
    nextMonth.startsAt = at(4, 1, 0);
    // Any day of the month selects it. The weekly ride is spread from 3 March in steps of seven
    // days up to the 31st, and each mark carries the going state and the text of the series.
    const auto marks = DeskClubCalendar::days(at(3, 15, 12), {weekly, nextMonth}, {}, calendar);
    std::vector<int> marked;
    for (const auto& [day, mark] : marks) {
        marked.push_back(day);
        EXPECT_TRUE(mark.going);
        EXPECT_EQ(mark.upcoming, (std::vector<std::string> {DeskEventFormat::time(weekly.startsAt).toStdString() + " Tempo"}));
    }
    EXPECT_EQ(marked, (std::vector<int> {3, 10, 17, 24, 31}));
    EXPECT_EQ(DeskClubCalendar::weekdaySymbols(), (std::array<std::string, 7> {"M", "T", "W", "T", "F", "S", "S"}));

    // 2026-03-03 is a Tuesday.
    EXPECT_EQ(DeskClubTemplate::all(at(3, 3, 18, 59), calendar)[0].start, at(3, 3, 19));
    // A start that is exactly now no longer counts as ahead, so the template moves on by a week;
    // one minute earlier it still gives the same evening.
    EXPECT_EQ(DeskClubTemplate::all(at(3, 3, 19), calendar)[0].start, at(3, 10, 19));
    const auto templates = DeskClubTemplate::all(at(3, 3, 12), calendar);
    ASSERT_EQ(templates.size(), 3u);
    // 8 March is the Sunday after that Tuesday.
    EXPECT_EQ(templates[1].start, at(3, 8, 9, 30));
    EXPECT_EQ(templates[2].kind, DeskEvent::Kind::workoutTogether);
    EXPECT_EQ(templates[2].line().rfind("Thu " + DeskEventFormat::time(templates[2].start).toStdString() + " · 65 min · ", 0), 0u);
    // A draft made from a template carries the given club, repeats weekly and is open to everyone.
    const DeskHostDraft draft = templates[0].draft("harbour");
    EXPECT_EQ(draft.clubID, std::optional<std::string>("harbour"));
    EXPECT_EQ(draft.repeats, (DeskRepeat {1, DeskRepeat::Unit::week}));
    EXPECT_TRUE(draft.everyone);
}

} // namespace
} // namespace tarvik
