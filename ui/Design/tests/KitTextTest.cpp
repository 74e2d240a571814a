/*
 * Checks the desktop text styles KitText offers to QML against deskTextStyleSpec. The main test
 * walks through allDeskTextStyles and compares font, tracking, case and colour for each. The
 * others cover name parsing and the title font.
 */
#include "KitValue.h"

#include "KitColor.h"
#include "KitText.h"

#include "design/DeskTextStyle.h"

#include <QFont>

#include <cmath>

namespace tarvik::testing {
namespace {

TEST(KitText, EveryStyleIsNamedAsComponentsNameItAndUnknownNamesReadAsBody)
{
    KitText kit;
    EXPECT_TRUE(everyKeyIsNamed<KitText::Style>([&](const QString& name) { return kit.styleNamed(name); }));
    // Names start with a small letter: the key's own spelling "Eyebrow" is not recognised and
    // reads as Body.
    EXPECT_EQ(kit.styleNamed(QStringLiteral("Eyebrow")), KitText::Body);
    EXPECT_EQ(kit.styleNamed(QString()), KitText::Body);
}

TEST(KitText, QmlGetsEachStylesFaceCaseTrackingAndColour)
{
    KitView view;
    for (auto style : allDeskTextStyles) {
        const auto spec = deskTextStyleSpec(style);
        // Turns the C++ style into its QML key by integer value, so the two enums must keep the
        // same numbering.
        const QString name = QString::fromLatin1(QMetaEnum::fromType<KitText::Style>().valueToKey(int(style)));
        SCOPED_TRACE(name.toStdString());
        const QFont font = kitValue(view, QStringLiteral("KitText.font(KitText.%1)").arg(name)).value<QFont>();
        EXPECT_EQ(font.pixelSize(), std::lround(spec.font.size));
        EXPECT_NEAR(font.letterSpacing(), spec.tracking, 1.0 / 64); // Qt keeps spacing in 64ths
        // Upper case is a property of the font, so the text itself stays as written.
        EXPECT_EQ(font.capitalization() == QFont::AllUppercase, spec.uppercase);
        // The styled-text form keeps the written case.
        EXPECT_EQ(kitValue(view, QStringLiteral("KitText.font(KitText.%1, false)").arg(name)).value<QFont>().capitalization(),
                  QFont::MixedCase);
        for (bool dark : {false, true})
            EXPECT_EQ(kitValue(view, QStringLiteral("KitText.color(KitText.%1, %2)").arg(name).arg(dark)).value<QColor>(),
                      toQColor(spec.defaultColor, dark));
    }
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

TEST(KitText, TitlesAreInTheDisplayFaceAtTheirSize)
{
    KitView view;
    const QFont title = kitValue(view, QStringLiteral("KitText.titleFont(40)")).value<QFont>();
    // Titles must come from another family than Body, and 40 must arrive as the pixel size
    // unchanged.
    EXPECT_NE(title.family(), kitValue(view, QStringLiteral("KitText.font(KitText.Body)")).value<QFont>().family());
    EXPECT_EQ(title.pixelSize(), 40);
}

} // namespace
} // namespace tarvik::testing
