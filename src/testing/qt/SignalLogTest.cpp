/*
 * Drives the log with a plain QObject, whose name property emits a signal only when its value
 * really changes.
 */
#include "testing/qt/SignalLog.h"

#include "foundation/qt/testing/TestApplication.h"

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
              (std::vector<std::string> {"objectNameChanged", "objectNameChanged"}));
    // The name is already "b", so nothing is emitted.
    EXPECT_TRUE(log.during([&] { model.setObjectName(QStringLiteral("b")); }).empty());
    // Fired outside during(), so it stays in the spy until the take() below.
    model.setObjectName(QStringLiteral("c"));
    EXPECT_EQ(log.take(), std::vector<std::string> {"objectNameChanged"}) << "what fired outside a step waits for take()";
}

} // namespace
} // namespace tarvik::testing
