/*
 * Checks the countdown a rider sees before an event, first as plain values from DeskPen::state and
 * then as the overlay on screen. Times are given as seconds before the start, negative once it has
 * passed, and become absolute moments by subtraction from `start`. The value tests share small
 * helpers that build an event, ask for its state with three riders warming up and read a property
 * from it. The view test loads the overlay once and moves its clock forward through the phases, so
 * each step starts from what the step before left on screen.
 */
#include "RideScreenFixture.h"

#include "DeskPen.h"
#include "events/DeskEvent.h"

namespace tarvik::testing {
namespace {

// penBody repeats this number as startsAt, so the two must change together.
constexpr double start = 800000000; // the event's start, seconds since 2001

// Twelve are going but two riders are listed, so a test can tell which count a line was made from;
// nullopt takes the going count away.
DeskEvent event(DeskEvent::Kind kind = DeskEvent::Kind::groupRide, std::optional<int> going = 12)
{
    DeskEvent e;
    e.title = "Tuesday Hills";
    e.kind = kind;
    e.startsAt = Date(start);
    e.going = going;
    // A rider in the pen has signed up.
    e.isGoing = true;
    e.riders = {{"r1", "Ana", "A", {}, {}}, {"me", "Me", "M", {}, {}}};
    return e;
}

QString view(double before, const DeskEvent& e = event())
{
    return DeskPen::state(e, 3, Date(start - before)).view;
}

// Reads a property by name through the meta-object. A name the type does not have gives an empty
// string, which matches none of the expected texts.
QString field(double before, const char* name, const DeskEvent& e = event())
{
    const DeskPenState state = DeskPen::state(e, 3, Date(start - before));
    const QMetaObject& meta = DeskPenState::staticMetaObject;
    return meta.property(meta.indexOfProperty(name)).readOnGadget(&state).toString();
}

TEST(DeskPenState, ThePhaseDecidesWhatShowsAsTheStartNears)
{
    // The cases sit on and beside each limit. Exactly 30 s still belongs to the banner, while
    // exactly 25 and exactly 3 already belong to the line and the count; 0 is still the count, and
    // "go" lasts through 3 s after the start.
    const struct {
        double before;
        const char* view;
    } cases[] = {{600, "none"}, {599.5, "banner"}, {30.2, "banner"}, {30.0, "banner"}, {29.999, "callUp"}, {25.01, "callUp"}, {25.0, "line"}, {3.2, "line"}, {3.0, "count"}, {0.4, "count"}, {0, "count"}, {-0.001, "go"}, {-3, "go"}, {-3.01, "none"}};
    for (const auto& c : cases)
        EXPECT_EQ(view(c.before).toStdString(), c.view) << c.before;
}

TEST(DeskPenState, ClocksRoundUpToTheNextSecond)
{
    EXPECT_EQ(field(599.5, "clock"), "9:30");
    // The banner runs from 600 s to 30 s before the start, 570 s in all, and half a second of it
    // has passed. Its clock counts to that 30 s mark: 569.5 rounds up to 570, or 9:30.
    EXPECT_NEAR(DeskPen::state(event(), 3, Date(start - 599.5)).progress, 0.5 / 570, 1e-9);
    EXPECT_EQ(field(30.2, "clock"), "0:01");
    EXPECT_EQ(field(25.0, "clock"), "0:25");
    EXPECT_EQ(field(3.2, "clock"), "0:04");
    EXPECT_EQ(field(3.0, "count"), "3");
    EXPECT_EQ(field(0.4, "count"), "1");
    EXPECT_EQ(field(0, "count"), "0");
    EXPECT_EQ(DeskPen::state(event(), 3, Date(start - 3)).top, 170);
    EXPECT_EQ(DeskPen::state(event(), 3, Date(start - 100)).top, 214);
}

TEST(DeskPenState, TheWarmUpLineCountsWhoIsGoing)
{
    // 100 s before the start leaves 70 s until the move to the line, hence 1:10.
    EXPECT_EQ(field(100, "warmUpLine"), "You'll be moved to the start in 1:10. 3 of 12 warming up.");
    // Without a going count the listed riders count, and never fewer than are warming up.
    EXPECT_EQ(field(100, "warmUpLine", event(DeskEvent::Kind::groupRide, std::nullopt)),
              "You'll be moved to the start in 1:10. 3 of 3 warming up.");
    // With one rider or none the line stops early, until another warms up beside a rider whose
    // event still counts one going.
    DeskEvent alone = event(DeskEvent::Kind::groupRide, 1);
    alone.riders.erase(alone.riders.begin()); // the rider alone
    EXPECT_EQ(DeskPen::state(alone, 1, Date(start - 100)).warmUpLine.toStdString(), "You'll be moved to the start in 1:10.");
    // The event counts one going but two are warming up, so the larger number becomes the total.
    EXPECT_EQ(DeskPen::state(alone, 2, Date(start - 100)).warmUpLine.toStdString(), "You'll be moved to the start in 1:10. 2 of 2 warming up.");
    EXPECT_EQ(field(100, "eyebrow"), QString::fromUtf8("Tuesday Hills · Warm-up"));
    EXPECT_EQ(field(28, "note", event(DeskEvent::Kind::race)), "Your trainer switches to gears.");
    EXPECT_EQ(field(28, "note", event(DeskEvent::Kind::workoutTogether)), "You'll be on the line in a moment.");
}

// The warm-up line tells the same time as the clock beside it, at every moment of the warm-up:
// 41 s before the start the clock reads 0:11 to the start line, and so does the line.
TEST(DeskPenState, TheWarmUpLineTellsTheTimeTheClockShows)
{
    const struct {
        double before;
        const char* clock;
    } cases[] = {{599.5, "9:30"}, {100, "1:10"}, {41, "0:11"}, {30.2, "0:01"}, {30.0, "0:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(field(c.before, "clock").toStdString(), c.clock);
        EXPECT_EQ(field(c.before, "warmUpLine").toStdString(), "You'll be moved to the start in " + std::string(c.clock) + ". 3 of 12 warming up.");
    }
}

const char* penBody = R"(Item {
    id: host
    width: 1000; height: 600
    property real moment: 0
    Rectangle { anchors.fill: parent; color: "#4a5a7a" }
    DeskPenOverlay {
        anchors.fill: parent
        event: ({title: "Tuesday <b>Hills</b>", kind: "race", startsAt: 800000000, going: 12,
                 riders: [{id: "me", name: "Me", initials: "M"}]})
        warming: 3
        now: host.moment
    }
})";

TEST(DeskPenOverlayView, EachPhaseShowsItsCardAndNothingElse)
{
    RideView view;
    QQuickItem* root = view.loadRide(QString::fromLatin1(penBody), {1000, 600});
    ASSERT_TRUE(root);
    // The overlay's `now` is bound to this one property, so setting it moves the whole overlay in
    // time.
    const auto at = [&](double before) {
        root->setProperty("moment", start - before);
        view.settle();
    };
    const auto shown = [&](const char* name) { return view.find(name)->isVisible(); };

    at(700);
    EXPECT_FALSE(shown("penBanner") || shown("penCallUp") || shown("penLine") || shown("penHuge"));
    at(599.5);
    EXPECT_TRUE(shown("penBanner"));
    EXPECT_EQ(view.find("penBannerClock")->property("text").toString(), "9:30");
    // The rider's title is plain text, shown as written.
    EXPECT_EQ(view.find("penBannerTitle")->property("text").toString(), QString::fromUtf8("Tuesday <b>Hills</b> · Warm-up"));
    EXPECT_EQ(view.find("penBannerTitle")->property("textFormat").toInt(), Qt::PlainText);
    // The share passed is 0.5/570, about 0.0009, which is less than a point even across the full
    // 1000 of the host, so 6 is the least width the bar is drawn with.
    EXPECT_DOUBLE_EQ(view.find("penProgress")->width(), 6);
    EXPECT_NEAR(view.find("penBanner")->y(), 214, 0.5);
    view.keepPicture(QStringLiteral("pen-banner"));
    at(30.2);
    EXPECT_GT(view.find("penProgress")->width(), 319);
    at(28);
    EXPECT_TRUE(shown("penCallUp"));
    EXPECT_FALSE(shown("penBanner"));
    EXPECT_EQ(view.find("penCallUpNote")->property("text").toString(), "Your trainer switches to gears.");
    view.keepPicture(QStringLiteral("pen-callup"));
    at(12);
    EXPECT_TRUE(shown("penLine"));
    EXPECT_EQ(view.find("penLineClock")->property("text").toString(), "0:12");
    view.keepPicture(QStringLiteral("pen-line"));
    at(2.5);
    EXPECT_TRUE(shown("penHuge"));
    EXPECT_EQ(view.find("penHugeText")->property("text").toString(), "3");
    EXPECT_NEAR(view.find("penHuge")->y(), 170, 0.5);
    at(-1);
    EXPECT_EQ(view.find("penHugeText")->property("text").toString(), "GO");
    view.keepPicture(QStringLiteral("pen-go"));
    at(-4);
    EXPECT_FALSE(shown("penHuge"));
    // The overlay takes no input.
    EXPECT_FALSE(view.find("penOverlay")->isEnabled());
    // Read last, so that warnings from every phase above count.
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
