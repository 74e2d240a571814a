#include "LimitFieldLogic.h"
#include <QMetaEnum>

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

// What a zones or presets field does with the rider's text (held value 250), as the view reads
// the outcome through the enum it compares with.
TEST(LimitFieldLogic, TheTextIsKeptOfferedOrReplacedByTheValue)
{
    struct Case {
        const char* text;
        LimitFieldLogic::Outcome outcome;
        qint64 number; // what the owner is offered
    };
    const Case cases[] = {
        {"250", LimitFieldLogic::Unchanged, 250},
        {" 250 ", LimitFieldLogic::Unchanged, 250},
        {"+250", LimitFieldLogic::Unchanged, 250},
        {"260", LimitFieldLogic::Offer, 260},
        {"-5", LimitFieldLogic::Offer, -5},
        {"0", LimitFieldLogic::Offer, 0},
        {"9223372036854775807", LimitFieldLogic::Offer, std::numeric_limits<qint64>::max()},
        {"", LimitFieldLogic::Restore, 0},
        {"  ", LimitFieldLogic::Restore, 0},
        {"25x", LimitFieldLogic::Restore, 0},
        {"2.5", LimitFieldLogic::Restore, 0},
        {"9223372036854775808", LimitFieldLogic::Restore, 0},
        {"\uFF12\uFF15\uFF10", LimitFieldLogic::Restore, 0},
    };
    const LimitFieldLogic rules;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(rules.outcome(text, 250), c.outcome) << c.text;
        EXPECT_EQ(rules.number(text), c.number) << c.text;
    }
}

TEST(LimitFieldLogic, TheOutcomesReachQmlByName)
{
    const QMetaEnum outcomes = QMetaEnum::fromType<LimitFieldLogic::Outcome>();
    EXPECT_EQ(outcomes.keyToValue("Unchanged"), LimitFieldLogic::Unchanged);
    EXPECT_EQ(outcomes.keyToValue("Offer"), LimitFieldLogic::Offer);
    EXPECT_EQ(outcomes.keyToValue("Restore"), LimitFieldLogic::Restore);
}

} // namespace
} // namespace tarvik
