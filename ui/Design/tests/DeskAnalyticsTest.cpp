#include "DeskAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// A home made for the next rider takes over the taps before the last one goes: dropping the
// older handle must not silence the newer home.
TEST(DeskAnalytics, TheLatestInstalledSinkKeepsTheTapsWhenAnOlderOneGoes)
{
    std::vector<std::string> first, second;
    DeskAnalytics kit;
    auto older = DeskAnalytics::installTapSink([&first](const std::string& id) { first.push_back(id); });
    kit.tap(QStringLiteral("library.create"));
    auto newer = DeskAnalytics::installTapSink([&second](const std::string& id) { second.push_back(id); });
    older.reset();
    kit.tap(QStringLiteral("workout.start"));
    kit.tap(QString()); // a button without an id reports nothing
    EXPECT_EQ(first, std::vector<std::string> {"library.create"});
    EXPECT_EQ(second, std::vector<std::string> {"workout.start"});

    newer.reset();
    kit.tap(QStringLiteral("summary.done"));
    EXPECT_EQ(second.size(), 1u);
}

} // namespace
} // namespace tarvik
