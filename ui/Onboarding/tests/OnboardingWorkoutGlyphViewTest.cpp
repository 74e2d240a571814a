// The ride step's workout option draws the first-ride workout itself: its warm-up rising into
// the endurance blocks and the cool-down after them, in its zone's colour, not a fixed picture.

#include "KitFixture.h"

#include "Design/DarkDesk.h"
#include "Testing/HoverTip.h"

#include <QImage>

#include <set>

namespace tarvik::testing {
namespace {

constexpr auto optionBody = R"(
import Tarvik.Onboarding
Rectangle {
    width: 360; height: 96
    color: "#1E1D22"
    OnboardingRideOption {
        objectName: "option"
        x: 12; y: 12
        width: 336
        kicker: "WORKOUT"
        title: "Easy spin"
        detail: "60–70% FTP"
        glyph: "workout"
        previewFTP: 200
    }
})";

TEST(OnboardingWorkoutGlyphView, TheWorkoutOptionDrawsTheFirstRideInItsZoneColours)
{
    KitView view;
    ASSERT_TRUE(view.load(QString::fromUtf8(optionBody), {360, 96}));
    QQuickItem* glyph = view.item("workoutGlyph");
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(glyph->isVisible());
    EXPECT_EQ(glyph->size(), QSizeF(60, 34));
    const QImage image = view.grab();
    const QRectF area = glyph->mapRectToScene(QRectF(0, 0, glyph->width(), glyph->height()));
    const QVariantList zones = DarkDesk().zones();
    std::set<int> seen;
    for (int y = int(area.top()); y < int(area.bottom()); ++y) {
        for (int x = int(area.left()); x < int(area.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            for (int z = 0; z < zones.size(); ++z) {
                const QColor zone = zones[z].value<QColor>();
                if (std::abs(c.red() - zone.red()) < 6 && std::abs(c.green() - zone.green()) < 6 && std::abs(c.blue() - zone.blue()) < 6)
                    seen.insert(z);
            }
        }
    }
    EXPECT_TRUE(seen.count(1)) << "the blocks ride in the endurance zone";
    EXPECT_FALSE(seen.count(3)) << "nothing of the first ride is at threshold";
    // The shape of the workout: the warm-up's start stands lower than the blocks after it.
    const auto topAt = [&](double fraction) {
        const int x = int(area.left() + fraction * area.width());
        for (int y = int(area.top()); y < int(area.bottom()); ++y) {
            if (image.pixelColor(x, y).lightness() > 70)
                return y;
        }
        return int(area.bottom());
    };
    EXPECT_GT(topAt(0.02), topAt(0.5) + 3);
    EXPECT_GT(topAt(0.98), topAt(0.5) + 3) << "and so does the cool-down's end";
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    image.save(folder + QStringLiteral("/onboarding-workout-option.png"));
}

// The library option's search button has no words: the kit's tip says what it does.
TEST(OnboardingWorkoutGlyphView, TheSearchButtonSaysWhatItDoesInTheKitsTip)
{
    KitView view;
    ASSERT_TRUE(view.load(QString::fromUtf8(optionBody).replace(QStringLiteral("previewFTP: 200"), QStringLiteral("previewFTP: 200; searchable: true")),
                          {360, 96}));
    QQuickItem* search = view.item("searchLibrary");
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isVisible());
    EXPECT_EQ(restOn(view.window(), search, KitView::items(search, "signInButtonTip").value(0), [&] { view.settle(); }),
              "Search the library");
}

} // namespace
} // namespace tarvik::testing
