/*
 * Checks the battery reading, the UPower translation, the battery tick and the loading picture's
 * name without touching the system bus or a real clock. Snapshots and device properties are built
 * by hand, and a manual scheduler moves the time. The UPower cases pass through describe and then
 * internalBattery, so they cover the two working together.
 */
#include "ride/controller/desktop/RideBattery.h"
#include "ride/controller/desktop/RideBatteryChanges.h"
#include "ride/controller/desktop/RideLoadingArt.h"
#include "ride/controller/desktop/UPowerPowerSources.h"

#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Builds an internal battery; left without a state, it reads as not charging.
PowerSourceDescription battery(std::optional<double> current, std::optional<double> max,
                               std::optional<std::string> state = std::nullopt)
{
    return {PowerSourceDescription::internalBattery, current, max, std::move(state)};
}

TEST(RideBattery, InternalBatteryFromTheSnapshot)
{
    using Sources = std::vector<PowerSourceDescription>;
    // A UPS on mains with good capacities, so only its type can rule it out.
    const PowerSourceDescription ups {"UPS", 90, 100, "AC Power"};
    // Rounding cases: 2 of 3 is 66.67 and gives 67, 1 of 200 is 0.5 and gives 1. In the last case
    // the UPS and the battery with maximum 0 are passed over, 30 of 60 gives 50, and the battery
    // at 90 is never reached.
    const struct {
        const char* name;
        std::optional<Sources> snapshot;
        std::optional<RideBattery> expected;
    } cases[] = {
        {"no information", std::nullopt, std::nullopt},
        {"desktop without a battery", Sources {}, std::nullopt},
        {"only a UPS", Sources {ups}, std::nullopt},
        {"57 of 100", Sources {battery(57, 100)}, RideBattery {57, false}},
        {"2 of 3 rounds up", Sources {battery(2, 3)}, RideBattery {67, false}},
        {"1 of 200: a half goes up", Sources {battery(1, 200)}, RideBattery {1, false}},
        {"maximum 0", Sources {battery(10, 0)}, std::nullopt},
        {"negative maximum", Sources {battery(10, -5)}, std::nullopt},
        {"capacity not whole", Sources {battery(57.5, 100)}, std::nullopt},
        {"capacity missing", Sources {battery(std::nullopt, 100)}, std::nullopt},
        {"type missing", Sources {{std::nullopt, 50, 100, std::nullopt}}, std::nullopt},
        {"on mains power", Sources {battery(100, 100, "AC Power")}, RideBattery {100, true}},
        {"on battery", Sources {battery(40, 100, "Battery Power")}, RideBattery {40, false}},
        {"first usable battery wins", Sources {ups, battery(5, 0), battery(30, 60, "AC Power"), battery(90, 100)},
         RideBattery {50, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RideBattery::internalBattery(c.snapshot), c.expected) << c.name;
}

TEST(UPowerPowerSources, DisplayDeviceAsADescription)
{
    // Takes the four device properties in the types the translation expects, so each case is one
    // short row.
    auto describe = [](uint type, bool present, double percent, uint state) {
        return UPowerPowerSources::describe({{"Type", type}, {"IsPresent", present}, {"Percentage", percent}, {"State", state}});
    };
    // States 1, 4 and 5 count as mains power, 2 does not. internalBattery refuses fractional
    // capacities, so describe has to hand over whole ones for 66.5 to come out as 67. Rounding
    // 56.497 in two steps, first to 56.5, would wrongly give 57.
    const struct {
        const char* name;
        PowerSourceDescription description;
        std::optional<RideBattery> expected;
    } cases[] = {
        {"charging battery", describe(2, true, 57.0, 1), RideBattery {57, true}},
        {"full on mains", describe(2, true, 100.0, 4), RideBattery {100, true}},
        {"waiting to charge on mains", describe(2, true, 80.0, 5), RideBattery {80, true}},
        {"discharging", describe(2, true, 66.5, 2), RideBattery {67, false}},
        {"just below a half rounds down", describe(2, true, 56.497, 2), RideBattery {56, false}},
        {"battery slot empty", describe(2, false, 0.0, 0), std::nullopt},
        {"a UPS is no internal battery", describe(3, true, 90.0, 2), std::nullopt},
        {"desktop display device", describe(0, false, 0.0, 0), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RideBattery::internalBattery(std::vector {c.description}), c.expected) << c.name;
    // Without properties nothing is made up: the description equals an empty one.
    EXPECT_EQ(UPowerPowerSources::describe({}), PowerSourceDescription {});
}

TEST(RideBatteryChanges, TicksEveryMinuteOnlyWhileListenedTo)
{
    ManualScheduler scheduler;
    RideBatteryChanges changes(scheduler);
    EXPECT_FALSE(changes.isTicking());

    // Declared before the subscriptions, so the counters outlive the receivers that hold them by
    // reference.
    int first = 0;
    int second = 0;
    auto one = changes.subscribe([&](std::monostate) { ++first; });
    auto two = changes.subscribe([&](std::monostate) { ++second; });
    scheduler.advance(59.9);
    EXPECT_EQ(first, 0);
    // Completes the 60 s; one tick reaches both listeners.
    scheduler.advance(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    one.cancel();
    scheduler.advance(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // One listener is left, so the timer must survive the first cancel.
    EXPECT_TRUE(changes.isTicking());

    two.cancel();
    EXPECT_FALSE(changes.isTicking());
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // The timer was off, so this subscription starts it anew and the full 60 s pass before the
    // first value.
    auto again = changes.subscribe([&](std::monostate) { ++first; });
    scheduler.advance(60);
    EXPECT_EQ(first, 2) << "a new listener starts a fresh minute";
}

TEST(RideLoadingArt, NamesDifferOnlyInTheirLastWord)
{
    EXPECT_EQ(RideLoadingArt::file("mount-lemmon", true), "ride-loading-mount-lemmon-dark");
    EXPECT_EQ(RideLoadingArt::file("mount-lemmon", false), "ride-loading-mount-lemmon-day");
    // Slash, space and capitals stay as they are: the id is neither escaped nor normalised.
    EXPECT_EQ(RideLoadingArt::file("GPX-Ab/c d", false), "ride-loading-GPX-Ab/c d-day");
}

} // namespace
} // namespace tarvik
