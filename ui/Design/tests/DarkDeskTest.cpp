/*
 * Compares the DarkDesk colours read from QML with the values expected of them in C++, while the
 * app is set to light. A table pairs QML expressions with their colours. The test loads an empty
 * view, sets the appearance, then evaluates the expressions in that one view and checks colour and
 * opacity. The warnings the view gathers on the way must be none at the end.
 */
#include "KitValue.h"

#include "KitColor.h"

#include "design/Desk.h"
#include "design/SystemColors.h"
#include "design/VelmoraPalette.h"

namespace tarvik::testing {
namespace {

// Rows built with this follow the palette when a colour in it changes; rows with literal numbers
// pin the value itself.
QColor dark(const DynamicColor& color) { return toQColor(color, true); }

// The always-dark screens read the kit's dark values while the app is light, and a zone, a tone
// and a standard colour by name resolve as those screens ask for them.
TEST(DarkDesk, GivesTheDarkValuesWhateverTheAppearance)
{
    KitView view;
    ASSERT_TRUE(view.load("Item {}"));
    const QColor gray(0x8e, 0x8e, 0x93);
    // Zone numbers wrap after seven: 7 gives zone 0 again and 9 gives zone 2. A negative number,
    // null or undefined gives the gray.
    const QColor zone0 = dark(VelmoraPalette::zones()[0]);
    const std::pair<const char*, QColor> cases[] = {
        {"DarkDesk.ink", dark(Desk::ink)},
        {"DarkDesk.ink2", dark(Desk::ink2)},
        {"DarkDesk.ink3", dark(Desk::ink3)},
        {"DarkDesk.sun", dark(Desk::sun)},
        {"DarkDesk.go", dark(Desk::go)},
        {"DarkDesk.line2", dark(Desk::line2)},
        {"DarkDesk.wash", dark(Desk::wash)},
        {"DarkDesk.ok", dark(Desk::ok)},
        {"DarkDesk.panel2", dark(Desk::panel2)},
        {"DarkDesk.brand", QColor(0xb5, 0x8c, 0xff)},
        {"DarkDesk.paletteInk", QColor(0xff, 0xff, 0xff)},
        {"DarkDesk.paletteMuted", QColor(0xbb, 0xc4, 0xd2)},
        {"DarkDesk.paletteCanvas", QColor(0x1c, 0x1c, 0x1f)},
        {"DarkDesk.paletteSurface", QColor(0x25, 0x25, 0x28)},
        {"DarkDesk.paletteSeparator", QColor(0x34, 0x3b, 0x48)},
        {"DarkDesk.rideCanvas", QColor(0x1e, 0x1e, 0x1e)},
        {"DarkDesk.orange", QColor(0xff, 0x9f, 0x0a)},
        {"DarkDesk.pink", QColor(0xff, 0x37, 0x5f)},
        {"DarkDesk.blue", QColor(0x0a, 0x84, 0xff)},
        {"DarkDesk.danger", dark(SystemColors::red)},
        {"DarkDesk.gray", gray},
        {"DarkDesk.standard('pink')", QColor(0xff, 0x37, 0x5f)},
        {"DarkDesk.standard('blue')", QColor(0x0a, 0x84, 0xff)},
        {"DarkDesk.standard('teal')", QColor(0xff, 0x9f, 0x0a)},
        {"DarkDesk.tone('onTarget')", dark(VelmoraPalette::success)},
        {"DarkDesk.tone('under')", dark(VelmoraPalette::warning)},
        {"DarkDesk.tone('over')", dark(VelmoraPalette::danger)},
        {"DarkDesk.tone('neutral')", dark(Desk::ink2)},
        {"DarkDesk.zone(0)", zone0},
        {"DarkDesk.zone(7)", zone0},
        {"DarkDesk.zone(9)", dark(VelmoraPalette::zones()[2])},
        {"DarkDesk.zone(-1)", gray},
        {"DarkDesk.zone(null)", gray},
        {"DarkDesk.zone(undefined)", gray},
        {"DarkDesk.zones[6]", dark(VelmoraPalette::zones()[6])},
    };
    // Set before any expression runs: in a dark app, a colour that merely follows the appearance
    // would pass too.
    view.appearance().setChoice("light");
    for (const auto& [expression, expected] : cases) {
        const QColor color = kitValue(view, QString::fromLatin1(expression)).value<QColor>();
        // rgb() ignores opacity, so alpha is compared by itself. One 8-bit step is about 0.0039,
        // so 0.002 forgives rounding but not a whole step.
        EXPECT_EQ(color.rgb(), expected.rgb()) << expression;
        EXPECT_NEAR(color.alphaF(), expected.alphaF(), 0.002) << expression;
    }
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
