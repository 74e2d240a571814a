#include "GuiThreadYield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace tarvik {
namespace {

TEST(GuiThreadYield, ChosenByTheSceneUnlessForced)
{
    struct Case {
        bool cpuScene;
        std::optional<std::string> forced;
        bool yields;
    };
    const Case cases[] = {
        {true, std::nullopt, true},
        {false, std::nullopt, false},
        {true, "off", false},
        {false, "on", true},
        {true, "on", true},
        {false, "off", false},
        {true, "", true},
        {false, "yes", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuiThreadYield::chosen(c.cpuScene, c.forced), c.yields)
            << "cpu scene " << c.cpuScene << ", forced " << c.forced.value_or("(none)");
}

// Run in a child process: the raised nice value can never come down again.
int yieldAndCheck()
{
    const int first = GuiThreadYield::niceValue();
    const int raised = std::min(first + GuiThreadYield::niceSteps, 19);
    if (GuiThreadYield::yieldCallingThread() != raised || GuiThreadYield::niceValue() != raised)
        return 1;
    if (GuiThreadYield::yieldCallingThread() != raised)
        return 2; // a second call raises nothing more
    int started = -100, inherited = -100;
    GuiThreadYield::launch([&] { std::thread([&] { started = GuiThreadYield::niceValue(); }).join(); });
    std::thread([&] { inherited = GuiThreadYield::niceValue(); }).join();
    if (started != first)
        return 3; // the world's threads keep the first priority
    if (inherited != raised)
        return 4; // what the yielded thread starts itself yields too
    return 0;
}

TEST(GuiThreadYield, OnlyTheYieldingThreadAndWhatItStartsYield)
{
    EXPECT_EXIT(std::exit(yieldAndCheck()), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tarvik
