#include "testing/qt/SignalLog.h"

#include "foundation/qt/TestApplication.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(SignalLog, ListsEachEmissionAndNothingForAStepThatFiresNothing)
{
    testApplication();
    QObject model; // QObject's own signals: objectNameChanged and destroyed
    SignalLog log(&model);
    EXPECT_EQ(log.during([&] {
        model.setObjectName(QStringLiteral("a"));
        model.setObjectName(QStringLiteral("b"));
    }),
              (QStringList{"objectNameChanged", "objectNameChanged"}));
    EXPECT_TRUE(log.during([&] { model.setObjectName(QStringLiteral("b")); }).isEmpty());
    model.setObjectName(QStringLiteral("c"));
    EXPECT_EQ(log.take(), QStringList{"objectNameChanged"}) << "what fired outside a step waits for take()";
}

} // namespace
} // namespace tarvik::testing
