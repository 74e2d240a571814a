// The blur the kit draws behind glass and under a closed section's card, as a desktop with a GPU
// scene graph (OpenGL under Xvfb in the tests) draws it; under the software renderer there is no
// blur and the veil stands in. This test has a CTest entry of its own that runs it under Xvfb;
// in the offscreen software runs only its software half runs.

#include "RideScreenFixture.h"

#include <QSGRendererInterface>

namespace tarvik::testing {
namespace {

// Sharp stripes, 4 px black and 4 px white: what a blur smooths out.
const char* const kStripes = R"(
    Rectangle {
        id: stripes
        anchors.fill: parent
        color: "white"
        Repeater {
            model: 150
            Rectangle { required property int index; x: index * 8; width: 4; height: stripes.height; color: "black" }
        }
    })";

// The largest step in brightness between neighbouring pixels along a row of `rect`.
int sharpest(const QImage& image, QRect rect)
{
    int most = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 3)
        for (int x = rect.left() + 1; x <= rect.right(); ++x)
            most = std::max(most, std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y))));
    return most;
}

bool onGpu() { return !qEnvironmentVariableIsEmpty("TARVIK_GPU_VIEW"); }

TEST(BlurOnTheGpu, AClosedSectionsPageIsBlurredBehindItsCard)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        RideView view;
        view.appearance().setChoice(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QQuickItem* root = view.loadRide(QStringLiteral(R"(DeskComingSoonPage {
            width: 900; height: 600
            section: "clubs"
            preview: Component { %1 }
        })")
                                             .arg(QString::fromLatin1(kStripes)),
                                         {900, 600});
        ASSERT_TRUE(root);
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
        const bool gpu = view.window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
        ASSERT_EQ(gpu, onGpu());
        QQuickItem* blur = view.item("backdropBlur");
        ASSERT_NE(blur, nullptr);
        EXPECT_EQ(blur->property("drawn").toBool(), gpu);
        const QImage frame = view.grab().scaled(900, 600);
        view.keepPicture(QStringLiteral("coming-soon-blur-%1-%2").arg(gpu ? "gpu" : "software", dark ? "dark" : "light"));
        // Away from the card, at the page's left edge.
        const int step = sharpest(frame, QRect(10, 40, 200, 500));
        if (gpu)
            EXPECT_LT(step, 8) << "the stripes show sharp through the blur";
        else
            EXPECT_GT(step, 16) << "the veil alone lies over the stripes";
    }
}

TEST(BlurOnTheGpu, GlassBlursWhatItLiesOver)
{
    RideView view;
    QQuickItem* root = view.loadRide(QStringLiteral(R"(Item {
        width: 600; height: 300
        Item { id: course; anchors.fill: parent; %1 }
        DeskGlass {
            objectName: "glass"
            x: 150; y: 100; width: 300; height: 100
            radius: 50
            dark: true
            backdrop: course
        }
    })")
                                         .arg(QString::fromLatin1(kStripes)),
                                     {600, 300});
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    const bool gpu = view.window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
    EXPECT_EQ(view.item("glass")->property("blurred").toBool(), gpu);
    const QImage frame = view.grab().scaled(600, 300);
    view.keepPicture(QStringLiteral("glass-blur-%1").arg(gpu ? "gpu" : "software"));
    const int under = sharpest(frame, QRect(220, 130, 160, 40));
    const int beside = sharpest(frame, QRect(20, 20, 100, 60));
    EXPECT_GT(beside, 100) << "the stripes beside the glass stay sharp";
    if (gpu)
        EXPECT_LT(under, 8) << "the stripes under the glass are not blurred";
    else
        EXPECT_GT(under, 16) << "the stripes show through the veil";
}

} // namespace
} // namespace tarvik::testing
