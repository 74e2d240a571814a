/*
 * Checks the key caps KitKeys offers against DeskKeysLogic. The first test reads sizes, caps and
 * the spoken label through QML. The second calls KitKeys directly, because its subject is how text
 * is counted for padding.
 */
#include "KitValue.h"

#include "KitKeys.h"

#include "design/DeskKeysLogic.h"

namespace tarvik::testing {
namespace {

TEST(KitKeys, QmlGetsCapsSizesAndTheSpokenShortcut)
{
    KitView view;
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "one cap per key");
        const auto cap = kitValue(view, QStringLiteral("KitKeys.cap(%1)").arg(compact)).value<KitKeyCap>();
        const auto expected = DeskKeysLogic::metrics(compact);
        EXPECT_DOUBLE_EQ(cap.height, expected.height);
        EXPECT_DOUBLE_EQ(cap.fontSize, expected.fontSize);
        EXPECT_DOUBLE_EQ(cap.radius, expected.cornerRadius);
        EXPECT_DOUBLE_EQ(cap.spacing, DeskKeysLogic::spacing);
    }
    EXPECT_EQ(kitValue(view, QStringLiteral("KitKeys.caps(['⌘', 'K'], false)")).toStringList(), (QStringList {"⌘", "K"}));
    // Compact joins the keys into a single cap, where the call above keeps one for each key.
    EXPECT_EQ(kitValue(view, QStringLiteral("KitKeys.caps(['⌘', 'K'], true)")).toStringList().size(), 1);
    EXPECT_EQ(kitValue(view, QStringLiteral("KitKeys.label(['Ctrl', 'K'])")).toString(), QStringLiteral("Ctrl K"));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

TEST(KitKeys, PaddingCountsCharactersAsAReaderDoes)
{
    KitKeys kit;
    // An accented letter written with a combining mark and a flag are one character each.
    EXPECT_EQ(kit.characterCount(QStringLiteral("e\u0301")), 1);
    // The flag is two code points and four UTF-16 units, so counting by QString::size() would give
    // 4.
    EXPECT_EQ(kit.characterCount(QStringLiteral("\U0001F1E9\U0001F1EA")), 1);
    EXPECT_EQ(kit.characterCount(QStringLiteral("Esc")), 3);
    // The padding must follow the counted characters: the accented letter is padded as 1 although
    // the string holds two units.
    EXPECT_DOUBLE_EQ(kit.padding(QStringLiteral("e\u0301"), false), DeskKeysLogic::padding(1, false));
    EXPECT_DOUBLE_EQ(kit.padding(QStringLiteral("Esc"), true), DeskKeysLogic::padding(3, true));
}

} // namespace
} // namespace tarvik::testing
