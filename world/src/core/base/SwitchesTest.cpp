#include "core/base/Switches.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/base/Env.h"
#include "core/base/Fault.h"
#include "core/base/WorldSwitches.h"

namespace vw::env {
namespace {

// Sets a variable for the scope and unsets it after (the switches below are unset in a test run).
struct Set {
    const char *name;
    Set(const char *n, const char *value) : name(n) { setenv(n, value, 1); }
    ~Set() { unsetenv(name); }
};

// What a read of `name` holding `value` throws, or "" when it reads.
std::string faultOf(const char *name, const char *value, void (*read)(const char *)) {
    Set set(name, value);
    try {
        read(name);
    } catch (const InternalFault &e) {
        return e.what();
    }
    return {};
}

TEST(Switches, EachIsDeclaredOnceWithTheValuesItTakesAndWhatItDoesAndTheyAreFew) {
    for (const Switch &s : switches()) {
        EXPECT_TRUE(s.name.starts_with("VW_")) << s.name;
        EXPECT_EQ(find(s.name), &s) << s.name;
        EXPECT_FALSE(s.unset.empty() || s.meaning.empty() || s.audience.empty() || allowed(s).empty()) << s.name;
        EXPECT_EQ(s.words.empty(), s.kind != Kind::Word && s.kind != Kind::List) << s.name;
        if (s.kind == Kind::Number) {
            EXPECT_LT(s.low, s.high) << s.name;
        }
    }
    EXPECT_LE(switches().size(), 40u);
    EXPECT_EQ(find("VW_MSA"), nullptr);
}

// A value is read as its switch's kind takes it, and one outside what it takes is a fault that
// names the switch and the values it takes.
TEST(Switches, AValueIsReadAsItsKindTakesItAndOneOutsideFaultsNamingTheSwitchAndItsValues) {
    struct Case {
        const char *name, *value;
        const char *fault; // a part of the fault's text, or null where the value is taken
    } cases[] = {
        {"VW_MSAA", "on", nullptr},
        {"VW_MSAA", "off", nullptr},
        {"VW_MSAA", "auto", "VW_MSAA=\"auto\" is not a value it takes: on | off"},
        {"VW_MSAA", "", "on | off"},
        {"VW_MSAA", "ON", "on | off"},
        {"VW_TEXTURE_CODEC", "astc", nullptr},
        {"VW_TEXTURE_CODEC", "etc2", "VW_TEXTURE_CODEC=\"etc2\" is not a value it takes: rgba | astc | bc"},
        {"VW_BUILD_THREADS", "1", nullptr},
        {"VW_BUILD_THREADS", "16", nullptr},
        {"VW_BUILD_THREADS", "0", "VW_BUILD_THREADS=\"0\" is not a value it takes: a whole number 1..16"},
        {"VW_BUILD_THREADS", "17", "a whole number 1..16"},
        {"VW_BUILD_THREADS", "2.5", "a whole number 1..16"},
        {"VW_BUILD_THREADS", "four", "a whole number 1..16"},
        {"VW_BUILD_THREADS", "", "a whole number 1..16"},
        {"VW_SOFTWARE_FRAME_RATE", "24.5", nullptr},
        {"VW_SOFTWARE_FRAME_RATE", "9.9", "VW_SOFTWARE_FRAME_RATE=\"9.9\" is not a value it takes: a number 10..60"},
        {"VW_SOFTWARE_FRAME_RATE", "nan", "a number 10..60"},
        {"VW_SOFTWARE_FRAME_RATE", "30 ", "a number 10..60"},
        {"VW_GROUND_DETAIL_M", "0", nullptr},
        {"VW_GROUND_DETAIL_M", "-1", "VW_GROUND_DETAIL_M"},
        {"VW_FRAME_TRACE", "", nullptr},
        {"VW_FRAME_TRACE", "1", nullptr},
        {"VW_FRAME_TRACE", "off", nullptr},
        {"VW_FRAME_TRACE", "yes", "VW_FRAME_TRACE=\"yes\" is not a value it takes: set"},
        {"VW_BENCH_SHOW", "least,work", nullptr},
        {"VW_BENCH_SHOW", "least,,cpu", nullptr},
        {"VW_BENCH_SHOW", "least,speed", "VW_BENCH_SHOW=\"least,speed\" is not a value it takes: any of cpu,drawn,least,trees,work"},
        {"VW_TREE_DUMP", "/tmp/trees", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=\"" + c.value + "\"");
        const Switch *s = find(c.name);
        ASSERT_NE(s, nullptr);
        std::string fault;
        try {
            (void)parse(*s, c.value);
        } catch (const InternalFault &e) {
            fault = e.what();
        }
        if (c.fault)
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        else
            EXPECT_EQ(fault, "");
    }
}

TEST(Switches, TheReadersGiveEachKindsValueAndNothingWhileUnset) {
    EXPECT_FALSE(flag("VW_FRAME_TRACE"));
    EXPECT_EQ(either("VW_MSAA"), std::nullopt);
    EXPECT_EQ(number("VW_BUILD_THREADS"), std::nullopt);
    {
        Set set("VW_FRAME_TRACE", "");
        EXPECT_TRUE(flag("VW_FRAME_TRACE"));
    }
    {
        Set set("VW_FRAME_TRACE", "0");
        EXPECT_FALSE(flag("VW_FRAME_TRACE"));
    }
    {
        Set set("VW_MSAA", "off");
        EXPECT_EQ(either("VW_MSAA"), false);
    }
    {
        Set set("VW_TEXTURE_CODEC", "bc");
        EXPECT_EQ(word("VW_TEXTURE_CODEC"), 2u);
    }
    {
        Set set("VW_BUILD_THREADS", "3");
        EXPECT_EQ(number("VW_BUILD_THREADS"), 3.0);
    }
    {
        Set set("VW_BENCH_SHOW", "work,cpu");
        EXPECT_EQ(list("VW_BENCH_SHOW"), 1u | 16u);
    }
    {
        Set set("VW_TREE_ASSET", "trees");
        EXPECT_EQ(text("VW_TREE_ASSET"), "trees");
    }
}

// A misspelt switch, or one read as another kind than its own, is a fault, not a variable
// silently never set; so is a value the switch does not take, as a world reads its switches.
TEST(Switches, AnUnknownNameAnotherKindOrAValueOutsideFaults) {
    EXPECT_THROW((void)flag("VW_SKY_CELL"), InternalFault);
    EXPECT_THROW((void)text("VW_NO_SUCH_SWITCH"), InternalFault);
    EXPECT_THROW((void)either("VW_MSA"), InternalFault);
    EXPECT_THROW((void)number("VW_MSAA"), InternalFault);
    EXPECT_THROW((void)either("VW_TEXTURE_CODEC"), InternalFault); // three values, not two
    EXPECT_NE(faultOf("VW_MSAA", "yes", [](const char *n) { (void)either(n); }).find("VW_MSAA=\"yes\""), std::string::npos);
    EXPECT_NE(faultOf("VW_MEMORY_BUDGET", "lots", [](const char *) { (void)WorldSwitches::read(); }).find("VW_MEMORY_BUDGET"),
              std::string::npos);
    EXPECT_NE(faultOf("VW_FAR_LAND", "no", [](const char *) { (void)WorldSwitches::read(); }).find("on | off"), std::string::npos);
    // A switch this world no longer has, set in the environment, is named rather than ignored.
    setenv("VW_GOVERNOR_ROOM", "0.8", 1);
    std::string fault;
    try {
        (void)WorldSwitches::read();
    } catch (const InternalFault &e) {
        fault = e.what();
    }
    unsetenv("VW_GOVERNOR_ROOM");
    EXPECT_NE(fault.find("VW_GOVERNOR_ROOM is not an environment switch of this world"), std::string::npos) << fault;
    EXPECT_NO_THROW((void)WorldSwitches::read());
}

TEST(Switches, AWorldReadsItsSwitchesOverTheDefaults) {
    WorldSwitches::defaults().picture.fineRoadNoise = true;
    WorldSwitches::defaults().groundDetailM = 300;
    Set msaa("VW_MSAA", "on");
    Set ground("VW_GROUND_DETAIL_M", "0");
    Set rate("VW_SOFTWARE_FRAME_RATE", "20");
    Set land("VW_FAR_LAND", "off");
    const WorldSwitches s = WorldSwitches::read();
    WorldSwitches::defaults() = {};
    EXPECT_EQ(s.msaa, true);
    EXPECT_EQ(s.groundDetailM, 0.0f);
    EXPECT_EQ(s.softwareFrameRate, 20.0f);
    EXPECT_FALSE(s.farLand);
    EXPECT_EQ(s.horizon, std::nullopt);
    EXPECT_EQ(s.picture.fineRoadNoise, true);
}

// `world_bench --switches`: a line for every switch, with the values it takes, its value in this
// process or what holds when it is unset, whom it serves and what it changes.
TEST(Switches, TheListShowsEverySwitchWithItsValuesItsValueOrWhatHoldsUnsetAndItsMeaning) {
    Set cameras("VW_BENCH_CAMERAS", "chase,side");
    const std::string list = listSwitches();
    for (const Switch &s : switches()) {
        const std::string lines = "\n" + list;
        const size_t at = lines.find("\n" + std::string(s.name) + " ");
        ASSERT_NE(at, std::string::npos) << s.name;
        const std::string text = lines.substr(at + 1, lines.find('\n', at + 1) - at - 1);
        EXPECT_NE(text.find(allowed(s)), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(s.meaning)), std::string::npos) << text;
        EXPECT_NE(text.find("[" + std::string(s.audience) + "]"), std::string::npos) << text;
    }
    EXPECT_NE(list.find("<text>  = chase,side  [bench] chase,side,...: only those camera rows\n"), std::string::npos) << list;
    EXPECT_NE(list.find("VW_MSAA                 on | off  unset: off on a CPU device  [any] four samples a pixel"), std::string::npos)
        << list;
    size_t lines = 0;
    for (char c : list) lines += c == '\n';
    EXPECT_EQ(lines, switches().size());
}

} // namespace
} // namespace vw::env
