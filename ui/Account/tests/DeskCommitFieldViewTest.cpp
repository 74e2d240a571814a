// The account's commit field alone in a window: its digits are of equal width in the small field
// as in the big one, so a number typed keeps its width as its digits change.

#include "Testing/QmlViewHost.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(DeskCommitFieldView, DigitsKeepTheirWidthInTheSmallAndTheBigField)
{
    QmlViewHost view;
    ASSERT_TRUE(view.load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Account
        Column {
            width: 300; height: 200
            DeskCommitField { objectName: "small"; width: 300 }
            DeskCommitField { objectName: "big"; width: 300; big: true; unit: "W" }
        })",
                          {300, 200}))
        << view.errors.toStdString();
    view.settle();
    for (const char* name : {"small", "big"}) {
        SCOPED_TRACE(name);
        QQuickItem* input = QmlViewHost::itemIn(view.item(name), "commitInput");
        ASSERT_NE(input, nullptr);
        input->setProperty("text", QStringLiteral("111"));
        const double ones = input->property("contentWidth").toDouble();
        input->setProperty("text", QStringLiteral("888"));
        EXPECT_GT(ones, 0);
        EXPECT_NEAR(input->property("contentWidth").toDouble(), ones, 0.5);
    }
}

} // namespace
} // namespace tarvik::testing
