/*
 * Checks the two static steps that shape a row, rowOf and suggest, without a trainer service,
 * repository or clock. A table of cases covers the detail line and state name, and separate tests
 * cover the reading and which trainer is suggested.
 */
#include "onboarding/FirstRideDevices.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using State = FirstRideDevices::State;

// The name is fixed and the rest of the option keeps its defaults, as rowOf takes the state as an
// argument and does not read inUse or notNearby.
FirstRideDevices::Device device(DeviceType type, std::optional<int> bars, const char* id = "kickr")
{
    FirstRideDevices::Option option;
    option.id = id;
    option.name = "KICKR CORE";
    option.bars = bars;
    return {option, type};
}

struct RowCase {
    const char* name;
    DeviceType type;
    std::optional<int> bars;
    State state;
    const char* detail;
    const char* stateName;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstRideDeviceRowRule : public testing::TestWithParam<RowCase> {};

// No reading is passed, so the row must carry an empty one, and prominent must stay false since
// only suggest sets it.
TEST_P(FirstRideDeviceRowRule, SaysWhatTheDeviceIsAndHowItIsReached)
{
    const RowCase& c = GetParam();
    const FirstRideDeviceRow row = FirstRideDevices::rowOf(device(c.type, c.bars), c.state, std::nullopt);
    EXPECT_EQ(row.detail, QString::fromUtf8(c.detail));
    EXPECT_EQ(row.state, QLatin1String(c.stateName));
    EXPECT_EQ(row.id, "kickr");
    EXPECT_EQ(row.name, "KICKR CORE");
    EXPECT_EQ(row.reading, "");
    EXPECT_FALSE(row.prominent);
}

// The trainer cases with 2 and 3 bars sit on either side of the weak and strong limit, and
// "connected" shows that readiness hides the signal. The names become part of the test names, so
// they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, FirstRideDeviceRowRule,
                         testing::Values(RowCase {"connected", DeviceType::trainer, 4, State::ready, "Smart trainer · connected", "ready"},
                                         RowCase {"noSignal", DeviceType::trainer, std::nullopt, State::idle, "Smart trainer", "idle"},
                                         RowCase {"weak", DeviceType::trainer, 2, State::pairing, "Smart trainer · weak signal", "pairing"},
                                         RowCase {"strong", DeviceType::trainer, 3, State::idle, "Smart trainer · strong signal", "idle"},
                                         RowCase {"heartRate", DeviceType::heartRate, 4, State::ready, "Heart rate", "ready"},
                                         RowCase {"shifters", DeviceType::controller, 1, State::idle, "Shifters", "idle"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRideDeviceRow, ARowReadyWithAReadingShowsItAndNamesItsRole)
{
    const FirstRideDeviceRow row = FirstRideDevices::rowOf(device(DeviceType::heartRate, 3, "strap"), State::ready, "128 bpm");
    EXPECT_EQ(row.reading, "128 bpm");
    EXPECT_EQ(row.type, "heartRate");
    EXPECT_EQ(row.id, "strap");
}

TEST(FirstRideDeviceRow, TheFirstIdleTrainerIsSuggestedWhileNoneIsReady)
{
    auto rows = [](std::initializer_list<State> states) {
        QList<FirstRideDeviceRow> out;
        for (const State state : states)
            out.append(FirstRideDevices::rowOf(device(DeviceType::trainer, 4), state, std::nullopt));
        return out;
    };
    // The pairing row comes first on purpose: picking simply the first row would fail here.
    QList<FirstRideDeviceRow> list = rows({State::pairing, State::idle, State::idle});
    FirstRideDevices::suggest(list, false);
    EXPECT_FALSE(list[0].prominent) << "a trainer pairing is no suggestion";
    EXPECT_TRUE(list[1].prominent);
    EXPECT_FALSE(list[2].prominent) << "only one is suggested";

    QList<FirstRideDeviceRow> ready = rows({State::idle, State::idle});
    FirstRideDevices::suggest(ready, true);
    EXPECT_FALSE(ready[0].prominent) << "with a trainer ready, none is suggested";
    EXPECT_FALSE(ready[1].prominent);

    // An empty list must pass through without an element being touched.
    QList<FirstRideDeviceRow> none;
    FirstRideDevices::suggest(none, false);
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
} // namespace tarvik
