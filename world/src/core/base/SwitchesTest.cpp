#include "core/base/Switches.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/base/Env.h"
#include "core/base/Fault.h"

namespace vw::env {
namespace {

TEST(Switches, EverySwitchIsDeclaredOnceWithWhatItDoesAndReadingAnUndeclaredOneFaults) {
    for (const Switch &s : switches()) {
        EXPECT_TRUE(s.name.starts_with("VW_")) << s.name;
        EXPECT_EQ(find(s.name), &s) << s.name;
        EXPECT_FALSE(s.unset.empty() || s.what.empty() || s.device.empty()) << s.name;
    }
    EXPECT_EQ(find("VW_SKY_CELL"), nullptr);
    // A misspelt switch is a fault, not a variable silently never set.
    EXPECT_THROW((void)present("VW_SKY_CELL"), InternalFault);
    EXPECT_THROW((void)value("VW_NO_SUCH_SWITCH"), InternalFault);
    EXPECT_THROW((void)either("VW_MSA", "on", "off", true), InternalFault);
    EXPECT_NO_THROW((void)present("VW_SKY_CELLS"));
}

TEST(Switches, TheListShowsEachSwitchsValueOrWhatHoldsWhenItIsUnset) {
    unsetenv("VW_SKY_CELLS");
    setenv("VW_BENCH_CAMERAS", "chase,side", 1);
    const std::string list = listSwitches();
    unsetenv("VW_BENCH_CAMERAS");
    EXPECT_NE(list.find("VW_BENCH_CAMERAS"), std::string::npos);
    EXPECT_NE(list.find("= chase,side  [bench] chase,side,...: only those camera rows\n"), std::string::npos) << list;
    EXPECT_NE(list.find("unset: culled  [CPU device] culled or all"), std::string::npos) << list;
    size_t lines = 0;
    for (char c : list) lines += c == '\n';
    EXPECT_EQ(lines, switches().size());
}

} // namespace
} // namespace vw::env
