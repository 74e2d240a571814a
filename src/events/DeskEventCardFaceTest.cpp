// What an event's card says at a moment: its live chip by the rider's way in, the eyebrow with
// its length (or the series' repeat in front), and the audience chip.

#include "events/DeskEventCardFace.h"
#include "events/DeskEventFormat.h"
#include "events/DeskTextLocale.h"
#include "events/testing/DeskTextLocaleInternals.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// One fixed moment for every case, so the results do not hang on when the tests run.
const Date now = Date::fromUnix(1'781'000'000);

// `startsIn` is in seconds from `now`, negative for an event that has begun. The length is 45 min,
// so an event begun 600 s ago still has 35 min to run.
DeskEvent event(DeskEvent::Kind kind, double startsIn, bool going, std::optional<int> count = 12, std::optional<int> spots = std::nullopt)
{
    DeskEvent e;
    e.id = "e";
    e.title = "Harbour Loop";
    e.kind = kind;
    e.startsAt = now.addingSeconds(startsIn);
    e.minutes = 45;
    e.isGoing = going;
    e.going = count;
    e.spots = spots;
    return e;
}

TEST(DeskEventCardFace, TheLiveChipSaysLiveThePenOrHowManyGo)
{
    using Kind = DeskEvent::Kind;
    using Live = DeskEventCardFace::Live;
    // Being under way is not enough for "Live": the last row started 600 s ago like the two before
    // it, but the rider is not signed up, so it shows the count.
    const struct {
        const char* what;
        DeskEvent event;
        std::string live;
        Live tone;
    } cases[] = {
        {"ahead, not going", event(Kind::groupRide, 3600, false), "12 going", Live::going},
        {"ahead, with a seat limit", event(Kind::groupRide, 3600, false, 3, 10), "3 of 10 going", Live::going},
        {"ahead, nobody counted", event(Kind::groupRide, 3600, false, std::nullopt), "", Live::going},
        {"going, the pen open", event(Kind::groupRide, 300, true), "Pen open", Live::pen},
        {"going, the group ride under way", event(Kind::groupRide, -600, true), "Live", Live::live},
        {"going, the workout under way", event(Kind::workoutTogether, -600, true), "Live", Live::live},
        {"not going, under way", event(Kind::groupRide, -600, false), "12 going", Live::going},
    };
    for (const auto& c : cases) {
        const DeskEventCardFace face = DeskEventCardFace::of(c.event, now);
        EXPECT_EQ(face.live, c.live) << c.what;
        EXPECT_EQ(face.liveTone, c.tone) << c.what;
    }
}

TEST(DeskEventCardFace, TheEyebrowLeadsWithTheStartOrTheRepeatThenTheLength)
{
    // The expected "45 min" is English wording, so the locale is pinned until the reset at the end
    // of the test. The EXPECT checks carry on after a failure, so a failed one does not skip that
    // reset.
    DeskTextLocaleInternals::overrideLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const DeskEvent ride = event(DeskEvent::Kind::groupRide, 3600, false);
    const std::string eyebrow = DeskEventCardFace::of(ride, now).eyebrow;
    // With position 0, `rfind` can match only at the very start, so a result of 0 means the
    // eyebrow begins with the badge.
    EXPECT_EQ(eyebrow.rfind(DeskEventFormat::badge(ride.startsAt, now).toStdString(), 0), 0u) << eyebrow;
    EXPECT_TRUE(eyebrow.ends_with(" · 45 min")) << eyebrow;
    EXPECT_EQ(DeskEventCardFace::of(ride, now, "Every Tue 18:30").eyebrow, "Every Tue 18:30 · 45 min");
    DeskEvent open = ride;
    // With the minutes gone, and no laps set by the helper, `length` gives none and the eyebrow
    // has a single part.
    open.minutes.reset();
    EXPECT_EQ(DeskEventCardFace::of(open, now, "Every Tue 18:30").eyebrow, "Every Tue 18:30") << "no length, no dot";
    DeskTextLocaleInternals::overrideLocale(std::nullopt);
}

TEST(DeskEventCardFace, TheAudienceChipNamesEveryAudienceButEveryone)
{
    EXPECT_EQ(DeskEventCardFace::audienceChip(DeskEvent::Audience::everyone), "");
    EXPECT_EQ(DeskEventCardFace::audienceChip(DeskEvent::Audience::friends), "Friends");
    EXPECT_EQ(DeskEventCardFace::audienceChip(DeskEvent::Audience::members), "Club");
    EXPECT_EQ(DeskEventCardFace::audienceChip(DeskEvent::Audience::link), "Link only");
}

} // namespace
} // namespace tarvik
