/*
 * Checks the colours KitColors hands to QML. The first test compares standard colours and
 * materials with SystemColors and DeskButtonStyle in both appearances. The second checks the
 * arithmetic of opacity and brightening against written numbers.
 */
#include "KitValue.h"

#include "KitColor.h"
#include "KitColors.h"

#include "design/DeskButtonStyle.h"
#include "design/SystemColors.h"

namespace tarvik::testing {
namespace {

TEST(KitColors, QmlGetsTheStandardColoursAndMaterialsOfEachAppearance)
{
    KitView view;
    const std::pair<const char*, DynamicColor> standards[] = {
        {"Red", SystemColors::red},
        {"Orange", SystemColors::orange},
        {"Pink", SystemColors::pink},
        {"Blue", SystemColors::blue},
        {"Cyan", SystemColors::cyan},
        {"Green", SystemColors::green},
    };
    for (bool dark : {false, true}) {
        for (const auto& [name, colour] : standards)
            EXPECT_EQ(kitValue(view, QStringLiteral("KitColors.standard(KitColors.%1, %2)").arg(name).arg(dark)).value<QColor>(),
                      toQColor(colour, dark))
                << name << (dark ? " dark" : " light");
        EXPECT_EQ(kitValue(view, QStringLiteral("KitColors.material(%1)").arg(dark)).value<QColor>(),
                  toQColor(DeskButtonStyle::ultraThinMaterial, dark));
    }
    // The QML call takes no appearance, so it is compared with the dark value alone.
    EXPECT_EQ(kitValue(view, QStringLiteral("KitColors.glassBacking()")).value<QColor>(), toQColor(DeskButtonStyle::glassBacking, true));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

TEST(KitColors, OpacityMultipliesAlphaAndBrighteningHoldsChannelsInRange)
{
    KitView view;
    // The alphas multiply, 0.5 * 0.5 = 0.25, and green stays at 0.4. The tolerance absorbs the
    // rounding of QColor's stored channels.
    const QColor half = kitValue(view, QStringLiteral("KitColors.withOpacity(Qt.rgba(0.2, 0.4, 0.6, 0.5), 0.5)")).value<QColor>();
    EXPECT_NEAR(half.alphaF(), 0.25, 1e-3);
    EXPECT_NEAR(half.greenF(), 0.4, 1e-3);
    // Brightening adds to each channel: 0.95 + 0.1 is held at 1, 0.5 becomes 0.6, and 0 becomes
    // 0.1, which scaling could not give.
    const QColor bright = kitValue(view, QStringLiteral("KitColors.brightened(Qt.rgba(0.95, 0.5, 0, 1), 0.1)")).value<QColor>();
    EXPECT_NEAR(bright.redF(), 1.0, 1e-3);
    EXPECT_NEAR(bright.greenF(), 0.6, 1e-3);
    EXPECT_NEAR(bright.blueF(), 0.1, 1e-3);
}

} // namespace
} // namespace tarvik::testing
