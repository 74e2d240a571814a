#include "DeskNumberFieldLogic.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The riders box of the hosting sheet as its view uses it: the range comes through the
// properties QML binds, the texts through QString (so characters, not bytes, are counted).
class DeskNumberFieldLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rules.setProperty("lower", 2));
        ASSERT_TRUE(rules.setProperty("upper", 100));
    }
    DeskNumberFieldLogic rules;
};

TEST_F(DeskNumberFieldLogicTest, TheBoxKeepsAtMostThreeNumericCharacters)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"12", "12"},
        {"1234", "123"},
        {"a1b2", "12"},
        {" 7 ", "7"},
        {"", ""},
        // Digits of another script are kept, counted as one character each.
        {"\uFF11\uFF12\uFF13\uFF14", "\uFF11\uFF12\uFF13"},
        {"\u0661\u0662", "\u0661\u0662"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeskNumberFieldLogic::clean(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
}

TEST_F(DeskNumberFieldLogicTest, TypingStoresOnlyAnInRangeNumberAndSettlingPullsIntoRange)
{
    struct Case {
        const char* text;
        std::optional<int> typed; // none: the view gets undefined and stores nothing
        int settled;              // while the owner holds 8
    };
    const Case cases[] = {
        {"5", 5, 5},
        {"2", 2, 2},
        {"100", 100, 100},
        {"1", std::nullopt, 2},
        {"0", std::nullopt, 2},
        {"101", std::nullopt, 100},
        {"007", 7, 7},
        {"", std::nullopt, 8},
        {"\uFF15", std::nullopt, 8},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QVariant typed = rules.typed(text);
        EXPECT_EQ(typed.isValid(), c.typed.has_value()) << c.text;
        if (c.typed) {
            EXPECT_EQ(typed.toInt(), *c.typed) << c.text;
        }
        EXPECT_EQ(rules.commit(text, 8), c.settled) << c.text;
    }
}

TEST_F(DeskNumberFieldLogicTest, ANewRangeTakesEffectAndIsAnnounced)
{
    int announced = 0;
    QObject::connect(&rules, &DeskNumberFieldLogic::rangeChanged, [&] { ++announced; });
    ASSERT_TRUE(rules.setProperty("upper", 10));
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(rules.typed(QStringLiteral("50")).isValid());
    EXPECT_EQ(rules.commit(QStringLiteral("50"), 8), 10);
}

TEST_F(DeskNumberFieldLogicTest, TheRidersTextStaysOnlyWhileTheyTypeThatVeryNumber)
{
    EXPECT_TRUE(DeskNumberFieldLogic::keepsText(QStringLiteral("007"), 7, true));
    EXPECT_FALSE(DeskNumberFieldLogic::keepsText(QStringLiteral("007"), 7, false));
    EXPECT_FALSE(DeskNumberFieldLogic::keepsText(QStringLiteral("6"), 7, true));
    EXPECT_FALSE(DeskNumberFieldLogic::keepsText(QString(), 0, true));
}

} // namespace
} // namespace tarvik
