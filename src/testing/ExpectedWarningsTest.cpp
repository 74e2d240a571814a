/*
 * Checks both outcomes of the warning check, catching the failures it is meant to raise so that
 * this test itself passes.
 */
#include "testing/ExpectedWarnings.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(ExpectedWarningsTest, AWarningNoExpectedPartNamesFailsTheTest)
{
    ExpectedWarnings expected;
    expected.expect("Binding loop detected for property \"width\"");
    // Expected ones pass, whatever surrounds the part.
    expected.check({"qrc:/a/View.qml:12:5: QML Item: Binding loop detected for property \"width\""});
    // Passes only if the statement raises exactly one non-fatal failure whose message contains the
    // given text.
    EXPECT_NONFATAL_FAILURE(expected.check({"qrc:/a/View.qml:20: TypeError: Cannot read property 'host' of null"}),
                            "unexpected QML warning: qrc:/a/View.qml:20: TypeError");
    // With nothing expected, any warning must fail.
    EXPECT_NONFATAL_FAILURE(ExpectedWarnings {}.check({"qrc:/a/View.qml:3: ReferenceError: x is not defined"}),
                            "ReferenceError");
}

} // namespace
} // namespace tarvik::testing
