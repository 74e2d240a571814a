/*
 * Checks the shared text styles that KitSharedText offers to QML. Names are parsed on the object
 * directly, while fonts and tracking are evaluated through kitValue. The expected fonts are built
 * by passing a FontSpec through VelmoraFont.
 */
#include "KitValue.h"

#include "KitSharedText.h"
#include "VelmoraFont.h"

#include "design/TextStyle.h"

#include <QFont>

namespace tarvik::testing {
namespace {

TEST(KitSharedText, EveryStyleIsNamedAsComponentsNameItAndUnknownNamesReadAsBody)
{
    KitSharedText kit;
    EXPECT_TRUE(everyKeyIsNamed<KitSharedText::Style>([&](const QString& name) { return kit.styleNamed(name); }));
    // A desktop style name is no shared style: the body face, as before.
    EXPECT_EQ(kit.styleNamed(QStringLiteral("secondary")), KitSharedText::Body);
}

TEST(KitSharedText, QmlGetsTheGeistFaceAtAWeightAndTheHeadingWithItsTracking)
{
    KitView view;
    struct Case {
        const char* expression;
        FontSpec expected;
    };
    // The first entry leaves the weight out on both sides, so the defaults must agree. The next
    // two pair Qt's Font weights with FontWeight, DemiBold with semibold.
    const Case cases[] = {
        {"KitSharedText.font(KitSharedText.Caption2)", geistFont(TextStyle::caption2)},
        {"KitSharedText.font(KitSharedText.Headline, Font.DemiBold)", geistFont(TextStyle::headline, FontWeight::semibold)},
        {"KitSharedText.font(KitSharedText.Subheadline, Font.Medium)", geistFont(TextStyle::subheadline, FontWeight::medium)},
        {"KitSharedText.heading(KitSharedText.Title2)", velmoraHeadingFont(TextStyle::title2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const QFont font = kitValue(view, QString::fromLatin1(c.expression)).value<QFont>();
        const QFont expected = VelmoraFont::font(c.expected);
        // Family, weight and pixel size are compared one by one, so a failure names the property
        // that differs.
        EXPECT_EQ(font.family(), expected.family());
        EXPECT_EQ(font.weight(), expected.weight());
        EXPECT_EQ(font.pixelSize(), expected.pixelSize());
    }
    EXPECT_DOUBLE_EQ(kitValue(view, QStringLiteral("KitSharedText.headingTracking(KitSharedText.Title)")).toDouble(),
                     velmoraHeadingTracking(TextStyle::title));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
