/*
 * Checks that UpdateLog::attempt hands back the result of a step that succeeds and turns a thrown
 * error into one log line and an empty answer. The fixture collects the lines through a sink, so
 * the tests can compare them exactly.
 */
#include "updates/UpdateLog.h"

#include "updates/UpdateTrustError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tarvik {
namespace {

class UpdateLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UpdateLog::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // The sink holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { UpdateLog::setSink({}); }

    std::vector<std::string> lines;
};

TEST_F(UpdateLogTest, PassesValuesThroughWithoutLogging)
{
    EXPECT_EQ(UpdateLog::attempt("read journal", [] { return 42; }), 42);
    EXPECT_TRUE(UpdateLog::attempt("remove work folder", [] {}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(UpdateLogTest, LogsAFailedStepAndAnswersNothing)
{
    // The return type is spelled out because a lambda that only throws is deduced as void, and
    // attempt would then answer false instead of an empty optional.
    const auto failing = []() -> int { throw MessageError("The disk is full."); };
    EXPECT_EQ(UpdateLog::attempt("write install result", failing), std::nullopt);
    EXPECT_FALSE(UpdateLog::attempt("swap", [] { throw UpdateTrustError(UpdateTrustError::Kind::rollback); }));
    EXPECT_FALSE(UpdateLog::attempt("relaunch", [] { throw std::runtime_error("no such program"); }));
    // An int is neither an Error nor a std::exception, so it reaches the last handler and its
    // fixed text.
    EXPECT_FALSE(UpdateLog::attempt("odd", [] { throw 5; }));
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "write install result failed: The disk is full.",
                         "swap failed: rollback",
                         "relaunch failed: no such program",
                         "odd failed: an unknown error",
                     }));
}

} // namespace
} // namespace tarvik
