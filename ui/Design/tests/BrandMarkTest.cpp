/*
 * Tests the brand's vector shapes as geometry, then the views that draw them. The mark lies in a
 * box of 128 by 142; the letters use larger units of their own, with y growing downwards from the
 * baseline, so what stands above it has negative y. The geometry tests need no view, while the
 * last test loads the views in both appearances, expects no warnings and saves a picture of each.
 */
#include "KitFixture.h"

#include "TarvikBrand.h"

#include <QDir>
#include <QPainter>

namespace tarvik::testing {
namespace {

TEST(TarvikBrand, TheMarkKeepsItsProportionsCentredInAnyRectangle)
{
    const QRectF wide(0, 0, 300, 142);
    const QRectF box = TarvikBrand::markIn(wide).boundingRect();
    const QRectF whole = TarvikBrand::wholeMark().boundingRect();
    // Height-limited at scale 1, the 128-wide box centred: equal room left and right.
    EXPECT_NEAR(box.left(), whole.left() + (300 - 128) / 2.0, 1e-6);
    EXPECT_NEAR(box.top(), whole.top(), 1e-6);
    // Here the width limits: 64 / 128 gives scale 0.5, less than 400 / 142. The box is then 71
    // high and centred on y = 200, so the mark's offset from the middle of its box, y = 71 at full
    // size, is halved as well.
    const QRectF narrow(0, 0, 64, 400);
    const QRectF small = TarvikBrand::markIn(narrow).boundingRect();
    EXPECT_NEAR(small.width(), whole.width() / 2, 1e-6);
    EXPECT_NEAR(small.center().y() - 200, (whole.center().y() - 71) / 2, 1e-6);
}

TEST(TarvikBrand, ThePiecesTogetherCoverExactlyTheWholeMark)
{
    const TarvikBrand::Piece pieces[] = {TarvikBrand::Piece::arc, TarvikBrand::Piece::leaf, TarvikBrand::Piece::body};
    int inside = 0;
    // Samples 95 rows of 86 points. From 0.25 in steps of 1.5 the coordinates end in .25 or .75,
    // which keeps the samples off straight edges at whole or half units.
    for (double y = 0.25; y < 142; y += 1.5) {
        for (double x = 0.25; x < 128; x += 1.5) {
            bool any = false;
            for (const auto p : pieces)
                any = any || TarvikBrand::piece(p).contains(QPointF(x, y));
            EXPECT_EQ(TarvikBrand::wholeMark().contains(QPointF(x, y)), any) << x << "," << y;
            inside += any;
        }
    }
    // Empty paths would agree at each point too; this count rules that out.
    EXPECT_GT(inside, 1000);
    // The pieces lie in their regions of the box.
    const QRectF arc = TarvikBrand::piece(TarvikBrand::Piece::arc).boundingRect();
    const QRectF leaf = TarvikBrand::piece(TarvikBrand::Piece::leaf).boundingRect();
    const QRectF body = TarvikBrand::piece(TarvikBrand::Piece::body).boundingRect();
    EXPECT_TRUE(QRectF(3, 12, 108, 87).contains(arc)) << arc.left() << " " << arc.top() << " " << arc.right() << " " << arc.bottom();
    EXPECT_TRUE(QRectF(61, 10, 42, 31).contains(leaf));
    EXPECT_TRUE(QRectF(7, 49, 83, 93).contains(body));
    // With y growing downwards, the leaf's anchor is to the right of the body's and above it.
    EXPECT_GT(TarvikBrand::anchor(TarvikBrand::Piece::leaf).x(), TarvikBrand::anchor(TarvikBrand::Piece::body).x());
    EXPECT_LT(TarvikBrand::anchor(TarvikBrand::Piece::leaf).y(), TarvikBrand::anchor(TarvikBrand::Piece::body).y());
}

TEST(TarvikBrand, TheLettersSpanTheWordAtTheirMetrics)
{
    const auto& boxes = TarvikBrand::letterBoxes();
    EXPECT_DOUBLE_EQ(boxes[0].left(), 14);
    EXPECT_DOUBLE_EQ(boxes[0].top(), -700);
    EXPECT_NEAR(boxes[5].right(), 3061, 1e-9);
    for (std::size_t i = 0; i < 6; ++i) {
        // A letter may dip up to 8 units below the baseline at y = 0.
        EXPECT_LE(boxes[i].bottom(), 8.0 + 1e-9) << i;
        EXPECT_GE(boxes[i].top(), -700) << i;
        if (i > 0) {
            // Strictly greater: neighbouring boxes may not even touch.
            EXPECT_GT(boxes[i].left(), boxes[i - 1].right()) << i;
        }
    }
    EXPECT_NEAR(TarvikBrand::dot().boundingRect().center().x(), 3091, 1);
    EXPECT_NEAR(TarvikBrand::dot().boundingRect().center().y(), -86, 1);
    // The counter of the "a" is open: its centre is not filled.
    const QPointF counter = boxes[1].center();
    EXPECT_FALSE(TarvikBrand::letters()[1].contains(QPointF(counter.x() - 20, -260)));
}

TEST(TarvikBrand, ALockupOfThirtyPoints)
{
    const double h = 30;
    // u is the length of one letter unit at this mark height: 30 / 952 is about 0.0315, so 3169
    // units make 99.86. Mark, gap and word then add up to 137.33, the width the lockup view has to
    // report in the next test.
    const double u = h / 952;
    EXPECT_NEAR(h * 128 / 142, 27.04, 0.01);
    EXPECT_NEAR(3169 * u, 99.86, 0.01);
    EXPECT_NEAR(880 * u, 27.73, 0.01);
    EXPECT_NEAR(700 * u, 22.06, 0.01);
    const QSizeF size = TarvikBrand::lockupSize(h);
    EXPECT_NEAR(size.width(), 27.04 + 10.43 + 99.86, 0.02);
}

TEST(TarvikBrandViews, DrawAndReadAsOneWord)
{
    for (const char* scheme : {"light", "dark"}) {
        KitView view;
        // Set before loading, so the items are created in this appearance.
        view.appearance().setChoice(QString::fromLatin1(scheme));
        QQuickItem* root = view.load(R"(Rectangle {
            width: 420; height: 220; color: Desk.panel
            Column {
                x: 20; y: 20; spacing: 16
                Row {
                    spacing: 12
                    VelmoraMark { objectName: "mark"; width: 64; height: 71; color: VelmoraPalette.brand }
                    VelmoraMark { width: 64; height: 71; piece: "leaf"; color: Desk.sun }
                    VelmoraMark { width: 64; height: 71; piece: "body"; color: Desk.ink2 }
                }
                TarvikLockup { objectName: "lockup"; markHeight: 30; ink: Desk.ink; accent: VelmoraPalette.brand }
                TarvikWordmarkView { ascender: 30; ink: Desk.ink; accent: Desk.sun }
            }
        })",
                                     {420, 220});
        ASSERT_TRUE(root);
        QQuickItem* lockup = view.item("lockup");
        EXPECT_NEAR(lockup->width(), 137.33, 0.05);
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
        const QImage shot = view.grab();
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        // QImage::save does not create folders, so this has to come first. The pictures are there
        // to be looked at; no check compares them.
        QDir().mkpath(folder);
        shot.save(folder + QStringLiteral("/brand-") + QLatin1String(scheme) + QStringLiteral(".png"));
    }
}

} // namespace
} // namespace tarvik::testing
