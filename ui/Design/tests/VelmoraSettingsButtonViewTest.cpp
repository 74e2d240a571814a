/*
 * Loads one settings button in each appearance, takes the pointer through rest, hover, press and
 * release, and compares the alpha of the button's background with the desk's wash. The steps share
 * one view and build on each other, so their order matters.
 */
#include "KitFixture.h"

#include "KitColor.h"

#include "design/Desk.h"

#include <functional>

namespace tarvik::testing {
namespace {

// A settings row button washes under the pointer in the desk's wash at its own strength and 1.6
// times as strong while pressed, in either appearance.
TEST(VelmoraSettingsButtonView, WashesOnHoverAndMoreStronglyWhilePressed)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitView view;
        view.appearance().setChoice(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QQuickItem* root = view.load(R"(Item {
            width: 300; height: 80
            Column { x: 20; y: 20; width: 260; VelmoraSettingsButton { objectName: "row"; text: "Sign out" } }
        })",
                                     {300, 80});
        ASSERT_TRUE(root);
        QQuickItem* row = view.item("row");
        ASSERT_TRUE(row);
        QQuickItem* wash = row->property("background").value<QQuickItem*>();
        ASSERT_TRUE(wash);
        // Taken from the palette, so a new wash strength needs no change here; only the 1.6 ratio
        // is fixed by the test.
        const double strength = toQColor(Desk::wash, dark).alphaF();
        struct Step {
            const char* name;
            std::function<void()> act;
            double alpha;
        };
        const QPointF middle(row->width() / 2, row->height() / 2);
        // Releasing leaves the pointer over the row, so the last step expects the hover strength
        // and not 0.
        for (const Step& step : {Step {"at rest", [] {}, 0}, Step {"hovered", [&] { view.move(row, middle); }, strength},
                                 Step {"pressed", [&] { view.press(row, middle); }, 1.6 * strength},
                                 Step {"released", [&] { view.release(row, middle); }, strength}}) {
            SCOPED_TRACE(step.name);
            step.act();
            view.settle();
            // The tolerance is a little over one 8-bit alpha step, 1/255 or about 0.0039.
            EXPECT_NEAR(wash->property("color").value<QColor>().alphaF(), step.alpha, 0.005);
        }
    }
}

} // namespace
} // namespace tarvik::testing
