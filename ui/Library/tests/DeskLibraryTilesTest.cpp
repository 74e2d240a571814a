// The library's colours and imagery: each category's tint in both appearances, where the artwork
// lands in a frame around its focus, and the daylight backdrop behind the page, which follows the
// day and night appearance.

#include "KitFixture.h"

#include "DeskLibraryArt.h"
#include "DeskLibraryColors.h"

#include <QImage>
#include <QPainter>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

struct Tint {
    const char* category;
    QRgb light;
    QRgb dark;
};

TEST(DeskLibraryColors, EachCategoryHasItsTintInBothAppearances)
{
    const Tint tints[] = {
        {"Recovery", 0x2FA861, 0x6DC090},
        {"Endurance", 0x1597A8, 0x59B5C2},
        {"Tempo", 0xD39A12, 0xE0B859},
        {"Sweet spot", 0xE9841F, 0xEFA55C},
        {"Threshold", 0xE5551F, 0xEC845C},
        {"VO2 max", 0xDB3275, 0xE56D9C},
        {"Sprint", 0x8F3BD9, 0xAD71E4},
        {"Tests", 0x4A63D6, 0x7E90E3},
    };
    for (const Tint& tint : tints) {
        SCOPED_TRACE(tint.category);
        const QColor light = DeskLibraryColors::tint(QString::fromLatin1(tint.category), false);
        const QColor dark = DeskLibraryColors::tint(QString::fromLatin1(tint.category), true);
        EXPECT_EQ(light.rgb() & 0xFFFFFF, tint.light);
        EXPECT_EQ(dark.rgb() & 0xFFFFFF, tint.dark);
        EXPECT_EQ(light.alpha(), 255);
        EXPECT_EQ(dark.alpha(), 255);
    }
    // A category the library does not know takes the recovery tint rather than none.
    EXPECT_EQ(DeskLibraryColors::tint(QStringLiteral("Gravel"), false).rgb() & 0xFFFFFF, 0x2FA861u);
    EXPECT_EQ(DeskLibraryColors::tint(QStringLiteral("Gravel"), true).rgb() & 0xFFFFFF, 0x6DC090u);
}

struct Placement {
    QSizeF frame;
    QPointF focus;
    QRectF placed;
};

// The artwork (drawn at 1200 × 800) covers its frame and keeps the focus point in view.
TEST(DeskLibraryArt, TheArtworkCoversItsFrameAroundTheFocus)
{
    const Placement cases[] = {
        // The frame's own shape: scaled down, nothing cropped whatever the focus.
        {{300, 200}, {0.5, 0.6}, {0, 0, 300, 200}},
        // A wide tile (the Today row's free ride): the image is cropped top and bottom, 60 % of
        // what is cut away above.
        {{600, 200}, {0.5, 0.6}, {0, -120, 600, 400}},
        {{600, 200}, {0.5, 0.5}, {0, -100, 600, 400}},
        {{600, 200}, {0, 0}, {0, 0, 600, 400}},
        {{600, 200}, {1, 1}, {0, -200, 600, 400}},
        // A tall frame: cropped at the sides.
        {{200, 400}, {0.5, 0.6}, {-200, 0, 600, 400}},
        {{200, 400}, {0, 0}, {0, 0, 600, 400}},
        {{200, 400}, {1, 1}, {-400, 0, 600, 400}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width() << "x" << c.frame.height() << " focus " << c.focus.x() << ","
                                          << c.focus.y());
        const QRectF placed = DeskLibraryArt::placement(c.frame, c.focus);
        EXPECT_DOUBLE_EQ(placed.x(), c.placed.x());
        EXPECT_DOUBLE_EQ(placed.y(), c.placed.y());
        EXPECT_DOUBLE_EQ(placed.width(), c.placed.width());
        EXPECT_DOUBLE_EQ(placed.height(), c.placed.height());
        // It always covers the frame.
        EXPECT_LE(placed.left(), 0);
        EXPECT_LE(placed.top(), 0);
        EXPECT_GE(placed.right(), c.frame.width());
        EXPECT_GE(placed.bottom(), c.frame.height());
    }
}

// The free ride card's artwork keeps to the card's rounded corners.
TEST(DeskLibraryArt, TheArtworkIsClippedToTheCardsCorners)
{
    testing::kitApplication();
    for (const qreal corner : {0.0, 16.0}) {
        SCOPED_TRACE(corner);
        DeskLibraryArt art;
        art.setName(QStringLiteral("free-ride"));
        art.setCornerRadius(corner);
        art.setSize({300, 77});
        QImage image(300, 77, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        art.paint(&painter);
        painter.end();
        EXPECT_EQ(image.pixelColor(0, 0).alpha() == 0, corner > 0) << "the corner";
        EXPECT_EQ(image.pixelColor(299, 76).alpha() == 0, corner > 0);
        EXPECT_EQ(image.pixelColor(150, 38).alpha(), 255) << "the middle is drawn";
    }
}

struct Band {
    double y;
    QRgb light;
    QRgb dark;
};

// The backdrop shades from the day's top colour to its end colour over the first 640 points and
// stays the end colour below; at night the three colours are the night's.
TEST(DeskDaylight, TheBackdropSwapsItsDayColoursForTheNightOnes)
{
    testing::kitApplication();
    const Band bands[] = {
        {1, 0xcfddf7, 0x2b1b5e},   // the top: day top
        {340, 0xeef1f8, 0x1a1238}, // where the two gradients join: day mid
        {639, 0xf6f6fa, 0x150f2e}, // the end of the shading: day end
        {880, 0xf6f6fa, 0x150f2e}, // and below it
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        testing::KitView view;
        view.appearance().setChoice(dark ? "dark" : "light");
        QQuickItem* root = view.load(QStringLiteral("import Tarvik.Library\nDeskDaylight { objectName: 'daylight'; width: 400; height: 900 }"),
                                     {400, 900}, Qt::magenta);
        ASSERT_NE(root, nullptr);
        view.settle();
        for (const Band& band : bands) {
            SCOPED_TRACE(band.y);
            const QColor seen = view.pixel(root, {200, band.y});
            EXPECT_TRUE(testing::sameColor(seen, QColor::fromRgb(dark ? band.dark : band.light), 3));
        }
    }
}

} // namespace
} // namespace tarvik
