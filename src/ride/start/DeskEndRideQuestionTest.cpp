/*
 * Checks that an end-ride prompt survives the trip through a view's QVariant, and that values of
 * other types read back as no prompt.
 */
#include "ride/start/DeskEndRideQuestion.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace tarvik {
namespace {

TEST(DeskEndRideQuestion, APromptComesBackFromItsViewValueAsItWent)
{
    for (const DeskEndRidePrompt& prompt :
         {DeskEndRidePrompt::end(125, true), DeskEndRidePrompt::discard(600, false), DeskEndRidePrompt::empty()}) {
        const QVariant value = DeskEndRideQuestion::toVariant(prompt);
        EXPECT_EQ(DeskEndRideQuestion::fromVariant(value), prompt) << toString(prompt.kind);
    }
    // Reads the value through the properties a view sees, where the kind arrives as text.
    const auto asked = DeskEndRideQuestion::toVariant(DeskEndRidePrompt::discard(61, true)).value<DeskEndRideQuestion>();
    EXPECT_EQ(asked.kind(), "discard");
    EXPECT_DOUBLE_EQ(asked.ridden(), 61);
    EXPECT_TRUE(asked.isSimulation());
}

TEST(DeskEndRideQuestion, NullAndAnythingElseAreNoPrompt)
{
    EXPECT_TRUE(DeskEndRideQuestion::toVariant(std::nullopt).isNull());
    // The type decides, not the content: the text "end" and a map with a matching kind are both
    // refused, with no conversion tried.
    for (const QVariant& value : {QVariant(), QVariant::fromValue(nullptr), QVariant(QStringLiteral("end")),
                                  QVariant(QVariantMap {{QStringLiteral("kind"), QStringLiteral("end")}})})
        EXPECT_FALSE(DeskEndRideQuestion::fromVariant(value)) << value.typeName();
}

} // namespace
} // namespace tarvik
