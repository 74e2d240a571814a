// The hosting sheet's rules as tables: the length stepper over the offered lengths (and lengths
// outside them), the typed number box (cleaning, typing, settling), the repeat controls, the
// gates of the steps (a start in the past, a workout together without its workout) and the spot
// stepper's bounds.

#include "events/DeskEventFormat.h"
#include "events/DeskHostDraft.h"
#include "hosting/DeskHostLength.h"
#include "hosting/DeskNumberEntry.h"
#include "hosting/DeskRepeatEditor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvik {
namespace {

// Each row checks the neighbours and both button states together, so a button that is off always
// goes with a length that stays put: 15 cannot shorten and shorter(15) is 15.
TEST(DeskHostLength, StepsOverTheOfferedLengthsAndStopsAtTheEnds)
{
    struct Case {
        int minutes;
        int shorter;
        int longer;
        bool canShorten;
        bool canLengthen;
    };
    // The gaps widen along the list (105 to 120, then 120 to 150, then 360 to 420), which shows
    // that a step is a list position and not a fixed number of minutes.
    const Case cases[] = {
        {60, 45, 75, true, true},
        {15, 15, 30, false, true},
        {720, 660, 720, true, false},
        {120, 105, 150, true, true},
        {360, 330, 420, true, true},
        // Not an offered length: it stands on the next one up, which it skips.
        {47, 45, 75, true, true},
        {65, 60, 90, true, true},
        // Out of range either way.
        {5, 15, 30, false, true},
        {800, 660, 720, true, false},
        {0, 15, 30, false, true},
    };
    for (const Case& c : cases) {
        // Names the row's input in a failure, since the expectations below share their lines
        // between all rows.
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(DeskHostLength::shorter(c.minutes), c.shorter);
        EXPECT_EQ(DeskHostLength::longer(c.minutes), c.longer);
        EXPECT_EQ(DeskHostLength::canShorten(c.minutes), c.canShorten);
        EXPECT_EQ(DeskHostLength::canLengthen(c.minutes), c.canLengthen);
    }
}

// Runs the two calls in the order the box needs them: the text is cleaned first, and the cleaned
// text decides whether a number is stored.
TEST(DeskNumberEntry, KeepsOnlyThreeNumbersAndStoresWhatIsInRangeWhileTyping)
{
    struct Case {
        std::string text;
        std::string clean;
        std::optional<int> typed;
    };
    const DeskNumberEntry entry {2, 50};
    // "-5" loses its sign in cleaning and is then read as 5. "1234" is cut to "123", which is
    // above 50, so nothing is stored. "007" keeps its zeros as text but reads as 7.
    const Case cases[] = {
        {"1a2", "12", 12},
        {"1234", "123", std::nullopt},
        {"7", "7", 7},
        {"0", "0", std::nullopt},
        {"75", "75", std::nullopt},
        {"007", "007", 7},
        {"", "", std::nullopt},
        {"-5", "5", 5},
        // An Arabic-Indic seven is a number but no ASCII digit: kept, never read.
        {"\xd9\xa7", "\xd9\xa7", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DeskNumberEntry::clean(c.text), c.clean);
        // typed() expects clean text: the raw "1a2" would read as no number at all, while its
        // cleaned form "12" is stored.
        EXPECT_EQ(entry.typed(DeskNumberEntry::clean(c.text)), c.typed);
    }
}

// Settling, unlike typing, has to end in a number, so each row gives the value held before as the
// fallback.
TEST(DeskNumberEntry, SettlingFallsBackToTheHeldValueAndPullsIntoTheRange)
{
    struct Case {
        std::string text;
        int value;
        int settled;
    };
    const DeskNumberEntry entry {2, 50};
    // "0" is a readable number, so the held 10 plays no part and the result is the lower end, 2.
    // An empty text cannot be read, so the held 12 stands.
    const Case cases[] = {
        {"0", 10, 2},
        {"75", 7, 50},
        {"", 12, 12},
        {"\xd9\xa7", 12, 12},
        {"007", 7, 7},
        {"999", 7, 50},
        // A held value outside the range is pulled in too.
        {"", 60, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(entry.commit(c.text, c.value), c.settled);
    }
    // The text survives only when both conditions hold: the second call takes away the focus, the
    // third changes the number.
    EXPECT_TRUE(DeskNumberEntry::keepsText("007", 7, true));
    EXPECT_FALSE(DeskNumberEntry::keepsText("007", 7, false));
    EXPECT_FALSE(DeskNumberEntry::keepsText("7", 8, true));
}

// Covers the switch between once and regularly, the stepping of the interval and the change of
// unit, each with a rule set and, for the first two, with none.
TEST(DeskRepeatEditor, RegularlyStartsWeeklyAndTheIntervalStaysWithinOneToTwelve)
{
    const std::optional<DeskRepeat> none;
    EXPECT_EQ(DeskRepeatEditor::regularly(none, true), (DeskRepeat {1, DeskRepeat::Unit::week}));
    const DeskRepeat monthly {3, DeskRepeat::Unit::month};
    // Switching on again must not reset a rule that is already set to the weekly default.
    EXPECT_EQ(DeskRepeatEditor::regularly(monthly, true), monthly);
    EXPECT_EQ(DeskRepeatEditor::regularly(monthly, false), std::nullopt);

    struct Case {
        int every;
        int delta;
        int after;
        bool canDecrease;
        bool canIncrease;
    };
    // The can-flags describe the rule before the step: from 2 a decrease is allowed although it
    // lands on 1. The last row asks for 5 + 20 = 25 and is held at 12.
    const Case cases[] = {
        {1, -1, 1, false, true},
        {2, -1, 1, true, true},
        {11, 1, 12, true, true},
        {12, 1, 12, true, false},
        {5, 20, 12, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every);
        const DeskRepeat rule {c.every, DeskRepeat::Unit::week};
        EXPECT_EQ(DeskRepeatEditor::stepped(rule, c.delta)->every, c.after);
        EXPECT_EQ(DeskRepeatEditor::canDecrease(rule), c.canDecrease);
        EXPECT_EQ(DeskRepeatEditor::canIncrease(rule), c.canIncrease);
    }
    EXPECT_EQ(DeskRepeatEditor::stepped(none, 1), std::nullopt);
    EXPECT_FALSE(DeskRepeatEditor::canIncrease(none));
    EXPECT_EQ(DeskRepeatEditor::withUnit(DeskRepeat {3, DeskRepeat::Unit::week}, DeskRepeat::Unit::month),
              (DeskRepeat {3, DeskRepeat::Unit::month}));
}

// The same start and now feed the passed check, the summary and the gates of the draft, so these
// must agree about every row.
TEST(DeskHostWhenRules, AStartThatIsNotAheadHasPassedAndHidesTheSummaryAndClosesTheGate)
{
    const Date now(800'000'000);
    const DeskRepeat weekly {1, DeskRepeat::Unit::week};
    struct Case {
        double startsIn;
        bool passed;
    };
    // Zero is the edge: a start equal to now has already passed, while one second ahead is enough
    // to open the gate.
    const Case cases[] = {{-3600, true}, {0, true}, {1, false}, {86400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startsIn);
        DeskHostDraft draft;
        draft.start = now.addingSeconds(c.startsIn);
        draft.repeats = weekly;
        EXPECT_EQ(DeskRepeatEditor::startPassed(draft.start, now), c.passed);
        EXPECT_EQ(DeskRepeatEditor::showsSummary(draft.repeats, draft.start, now), !c.passed);
        EXPECT_EQ(draft.canLeave(DeskHostStep::when, now), !c.passed);
        EXPECT_EQ(draft.canReach(DeskHostStep::course, now), !c.passed);
        // The ride step lies before the when step, so a passed start must leave it reachable.
        EXPECT_TRUE(draft.canReach(DeskHostStep::ride, now));
    }
    // Here the start is an hour ahead, so the absent rule alone hides the summary.
    EXPECT_FALSE(DeskRepeatEditor::showsSummary(std::nullopt, now.addingSeconds(3600), now));
}

TEST(DeskHostWhenRules, ASeriesEndingBeforeItsStartHasNoDatesAndMonthlyDatesKeepTheirDay)
{
    const Calendar calendar = Calendar::fixed(0);
    const Date start = *calendar.date(2027, 1, 31, 19, 0);
    const DeskRepeat weekly {1, DeskRepeat::Unit::week};
    EXPECT_TRUE(weekly.dates(start, start.addingSeconds(-86400), calendar).empty());
    // An end exactly at the start also yields nothing, not even the first date.
    EXPECT_TRUE(weekly.dates(start, start, calendar).empty());
    // Eight days of a weekly rule hold the start itself and the date seven days later, which makes
    // two.
    EXPECT_EQ(weekly.dates(start, start.addingSeconds(8 * 86400), calendar).size(), 2u);
    // Every three months from the 31st: only months with a 31st.
    const std::vector<Date> monthly = DeskRepeat {3, DeskRepeat::Unit::month}.first(3, start, calendar);
    // Must be an ASSERT: the lines below index the second and third date.
    ASSERT_EQ(monthly.size(), 3u);
    for (const Date& d : monthly)
        EXPECT_EQ(calendar.civil(d)->day, 31);
    // From 31 January the three-month steps fall on April, July and October. April has 30 days and
    // is left out instead of being moved to the 30th, so the second date is in July.
    EXPECT_EQ(calendar.civil(monthly[1])->month, 7);
    EXPECT_EQ(calendar.civil(monthly[2])->month, 10);
}

// An empty optional stands for no limit, which lies one step above 45, the highest number offered.
TEST(DeskHostSpots, TheStepperWalksTheOfferedSpotsUpToNoLimit)
{
    struct Case {
        std::optional<int> from;
        int step;
        std::optional<int> to;
    };
    // A number off the list moves to its nearest offered neighbour on either side: 37 goes up to
    // 40 and down to 35. The length stepper differs here, as it first stands on the next entry up.
    const Case cases[] = {
        {std::nullopt, -1, 45},
        {std::nullopt, 1, std::nullopt},
        {45, 1, std::nullopt},
        {20, 1, 25},
        {25, -1, 20},
        {3, -1, 2},
        {2, -1, 2},
        {37, 1, 40},
        {37, -1, 35},
        {49, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number: from 37 with step -1 is traced as 369, and no limit
        // with step -1 as -11.
        SCOPED_TRACE(c.from.value_or(-1) * 10 + c.step);
        EXPECT_EQ(DeskEventFormat::stepSpots(c.from, c.step), c.to);
    }
}

// The start is two hours ahead, so the time gate is open and the missing workout is what holds the
// draft back.
TEST(DeskHostRideGates, AWorkoutTogetherWaitsForItsWorkoutOnTheRideStep)
{
    const Date now(800'000'000);
    DeskHostDraft draft;
    draft.start = now.addingSeconds(7200);
    draft.kind = DeskEvent::Kind::workoutTogether;
    EXPECT_FALSE(draft.canLeave(DeskHostStep::ride, now));
    // A closed ride step blocks both steps after it, not just the next one.
    EXPECT_FALSE(draft.canReach(DeskHostStep::when, now));
    EXPECT_FALSE(draft.canReach(DeskHostStep::course, now));
    EXPECT_TRUE(draft.needsWorkout());
    // Changing the kind alone opens the way to the last step, with no workout set.
    draft.kind = DeskEvent::Kind::groupRide;
    EXPECT_TRUE(draft.canReach(DeskHostStep::course, now));
    EXPECT_EQ(draft.lengthTitle(), "Roughly how long");
}

} // namespace
} // namespace tarvik
