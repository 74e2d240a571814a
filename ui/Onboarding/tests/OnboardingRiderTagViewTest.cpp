// The rider's tag over the warm-up world: the flag only for a real country code, the name held to
// 16 characters, white text that stays readable over bright scenery, the live numbers on one
// baseline; and the wiggle of a missing answer, on the animation clock.

#include "KitFixture.h"
#include "OnboardingRiderTag.h"

#include "Design/tests/ManualAnimationClock.h"

#include <QDir>
#include <QQuickItem>

namespace tarvik::testing {
namespace {

// Keeps a picture for looking at, in the folder the environment names or else the working
// directory. No check depends on it.
void keep(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

struct NameCase {
    // Becomes the end of the test's name, where GoogleTest accepts letters, digits and underscores
    // and wants no name twice.
    const char* name;
    const char* given;
    const char* shown;
};

class OnboardingRiderTagName : public ::testing::TestWithParam<NameCase> {};

TEST_P(OnboardingRiderTagName, LongNamesAreCutToSixteenCharacters)
{
    // Compared as UTF-8 bytes, so an accent that was recomposed or a joined emoji that was split
    // would fail even if it looked alike.
    EXPECT_EQ(OnboardingRiderTag::shownName(QString::fromUtf8(GetParam().given)).toStdString(), GetParam().shown);
}

// The ellipsis counts towards the sixteen: seventeen letters become the first fifteen plus the
// ellipsis. Five accented "Zoë" and an x are sixteen characters made of twenty-one code points, so
// they stay whole. In the emoji case eleven characters, the family and "ter" make fifteen before
// the ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Names, OnboardingRiderTagName,
    ::testing::Values(NameCase {"Short", "Anna", "Anna"}, NameCase {"Empty", "", ""},
                      NameCase {"SixteenWhole", "Maximilianoaaaaa", "Maximilianoaaaaa"},
                      NameCase {"SeventeenCut", "Maximilianoaaaaab", "Maximilianoaaaa…"},
                      // A letter with a combining accent and an emoji of several code points are one
                      // character each: nothing is cut through them.
                      NameCase {"CombiningAccents", "Zoe\u0308zoe\u0308zoe\u0308zoe\u0308zoe\u0308x", "Zoe\u0308zoe\u0308zoe\u0308zoe\u0308zoe\u0308x"},
                      NameCase {"CutAfterAnEmoji", "Kristjan-Pe\U0001F468\u200D\U0001F469\u200D\U0001F467terson", "Kristjan-Pe\U0001F468\u200D\U0001F469\u200D\U0001F467ter…"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlagCase {
    const char* name;
    const char* country;
    const char* flag;
};

class OnboardingRiderTagFlag : public ::testing::TestWithParam<FlagCase> {};

// A code that does not fit gives an empty string, which the label takes as no flag.
TEST_P(OnboardingRiderTagFlag, OnlyATwoLetterCodeShowsAFlag)
{
    EXPECT_EQ(OnboardingRiderTag::flag(QString::fromUtf8(GetParam().country)).toStdString(), GetParam().flag);
}

INSTANTIATE_TEST_SUITE_P(Codes, OnboardingRiderTagFlag,
                         ::testing::Values(FlagCase {"Estonia", "EE", "\U0001F1EA\U0001F1EA"}, FlagCase {"Slovenia", "SI", "\U0001F1F8\U0001F1EE"},
                                           FlagCase {"None", "", ""}, FlagCase {"LowerCase", "ee", ""},
                                           FlagCase {"ThreeLetters", "EST", ""}, FlagCase {"Digit", "E1", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The %1 takes the backdrop colour. The name and the country sit on the root, so a test can change
// them there and the label follows through its bindings.
constexpr auto tagBody = R"(
import Tarvik.Onboarding
Rectangle {
    width: 320; height: 120
    color: "%1"
    property string who: "Anna"
    property string country: "EE"
    OnboardingRiderLabel { objectName: "tag"; x: 20; y: 20; name: parent.who; country: parent.country }
    OnboardingRiderStats { objectName: "stats"; x: 20; y: 64; parts: ["250 W", "32.5 km/h", "89 rpm"] }
})";

// The darkest and the lightest pixels of an item's area in a grab.
std::pair<int, int> lightness(const QImage& image, QQuickItem* item)
{
    // Two points are added on all sides to take in the dark edge, which can reach beyond the
    // text's own box.
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).adjusted(-2, -2, 2, 2);
    // Both start at the opposite end, so the first pixel replaces them. An area wholly outside the
    // picture would come back as 255 and 0.
    int darkest = 255, lightest = 0;
    // Held to the picture's bounds, since QImage has no pixel outside them. Scene points are used
    // directly as pixels, so the grab has to be at a scale of one.
    for (int y = std::max(0, int(area.top())); y < std::min(image.height(), int(area.bottom())); ++y)
        for (int x = std::max(0, int(area.left())); x < std::min(image.width(), int(area.right())); ++x) {
            const int l = QColor(image.pixel(x, y)).lightness();
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    return {darkest, lightest};
}

TEST(OnboardingRiderLabelView, TheTagReadsOverBrightAndDarkSceneryAndIsLeftToThePanel)
{
    // The two backdrops share the proof. The bright one has a lightness of about 246 and passes
    // the check for white by itself, so there the dark edge is what counts; the dark one, at about
    // 34, leaves the proof to the white letters.
    for (const char* backdrop : {"#F2F6FA", "#1B2A1E"}) {
        SCOPED_TRACE(backdrop);
        KitView view;
        ASSERT_TRUE(view.load(QString::fromLatin1(tagBody).arg(backdrop), {320, 120}));
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString();
        QQuickItem* tag = view.item("tag");
        QQuickItem* flag = view.item("riderTagFlag");
        QQuickItem* name = view.item("riderTagName");
        ASSERT_TRUE(tag && flag && name);
        EXPECT_TRUE(flag->isVisible());
        EXPECT_EQ(flag->property("text").toString(), QString::fromUtf8("\U0001F1EA\U0001F1EA"));
        EXPECT_EQ(name->property("text").toString(), "Anna");
        // Compared in scene coordinates, because an item's own x counts from its parent and the
        // two need not share one.
        EXPECT_LT(flag->mapToScene({0, 0}).x(), name->mapToScene({0, 0}).x()) << "the flag comes first";
        // White letters with a dark edge: both show whatever lies behind.
        const QImage image = view.grab();
        const auto [darkest, lightest] = lightness(image, name);
        EXPECT_GT(lightest, 245) << "white letters";
        EXPECT_LT(darkest, 90) << "a dark edge";
        keep(image, QStringLiteral("onboarding-rider-tag-") + (QString(backdrop) == "#F2F6FA" ? "light" : "dark"));
    }
}

// The flag casts its own soft shadow (black at 50 %, 1 pt down) on bright scenery.
TEST(OnboardingRiderLabelView, TheFlagCastsItsShadow)
{
    KitView view;
    ASSERT_TRUE(view.load(QString::fromLatin1(tagBody).arg("#F2F6FA"), {320, 120}));
    QQuickItem* shadow = view.item("riderTagFlagShadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_DOUBLE_EQ(shadow->property("radius").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(shadow->property("offsetY").toDouble(), 1);
    // The darkest pixel just under the glyph, with and without the shadow.
    const auto darkestUnder = [&] {
        const QImage image = view.grab();
        const QRectF box = shadow->mapRectToScene(QRectF(0, 0, shadow->width(), shadow->height()));
        const double spread = shadow->property("spread").toDouble();
        // The shadow's item reaches beyond the glyph by its spread, so taking that off the bottom
        // gives the row at the glyph's lower edge. Adding 0.5 before the cut rounds it: 46.3 gives
        // row 46 and 46.7 gives 47.
        const int y = int(box.bottom() - spread + 0.5);
        int darkest = 255;
        for (int x = int(box.left() + spread); x < int(box.right() - spread); ++x)
            darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
        return darkest;
    };
    const int with = darkestUnder();
    // The same view is measured again with just the shadow hidden, so a difference can come from
    // nothing else. The margin of 10 keeps small rendering noise from passing for a shadow.
    shadow->setVisible(false);
    view.settle();
    const int without = darkestUnder();
    EXPECT_LT(with + 10, without) << "the shadow shows under the flag";
}

TEST(OnboardingRiderLabelView, WithoutAValidCodeTheNameStandsAloneWithNoGap)
{
    KitView view;
    ASSERT_TRUE(view.load(QString::fromLatin1(tagBody).arg("#1B2A1E"), {320, 120}));
    QQuickItem* tag = view.item("tag");
    QQuickItem* name = view.item("riderTagName");
    for (const char* code : {"", "est", "X"}) {
        view.root()->setProperty("country", QString::fromLatin1(code));
        view.settle();
        EXPECT_FALSE(view.item("riderTagFlag")->isVisible()) << code;
        // An invisible flag is not enough: the tag shrinks to the name's width and the name moves
        // to its left edge, so neither the flag's width nor the spacing is left behind.
        EXPECT_NEAR(tag->width(), name->width(), 0.5) << code;
        EXPECT_NEAR(name->mapToScene({0, 0}).x(), tag->mapToScene({0, 0}).x(), 0.5) << code;
    }
    // Seventeen characters, one too many, so the label shows the first fifteen and the ellipsis:
    // it cuts by the same rule as shownName().
    view.root()->setProperty("who", QStringLiteral("Alexandrina-Maria"));
    view.settle();
    EXPECT_EQ(name->property("text").toString(), QString::fromUtf8("Alexandrina-Mar…"));
}

TEST(OnboardingRiderLabelView, TheNumbersStandOnOneBaselinePowerFirstAndLargest)
{
    KitView view;
    ASSERT_TRUE(view.load(QString::fromLatin1(tagBody).arg("#1B2A1E"), {320, 120}));
    QQuickItem* stats = view.item("stats");
    ASSERT_TRUE(stats);
    auto parts = KitView::items(stats, "riderStatsPart");
    ASSERT_EQ(parts.size(), 3);
    // The search promises no order from left to right, so the parts are sorted by position before
    // they are told apart by index.
    std::sort(parts.begin(), parts.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    EXPECT_EQ(parts[0]->property("text").toString(), "250 W");
    EXPECT_EQ(parts[1]->property("text").toString(), "32.5 km/h");
    EXPECT_EQ(parts[2]->property("text").toString(), "89 rpm");
    EXPECT_GT(parts[0]->height(), parts[1]->height() + 2) << "the power is drawn larger";
    // The texts differ in size, so their tops do not line up. Adding each one's baseline offset to
    // its top gives the line the letters stand on.
    const auto baseline = [](QQuickItem* part) { return part->mapToScene({0, part->baselineOffset()}).y(); };
    EXPECT_NEAR(baseline(parts[1]), baseline(parts[0]), 0.75);
    EXPECT_NEAR(baseline(parts[2]), baseline(parts[0]), 0.75);
    EXPECT_NEAR(parts[1]->x() - (parts[0]->x() + parts[0]->width()), 10, 0.5);

    // Without cadence there are two parts.
    stats->setProperty("parts", QStringList {"0 W", "0.0 km/h"});
    view.settle();
    EXPECT_EQ(KitView::items(stats, "riderStatsPart").size(), 2);
    keep(view.grab(), QStringLiteral("onboarding-rider-stats-dark"));
}

// ---- The wiggle, on the animation clock.

constexpr auto wiggleBody = R"(
import Tarvik.Onboarding
Item {
    width: 200; height: 60
    property int nudge: 0
    property bool missing: true
    OnboardingWiggle {
        objectName: "wiggle"
        x: 50; y: 10
        width: 80; height: 30
        trigger: parent.nudge
        active: parent.missing
        Rectangle { objectName: "chip"; width: 80; height: 30; radius: 15; color: "steelblue" }
    }
})";

// Drives the shake frame by frame on a manual clock, so the offsets do not depend on how fast the
// machine is.
class OnboardingWiggleView : public ::testing::Test {
protected:
    // Builds a fresh view and clock, so a test may call it twice to change the motion setting. The
    // chip pointer is taken anew, since the old one dies with its view.
    void open(bool reduceMotion)
    {
        // A second view goes up on a clock of its own: the first clock is uninstalled before the
        // next one installs, which Qt refuses while another is installed.
        clock.reset();
        view.reset();
        view = std::make_unique<KitView>(reduceMotion);
        ASSERT_TRUE(view->load(QString::fromLatin1(wiggleBody), {200, 60}));
        // After the window, whose own driver it replaces.
        clock = std::make_unique<ManualAnimationClock>();
        chip = view->item("chip");
        ASSERT_TRUE(chip);
    }
    void TearDown() override
    {
        // The clock goes before the view, in the reverse of the order in which open() put them up.
        clock.reset();
        view.reset();
    }
    // How far the chip stands from its place.
    double shift() const { return chip->mapToScene({0, 0}).x() - 50; }
    // It is the change of the count that starts a shake, not its value, so the count goes up by
    // one per call.
    void nudge()
    {
        view->root()->setProperty("nudge", view->root()->property("nudge").toInt() + 1);
        view->settle();
    }
    // The chip's offsets, one per 16 ms frame, over `milliseconds`.
    std::vector<double> play(int milliseconds)
    {
        // The clock steps before the sample is taken, so the first offset is the one after 16 ms.
        // A span is filled up to whole frames: 480 ms is 30 frames, and 1000 ms becomes 63 frames
        // or 1008 ms.
        std::vector<double> seen;
        for (int t = 0; t < milliseconds; t += 16) {
            clock->step(16);
            seen.push_back(shift());
        }
        return seen;
    }

    std::unique_ptr<KitView> view;
    std::unique_ptr<ManualAnimationClock> clock;
    QQuickItem* chip = nullptr;
};

TEST_F(OnboardingWiggleView, ANudgeShakesAMissingAnswerOnceAndBringsItToRest)
{
    open(false);
    EXPECT_EQ(shift(), 0);
    nudge();
    // 480 ms is just past the shake's 0.45 s: it ends by frame 29, at 464 ms, and frame 30 already
    // sees the chip at rest.
    const auto seen = play(480);
    const double left = *std::min_element(seen.begin(), seen.end());
    const double right = *std::max_element(seen.begin(), seen.end());
    EXPECT_LT(left, -5.5) << "a swing of about 7 points to the left";
    EXPECT_GT(right, 5.5) << "and back across to the right";
    // The frames need not fall on the peak of a swing, so the bounds leave 1.5 points either way
    // around 7.
    EXPECT_GE(left, -8.5);
    EXPECT_LE(right, 8.5);
    EXPECT_LT(seen.front(), 0) << "the shake opens to the left";
    EXPECT_EQ(shift(), 0) << "at rest after 0.45 s";
    // It does not repeat by itself.
    const auto after = play(1000);
    // Compared with exactly zero: the chip has to return to its place and not merely near it.
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](double x) { return x == 0; }));
}

TEST_F(OnboardingWiggleView, ANudgeDuringAShakeStartsItAgain)
{
    open(false);
    nudge();
    play(320); // past the big swings, near -2
    nudge();
    const auto seen = play(160);
    // Without a restart, only the last 130 ms of the fading shake would be left, too weak to reach
    // 5.5 points.
    EXPECT_LT(*std::min_element(seen.begin(), seen.end()), -5.5) << "the first swing again";
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 5.5);
    // With the 160 ms before, this makes 560 ms since the second nudge, beyond the end of the
    // restarted shake.
    play(400);
    EXPECT_EQ(shift(), 0);
}

TEST_F(OnboardingWiggleView, ASetAnswerAndReducedMotionStayStill)
{
    open(false);
    // Set before the nudge, so the trigger does change and only the inactive state holds the chip
    // still.
    view->root()->setProperty("missing", false);
    nudge();
    for (double x : play(480))
        EXPECT_EQ(x, 0) << "an answer that is set stays still";
    // Writing the same nudge count again starts nothing either.
    view->root()->setProperty("missing", true);
    // Qt reports no change when a property is given the value it already has. The stretch played
    // below therefore also shows that an answer going missing again does not start a shake without
    // a new nudge.
    view->root()->setProperty("nudge", view->root()->property("nudge"));
    view->settle();
    for (double x : play(480))
        EXPECT_EQ(x, 0);

    // The view is loaded anew, so the answer counts as missing again and the motion setting alone
    // keeps the chip still.
    open(true);
    nudge();
    for (double x : play(480))
        EXPECT_EQ(x, 0) << "reduced motion never shakes";
}

} // namespace
} // namespace tarvik::testing
