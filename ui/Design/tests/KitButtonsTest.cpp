/*
 * Evaluates KitButtons calls from QML text and compares the results with what DeskButtonStyle and
 * DeskButtonMetrics give in C++. Expected looks and sizes are mostly computed rather than written
 * out as numbers. A test that needs QML makes one KitView, uses only its engine through kitValue
 * and loads no window. Each such test ends by checking that the engine gave no warnings.
 */
#include "KitValue.h"

#include "KitButtons.h"
#include "KitColor.h"

#include "design/DeskButtonStyle.h"

#include <limits>

namespace tarvik::testing {
namespace {

TEST(KitButtons, EveryKindAndOutlineIsNamedAsComponentsNameThem)
{
    KitButtons kit;
    EXPECT_TRUE(everyKeyIsNamed<KitButtons::Kind>([&](const QString& name) { return kit.kindNamed(name); }));
    EXPECT_TRUE(everyKeyIsNamed<KitButtons::Outline>([&](const QString& name) { return kit.outlineNamed(name); }));
    // A name that matches no key falls back to a default: Primary for a kind, Rounded for an
    // outline.
    EXPECT_EQ(kit.kindNamed(QStringLiteral("shiny")), KitButtons::Primary);
    EXPECT_EQ(kit.outlineNamed(QStringLiteral("square")), KitButtons::Rounded);
}

TEST(KitButtons, QmlGetsTheLookOfEachKindInItsState)
{
    KitView view;
    using K = DeskButtonStyle::Kind;
    struct Case {
        const char* kind;
        K expected;
        bool hover, pressed, enabled;
    };
    // The string is pasted after "KitButtons." in the expression, so it must be spelled exactly
    // like the QML enum key, while the second field picks the same kind in C++.
    const Case cases[] = {
        {"Primary", K::primary, false, false, true},
        {"Glass", K::glass, true, false, true},
        {"Ghost", K::ghost, false, true, true},
        {"Liquid", K::liquid, true, true, false},
        {"Danger", K::danger, true, false, true},
    };
    // Indexed below by the integer value of expected.surface, so the entries must follow the order
    // of that enum and cover its values.
    const char* surfaces[] = {"FlatSurface", "LayeredSurface", "GlassSurface"};
    for (const Case& c : cases) {
        for (bool dark : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (dark ? " dark" : " light"));
            const auto expected = DeskButtonStyle::state(c.expected, c.hover, c.pressed, c.enabled);
            // The flags are filled in as 1 or 0 and QML turns them into bools. Glass in dark
            // becomes KitButtons.look(KitButtons.Glass, 1, 0, 1, 1): hovered, not pressed,
            // enabled, dark.
            const QString call = QStringLiteral("KitButtons.look(KitButtons.%1, %2, %3, %4, %5)")
                                     .arg(QString::fromLatin1(c.kind))
                                     .arg(c.hover)
                                     .arg(c.pressed)
                                     .arg(c.enabled)
                                     .arg(dark);
            const auto look = kitValue(view, call).value<KitButtonLook>();
            // Ink and fill reach QML with the state's brightness already applied, so the expected
            // colour is first resolved for the appearance and then brightened.
            EXPECT_EQ(look.ink, brightened(toQColor(expected.ink, dark), expected.brightness));
            EXPECT_EQ(look.fill, brightened(toQColor(expected.fill, dark), expected.brightness));
            EXPECT_DOUBLE_EQ(look.opacity, expected.opacity);
            EXPECT_DOUBLE_EQ(look.scale, expected.scale);
            EXPECT_EQ(look.primaryTarget, DeskButtonStyle::isPrimaryTarget(c.expected));
            // The surface compares with the enum as the surface view does.
            EXPECT_TRUE(kitValue(view, call + QStringLiteral(".surface === KitButtons.%1").arg(QString::fromLatin1(surfaces[int(expected.surface)]))).toBool());
        }
    }
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

TEST(KitButtons, QmlGetsSizesOutlinesAndTheSharedButtonFace)
{
    KitView view;
    const auto titled = kitValue(view, QStringLiteral("KitButtons.metrics(48, true)")).value<KitButtonMetrics>();
    const auto expected = DeskButtonMetrics::titled(48);
    EXPECT_DOUBLE_EQ(titled.height, expected.height);
    EXPECT_DOUBLE_EQ(titled.padding, expected.horizontalPadding);
    EXPECT_DOUBLE_EQ(titled.radius, expected.cornerRadius);
    // The font inside the metrics must equal the one labelFont gives for the resulting height, so
    // that height is passed on here.
    EXPECT_EQ(titled.font, kitValue(view, QStringLiteral("KitButtons.labelFont(%1)").arg(expected.height)).value<QFont>());
    EXPECT_DOUBLE_EQ(kitValue(view, QStringLiteral("KitButtons.metrics(28, false).iconSize")).toDouble(),
                     DeskButtonMetrics::iconOnly(28).iconSize);

    // Rounded keeps the radius it is given, here 9. Circle and Capsule ignore it and give the
    // largest double.
    EXPECT_DOUBLE_EQ(kitValue(view, QStringLiteral("KitButtons.controllerCornerRadius(KitButtons.Rounded, 9)")).toDouble(), 9);
    for (const char* outline : {"Circle", "Capsule"})
        EXPECT_DOUBLE_EQ(kitValue(view, QStringLiteral("KitButtons.controllerCornerRadius(KitButtons.%1, 9)").arg(outline)).toDouble(),
                         std::numeric_limits<double>::max())
            << outline;
    // Only the order is checked: with the first flag on, turning the second one on must lower the
    // opacity.
    EXPECT_LT(kitValue(view, QStringLiteral("KitButtons.sharedOpacity(true, true)")).toDouble(),
              kitValue(view, QStringLiteral("KitButtons.sharedOpacity(true, false)")).toDouble());
    EXPECT_EQ(kitValue(view, QStringLiteral("KitButtons.layeredShadow(true)")).value<QColor>(),
              toQColor(DeskButtonStyle::layeredShadowColor(), true));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
