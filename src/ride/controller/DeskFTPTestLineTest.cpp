#include "ride/controller/DeskFTPTestLine.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The dialog's value names each test as QML reads it and gives back the result it was made of.
TEST(DeskFTPTestLineTest, NamesTheTestAndKeepsTheResult)
{
    const struct {
        FTPTestResult::Method method;
        const char* name;
    } cases[] = {{FTPTestResult::Method::ramp, "ramp"}, {FTPTestResult::Method::twentyMinute, "twentyMinute"}};
    for (const auto& c : cases) {
        FTPTestResult result;
        result.method = c.method;
        result.effortWatts = 262.3;
        result.watts = 249;
        const DeskFTPTestLine line = DeskFTPTestLine::of(result);
        EXPECT_EQ(line.method.toStdString(), c.name);
        EXPECT_DOUBLE_EQ(line.effortWatts, 262.3);
        EXPECT_EQ(line.watts, 249);
        EXPECT_EQ(line.result(), result) << c.name;
    }
}

} // namespace
} // namespace tarvik
