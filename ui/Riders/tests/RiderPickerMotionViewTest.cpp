// The picker's avatars moving, on virtual time: a hovered rider's glowing softly in its colour, and
// a locked rider's flying from its tile to the centre, on a spring that runs a little past the
// centre square and settles back, or, with reduced motion, in a short ease-out that still shows
// where the avatar went.

#include "Testing/QmlViewHost.h"
#include "Testing/TestAccounts.h"
#include "Testing/TimedViewTest.h"
#include "Testing/WindowFrame.h"

#include <QColor>
#include <QImage>
#include <QVariant>

#include <algorithm>
#include <cstdlib>

namespace tarvik::testing {
namespace {

class RiderPickerMotionViewTest : public TimedViewTest {
protected:
    void SetUp() override
    {
        TimedViewTest::SetUp();
        accounts.make({rider("ana", "1234", "Ana Lopes"), rider("ben")});
        accounts.waitForRegistry();
    }
    // The picker in the window, its frames published; answers ana's tile.
    QQuickItem* showPicker(const char* tile = "riderTile_ana")
    {
        if (!load("import QtQuick\nimport Tarvik.Riders\n",
                  "Item { required property QtObject accounts\n"
                  "  RiderPickerView { objectName: 'picker'; anchors.fill: parent; accounts: parent.accounts } }",
                  {{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(accounts.accounts.get())}}))
            return nullptr;
        accounts.advance(1);
        run(0.1);
        // A frame places the column's items; their frames are published a turn later.
        WindowFrame::draw(window);
        run(0.1);
        return QmlViewHost::itemIn(view, tile);
    }
    // The window as it now draws.
    QImage frame()
    {
        WindowFrame::draw(window);
        return window.grabWindow();
    }
    void hover(QQuickItem* item) { QTest::mouseMove(&window, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint()); }
    void click(QQuickItem* item)
    {
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    }
    // Where the tile's own avatar sits, in the picker's space.
    static double avatarTop(QQuickItem* tile)
    {
        QQuickItem* avatar = QmlViewHost::itemIn(tile, "riderAvatar");
        return avatar ? avatar->mapToScene({0, 0}).y() : 0;
    }
    static QPointF avatarCentre(QQuickItem* tile)
    {
        QQuickItem* avatar = QmlViewHost::itemIn(tile, "riderAvatar");
        return avatar ? avatar->mapToScene({avatar->width() / 2, avatar->height() / 2}) : QPointF();
    }
    QQuickItem* lifted() const { return QmlViewHost::itemIn(view, "liftedAvatar"); }
    double liftedTop() const { return lifted()->y(); }
    QPointF liftedCentre() const { return lifted()->mapToScene({lifted()->width() / 2, lifted()->width() / 2}); }
    QRectF centreSquare() const { return QmlViewHost::itemIn(view, "picker")->property("centre").toRectF(); }
    double centreTop() const { return centreSquare().y(); }

    TestAccounts accounts;
};

// How far a pixel has moved between two grabs, summed over its channels.
int moved(const QImage& before, const QImage& after, QPointF at)
{
    const QColor a = before.pixelColor(at.toPoint()), b = after.pixelColor(at.toPoint());
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST_F(RiderPickerMotionViewTest, TheHoveredRidersAvatarGlowsInItsColourFadingOutwardFromItsRing)
{
    QQuickItem* tile = showPicker("riderTile_ben");
    ASSERT_NE(tile, nullptr);
    // Drawn once, so the column has placed its items.
    const QImage resting = frame();
    QQuickItem* avatar = QmlViewHost::itemIn(tile, "riderAvatar");
    ASSERT_NE(avatar, nullptr);
    const qreal size = avatar->width();
    const QPointF centre = avatar->mapToScene({size / 2, size / 2});
    // Below the badge, above the name line, at growing distances from the ring.
    const auto below = [&](qreal distance) { return centre + QPointF(0, size / 2 + distance); };

    hover(tile);
    run(0.3);
    ASSERT_TRUE(tile->property("hovered").toBool());
    const QImage hovered = frame();
    const int near = moved(resting, hovered, below(2)), middle = moved(resting, hovered, below(8)),
              far = moved(resting, hovered, below(14));
    EXPECT_GE(near, 10) << "the glow shows right outside the ring";
    EXPECT_GT(near, middle + 4) << "and fades outward, as light from the ring does";
    EXPECT_GT(middle, far);
    // Towards the rider's own colour: each channel moves the way the ring's colour lies from the page.
    const QColor page = resting.pixelColor(below(2).toPoint()), glow = hovered.pixelColor(below(2).toPoint());
    const QColor ring = avatar->property("primary").value<QColor>();
    const int towards = (glow.red() - page.red()) * (ring.red() - page.red()) + (glow.green() - page.green()) * (ring.green() - page.green()) +
                        (glow.blue() - page.blue()) * (ring.blue() - page.blue());
    EXPECT_GT(towards, 0) << "in the rider's own colour";
    grab(QStringLiteral("rider-picker-hovered"));

    appearance->setChoice(QStringLiteral("light"));
    QTest::mouseMove(&window, QPoint(4, 4));
    run(0.3);
    EXPECT_LE(moved(resting, frame(), below(2)), 2) << "gone when the pointer leaves";
}

TEST_F(RiderPickerMotionViewTest, TheAvatarSpringsToTheCentreRunningJustPastItBeforeItSettles)
{
    QQuickItem* tile = showPicker();
    ASSERT_NE(tile, nullptr);
    const QPointF start = avatarCentre(tile);
    click(tile);
    run(0.016);
    const QPointF target = centreSquare().center();
    const QPointF way = target - start;
    const double length2 = QPointF::dotProduct(way, way);
    ASSERT_GT(length2, 100 * 100) << "the tile's avatar lies well away from the centre square";
    // How far along its way the flying avatar is: 0 on its tile, 1 on the centre square.
    const auto along = [&] { return QPointF::dotProduct(liftedCentre() - start, way) / length2; };

    double furthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        run(0.016);
        furthest = std::max(furthest, along());
    }
    EXPECT_GT(furthest, 1.002) << "a spring runs a little past where it comes to rest";
    EXPECT_LT(furthest, 1.02) << "a well damped one only a little";
    run(0.5);
    EXPECT_NEAR(along(), 1, 0.001) << "and settles on the centre square";
    EXPECT_NEAR(find("liftedAvatar")->width(), 120, 0.1);
    EXPECT_NE(QmlViewHost::itemIn(view, "pinEntry"), nullptr);
}

TEST_F(RiderPickerMotionViewTest, WithReducedMotionTheAvatarTakesAFifthOfASecondToTheCentre)
{
    appearance->setReduceMotion(true);
    QQuickItem* tile = showPicker();
    ASSERT_NE(tile, nullptr);
    const double start = avatarTop(tile);
    click(tile);
    run(0.096);
    const double target = centreTop(), midway = liftedTop();
    EXPECT_LT(midway, start - 0.3 * (start - target)) << "well on its way, as an ease-out is";
    EXPECT_GT(midway, target + 1) << "but not there at once";
    run(0.16);
    EXPECT_NEAR(liftedTop(), target, 0.05);
}

TEST_F(RiderPickerMotionViewTest, ThePINEntryFadesInAsTheAvatarFliesAndOutAsItFliesBack)
{
    QQuickItem* tile = showPicker();
    ASSERT_NE(tile, nullptr);
    click(tile);
    run(0.2);
    QQuickItem* entry = QmlViewHost::itemIn(view, "pinEntry");
    ASSERT_NE(entry, nullptr);
    EXPECT_GT(entry->opacity(), 0.05) << "coming in with the avatar";
    EXPECT_LT(entry->opacity(), 0.95) << "not there at once";
    run(0.6);
    EXPECT_GT(entry->opacity(), 0.99);

    click(QmlViewHost::itemIn(view, "pinBack"));
    run(0.2);
    entry = QmlViewHost::itemIn(view, "pinEntry");
    ASSERT_NE(entry, nullptr) << "still on its way out";
    EXPECT_GT(entry->opacity(), 0.05);
    EXPECT_LT(entry->opacity(), 0.95);
    EXPECT_FALSE(entry->isEnabled()) << "a leaving entry takes no keys";
    run(1);
    EXPECT_EQ(QmlViewHost::itemIn(view, "pinEntry"), nullptr) << "gone once it has faded";
}

// An item's opacity now and after one, three and four steps of `step` seconds: an ease-out
// changes more in its first step than in its last, a linear fade as much.
struct FadeSamples {
    double at[4];
    double firstStep() const { return std::abs(at[1] - at[0]); }
    double lastStep() const { return std::abs(at[3] - at[2]); }
};

// The grid keeps its indicator in sight, and bounces, only while it is taller than its view.
TEST_F(RiderPickerMotionViewTest, TheGridShowsItsIndicatorOnlyWhenItScrolls)
{
    ASSERT_NE(showPicker(), nullptr);
    QQuickItem* grid = QmlViewHost::itemIn(view, "pickerGrid");
    ASSERT_NE(grid, nullptr);
    QObject* indicator = grid->findChild<QObject*>("pickerGridScrollBar");
    ASSERT_NE(indicator, nullptr);
    struct Case {
        double height;
        bool scrolls;
    };
    for (const Case& c : {Case {900, false}, Case {420, true}}) {
        SCOPED_TRACE(c.height);
        view->setHeight(c.height);
        run(0.1);
        ASSERT_EQ(grid->property("contentHeight").toDouble() > grid->height(), c.scrolls);
        EXPECT_EQ(indicator->property("policy").toInt(), c.scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Flickable.DragAndOvershootBounds (3) bounces; Flickable.StopAtBounds (0) does not.
        EXPECT_EQ(grid->property("boundsBehavior").toInt(), c.scrolls ? 3 : 0);
    }
}

TEST_F(RiderPickerMotionViewTest, WithReducedMotionThePINEntryComesAndGoesInAFifthOfASecondEasingOut)
{
    appearance->setReduceMotion(true);
    QQuickItem* tile = showPicker();
    ASSERT_NE(tile, nullptr);
    QQuickItem* title = QmlViewHost::itemIn(view, "pickerTitle");
    QQuickItem* grid = QmlViewHost::itemIn(view, "pickerGrid");
    ASSERT_NE(title, nullptr);
    click(tile);
    run(0.016);
    QQuickItem* entry = QmlViewHost::itemIn(view, "pinEntry");
    ASSERT_NE(entry, nullptr);
    const auto sample = [&](QQuickItem* item) {
        FadeSamples s {};
        s.at[0] = item->opacity();
        run(0.048);
        s.at[1] = item->opacity();
        run(0.096);
        s.at[2] = item->opacity();
        run(0.048);
        s.at[3] = item->opacity();
        return s;
    };
    const double titleStart = title->opacity();
    const FadeSamples in = sample(entry);
    EXPECT_LT(in.at[0], 0.5) << "not there at once";
    EXPECT_GT(in.firstStep(), 1.5 * in.lastStep()) << "easing out";
    run(0.05);
    EXPECT_GT(entry->opacity(), 0.999) << "in within a fifth of a second";
    EXPECT_GT(titleStart, 0.5) << "the title fades out with it, not at once";
    EXPECT_LT(title->opacity(), 0.001);
    EXPECT_LT(grid->opacity(), 0.001);

    click(QmlViewHost::itemIn(view, "pinBack"));
    run(0.016);
    entry = QmlViewHost::itemIn(view, "pinEntry");
    ASSERT_NE(entry, nullptr) << "still on its way out";
    EXPECT_FALSE(entry->isEnabled()) << "a leaving entry takes no keys";
    const FadeSamples out = sample(entry);
    EXPECT_GT(out.at[0], 0.5) << "not gone at once";
    EXPECT_GT(out.firstStep(), 1.5 * out.lastStep()) << "easing out";
    run(0.1);
    EXPECT_EQ(QmlViewHost::itemIn(view, "pinEntry"), nullptr) << "gone once it has faded";
    EXPECT_GT(title->opacity(), 0.999);
}

// As the arrival's word mark starts, the tagline comes in under the title after 0.9 s: it fades
// in and rises 6 points into place over 0.4 s, easing out.
TEST_F(RiderPickerMotionViewTest, TheTaglineRisesIntoPlaceAsItFadesIn)
{
    QQuickItem* tile = showPicker("riderTile_ben");
    ASSERT_NE(tile, nullptr);
    QQuickItem* tagline = QmlViewHost::itemIn(view, "pickerTagline");
    QQuickItem* title = QmlViewHost::itemIn(view, "pickerTitle");
    ASSERT_NE(tagline, nullptr);
    click(tile);
    ASSERT_EQ(accounts.accounts->arriving().value_or(""), "ben");
    QmlViewHost::itemIn(view, "picker")->setProperty("logoStarted", true);
    ASSERT_FALSE(tagline->property("text").toString().isEmpty());
    const auto offset = [&] { return tagline->mapToItem(title, QPointF(0, 0)).y() - 6; };
    struct Sample {
        double at;
        double lowOpacity, highOpacity;
        double lowOffset, highOffset;
    };
    // Ease-out: most of the way after half the time.
    const std::vector<Sample> samples {
        {0.8, 0, 0.001, 5.99, 6},
        {1.1, 0.5, 0.97, 0.1, 3},
        {1.4, 0.999, 1, 0, 0.01},
    };
    double at = 0;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.at);
        run(sample.at - at);
        at = sample.at;
        EXPECT_GE(tagline->opacity(), sample.lowOpacity);
        EXPECT_LE(tagline->opacity(), sample.highOpacity);
        EXPECT_GE(offset(), sample.lowOffset);
        EXPECT_LE(offset(), sample.highOffset);
    }
}

// A rider without a PIN opens at once: the title and the grid fade out over a quarter of a
// second easing out as the arrival starts, and the word mark stays.
TEST_F(RiderPickerMotionViewTest, AsAnArrivalStartsTheTitleAndTheGridFadeOutEasingOut)
{
    QQuickItem* tile = showPicker("riderTile_ben");
    ASSERT_NE(tile, nullptr);
    QQuickItem* title = QmlViewHost::itemIn(view, "pickerTitle");
    QQuickItem* grid = QmlViewHost::itemIn(view, "pickerGrid");
    QQuickItem* mark = QmlViewHost::itemIn(view, "pickerWordMark");
    ASSERT_NE(title, nullptr);
    click(tile);
    ASSERT_EQ(accounts.accounts->arriving().value_or(""), "ben");
    EXPECT_GT(title->opacity(), 0.999) << "not gone at once";
    // The first frames of a fade from rest take a longer step on the test's clock.
    run(0.032);
    FadeSamples s {};
    s.at[0] = title->opacity();
    run(0.048);
    s.at[1] = title->opacity();
    const double gridEarly = grid->opacity();
    run(0.048);
    s.at[2] = title->opacity();
    run(0.048);
    s.at[3] = title->opacity();
    EXPECT_GT(s.firstStep(), 1.5 * s.lastStep()) << "easing out";
    EXPECT_GT(s.at[2], 0.01) << "over a quarter of a second";
    EXPECT_NEAR(gridEarly, s.at[1], 0.01) << "the grid with the title";
    run(0.1);
    EXPECT_LT(title->opacity(), 0.001);
    EXPECT_LT(grid->opacity(), 0.001);
    EXPECT_GT(mark->opacity(), 0.999);
}

} // namespace
} // namespace tarvik::testing
