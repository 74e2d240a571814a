/*
 * Checks the logo's intro and departure from the numbers up to the picture. Script::samples()
 * gives the road the dot runs along, letterTriggers() the times at which letters rise, and a Frame
 * turns a time into poses that Script::draw paints. The first tests compare those values at chosen
 * instants, the next ones compare painted images with the plain lockup, and the last one loads the
 * QML items in a kit view. Road coordinates are script units with y growing downward, while times
 * are in seconds.
 */
#include "KitFixture.h"

#include "TarvikBrand.h"
#include "TarvikLogoScript.h"

#include <QDir>
#include <QPainter>

namespace tarvik::testing {
namespace {

using Script = TarvikLogoScript;

QImage picture(const std::function<void(QPainter&)>& draw, QSize size = {260, 80})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size holds undefined pixels, so it is cleared before painting; the
    // comparisons below rely on untouched pixels having alpha zero.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// Compares coverage only: alpha is cut into 16 steps and colour is ignored, so a wrong ink would
// pass. Alphas 16 and 31 count as equal, 15 and 16 as different. The loops run over the size of a,
// so b must be at least as large.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += qAlpha(a.pixel(x, y)) / 16 != qAlpha(b.pixel(x, y)) / 16;
    return count;
}

void keep(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    // QImage::save does not create folders, so the path is made first.
    QDir().mkpath(folder);
    image.save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
}

TEST(LogoMotionRoad, HasItsSamplesTimingAndTriggers)
{
    const auto& s = Script::samples();
    ASSERT_EQ(s.points.size(), 560u);
    EXPECT_EQ(s.points.front(), QPointF(-260, 320));
    // The first 559 points cover 3348 units, six a step on average; the closing step to 3091 is
    // only three, so the road ends exactly on its last point.
    EXPECT_EQ(s.points[s.points.size() - 2].x(), 3088);
    EXPECT_EQ(s.points.back(), QPointF(3091, 320));
    // Length along the curve, not across: the straight distance is 3351, and the hill adds about
    // 66.
    EXPECT_NEAR(s.total, 3417, 3);
    EXPECT_DOUBLE_EQ(s.length.back(), 1);
    EXPECT_DOUBLE_EQ(s.time.back(), 1);
    // The hill tops out 200 units up at x = 1240.
    const auto top = std::min_element(s.points.begin(), s.points.end(),
                                      [](QPointF a, QPointF b) { return a.y() < b.y(); });
    EXPECT_NEAR(top->x(), 1240, 3);
    EXPECT_NEAR(top->y(), 120, 0.1);
    // Each letter pops up once the dot's left edge has passed its right edge by 30 units; the
    // last letter's edge lies beyond the road, so it waits for the road's end.
    const auto& boxes = TarvikBrand::letterBoxes();
    for (int i = 0; i < 5; ++i) {
        // The dot's centre is what along() gives, so the 30 units of clearance grow by 92, the
        // distance from the centre to the left edge.
        const double threshold = boxes[i].right() + 122;
        // Turns a trigger time into a fraction of the run, which starts at 0.42 s and takes 1.1 s.
        // A trigger at 1.52 s gives (1.52 - 0.42) / 1.1 = 1, the road's end.
        const double f = (Script::letterTriggers()[i] - 0.42) / 1.1;
        EXPECT_GE(Script::along(f).first.x(), threshold) << "letter " << i + 1;
        // A fraction 0.002 earlier, about 2 ms, the dot must still be short of the threshold.
        // Together with the check above this pins the trigger to the moment of crossing, not
        // merely to some time after it.
        EXPECT_LT(Script::along(f - 0.002).first.x(), threshold) << "letter " << i + 1;
        if (i > 0) {
            EXPECT_GT(Script::letterTriggers()[i], Script::letterTriggers()[i - 1]);
        }
    }
    EXPECT_DOUBLE_EQ(Script::letterTriggers()[5], 1.52);
    // Fractions outside 0 to 1 are held at the road's ends.
    EXPECT_EQ(Script::along(-1).first, s.points.front());
    EXPECT_EQ(Script::along(2).first, s.points.back());
}

TEST(LogoMotionFrames, FollowTheScriptAtItsMarkedInstants)
{
    // A Frame takes the intro time, the time since leaving began (none while the logo stays) and
    // whether motion is off.
    const Script::Frame start(0, std::nullopt, false);
    for (int i = 0; i < 3; ++i) {
        const auto piece = start.markPiece(i);
        EXPECT_DOUBLE_EQ(piece.opacity, 0);
        EXPECT_DOUBLE_EQ(piece.scale, 0.55);
        EXPECT_DOUBLE_EQ(piece.rotation, -18);
    }
    EXPECT_DOUBLE_EQ(start.word.dotOpacity, 0);
    EXPECT_FALSE(start.word.road);
    const auto& boxes = TarvikBrand::letterBoxes();
    // With y growing downward, a letter whose top is below 309 is out of sight at the start.
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(boxes[i].y() + start.word.letterOffsets[i], 309) << "letter " << i + 1 << " under the road";

    // The dot appears at the road's first point, growing from nothing at 0.36 s to full size at
    // 0.46 s. Its centre stands 103 units above the road: 320 - 103 = 217.
    const Script::Frame pop(0.36, std::nullopt, false);
    EXPECT_NEAR(pop.word.dot.x(), -260, 1e-6);
    EXPECT_NEAR(pop.word.dot.y(), 217, 1e-6);
    EXPECT_NEAR(pop.word.dotScale.x(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(Script::Frame(0.46, std::nullopt, false).word.dotScale.x(), 1);

    const Script::Frame hill(1.0, std::nullopt, false);
    EXPECT_NEAR(hill.word.dot.x(), 1108, 15);
    EXPECT_NEAR(hill.word.dot.y(), 40, 5);
    ASSERT_TRUE(hill.word.road);
    EXPECT_DOUBLE_EQ(hill.word.road->first, 0);
    // The road is drawn between two fractions of its length. At 1.0 s the run has used (1.0 -
    // 0.42) / 1.1 = 0.527 of its time but covered only 0.411 of its length, so time and length
    // must not be swapped.
    EXPECT_NEAR(hill.word.road->second, 0.411, 0.01);

    const Script::Frame hop(1.52, std::nullopt, false);
    EXPECT_NEAR(hop.word.dot.x(), 3091, 1e-6);
    EXPECT_NEAR(hop.word.dot.y(), 217, 1e-6);
    EXPECT_NEAR(hop.word.letterOffsets[5], 350 - boxes[5].y(), 1e-6) << "the last letter just starts to rise";

    const Script::Frame rest(2.3, std::nullopt, false);
    EXPECT_EQ(rest.word.letterOffsets, (std::array<double, 6> {}));
    EXPECT_EQ(rest.word.dot, QPointF(3091, -86));
    EXPECT_FALSE(rest.word.road);
    // Just before the rest pose the word has already settled within a hair.
    const Script::Frame almost(2.24, std::nullopt, false);
    EXPECT_NEAR(almost.word.dot.y(), -86, 0.5);
    EXPECT_FALSE(almost.word.road) << "the trail is wiped by 2.15 s";
}

TEST(LogoMotionFrames, LeaveLetterByLetterWithTheDotLast)
{
    // Points per script unit, about 0.0546. The departure is a fixed 34 points, so in script units
    // it depends on the size: here 34 / u is about 622.
    const double u = 52.0 / 952;
    // In leaving(), indexes 0 to 5 are the letters and 6 is the dot; the pair holds the vertical
    // shift in script units and the opacity.
    const Script::Frame early(3, 0.1, false);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(early.leaving(i, u).first, 0) << "letter " << i + 1 << " rising";
    EXPECT_DOUBLE_EQ(early.leaving(6, u).first, 0) << "the dot waits";
    EXPECT_DOUBLE_EQ(early.leaving(6, u).second, 1);
    const Script::Frame gone(3, 0.5, false);
    for (int i = 0; i <= 6; ++i)
        EXPECT_DOUBLE_EQ(gone.leaving(i, u).second, 0);
    EXPECT_NEAR(gone.leaving(0, u).first * u, -34, 1e-9) << "34 points up at any size";
    // With motion off nothing shifts; letters and dot fade together in place and are half gone at
    // 0.125 s.
    const Script::Frame still(0, 0.125, true);
    for (int i = 0; i <= 6; ++i) {
        EXPECT_DOUBLE_EQ(still.leaving(i, u).first, 0);
        EXPECT_DOUBLE_EQ(still.leaving(i, u).second, 0.5);
    }
}

TEST(LogoMotionPicture, ComesToRestExactlyOnTheLockup)
{
    const double h = 40;
    const QSizeF lockup = TarvikBrand::lockupSize(h);
    const QSizeF motion = Script::size(h);
    ASSERT_LE(lockup.width(), motion.width());
    const auto still = picture([&](QPainter& p) { Script::draw(p, {10, 10}, h, Script::Frame(0, std::nullopt, true), Qt::black, Qt::red); });
    const auto settled = picture([&](QPainter& p) { Script::draw(p, {10, 10}, h, Script::Frame(2.3, std::nullopt, false), Qt::black, Qt::red); });
    const auto reference = picture([&](QPainter& p) { TarvikBrand::drawLockup(p, {10, 10}, h, Qt::black, Qt::red); });
    // Fewer than 30 of the 260 x 80 = 20800 pixels may differ, which leaves room for edge rounding
    // but not for a displaced letter.
    EXPECT_LT(differingPixels(still, reference), 30);
    EXPECT_LT(differingPixels(settled, reference), 30);
    const auto start = picture([&](QPainter& p) { Script::draw(p, {10, 10}, h, Script::Frame(0, std::nullopt, false), Qt::black, Qt::red); });
    EXPECT_EQ(differingPixels(start, picture([](QPainter&) {})), 0) << "nothing shows at the start";
    const auto gone = picture([&](QPainter& p) { Script::draw(p, {10, 10}, h, Script::Frame(3, 0.5, false), Qt::black, Qt::red); });
    const auto markOnly = picture([&](QPainter& p) {
        // A new QPainter does not smooth shapes, so without this hint the mark's edges would
        // differ from the drawn frame.
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(TarvikBrand::markIn(QRectF(10, 10, h * 128 / 142, h)), Qt::red);
    });
    EXPECT_LT(differingPixels(gone, markOnly), 10) << "after the departure only the mark is left";
}

TEST(LogoMotionView, PlaysInTheKitAndStandsStillUnderReducedMotion)
{
    for (const char* scheme : {"light", "dark"}) {
        KitView view(false);
        view.appearance().setChoice(QString::fromLatin1(scheme));
        // The column shows six frozen instants of the intro, each with its time set by hand,
        // beside one live logo that plays by itself.
        QQuickItem* root = view.load(QString::fromUtf8(R"(Rectangle {
            width: 640; height: 420
            color: Desk.bg
            Column {
                x: 20; y: 10; spacing: 4
                Repeater {
                    model: [0.2, 0.5, 0.9, 1.3, 1.7, 2.3]
                    TarvikLogoMotionItem {
                        objectName: "frame"
                        markHeight: 52
                        still: false
                        time: modelData
                        ink: Desk.ink
                        accent: VelmoraPalette.brand
                    }
                }
            }
            TarvikLogoMotion { objectName: "logo"; x: 340; y: 10; markHeight: 52; started: true; ink: Desk.ink }
        })"),
                                     {640, 420});
        ASSERT_TRUE(root);
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
        QQuickItem* logo = view.item("logo");
        EXPECT_FALSE(logo->property("still").toBool()) << "the script started: the intro plays";
        EXPECT_FALSE(logo->property("settled").toBool());
        EXPECT_NEAR(logo->width(), Script::size(52).width(), 0.01);
        // No check reads this picture; it is kept for looking at, one file for each scheme.
        keep(view.grab(), QStringLiteral("logo-motion-") + QLatin1String(scheme));
        // Switched on while the intro is under way, so the same item has to drop the animation and
        // jump to its end state.
        view.appearance().setReduceMotion(true);
        view.settle();
        EXPECT_TRUE(logo->property("still").toBool()) << "reduced motion: the lockup at once";
        EXPECT_TRUE(logo->property("settled").toBool());
        logo->setProperty("leaving", true);
        // Read straight after the property is set, with no settling between, so even a short fade
        // would fail here.
        EXPECT_DOUBLE_EQ(logo->opacity(), 0) << "and gone at once on leaving";
    }
}

} // namespace
} // namespace tarvik::testing
