/*
 * Runs a BluetoothTrainerLink against scripted devices and keeps what it emits for tests to
 * compare. SetUp() fills the radio, make() builds the link and subscribes to its outputs, and
 * connectTrainer() brings a device to the connected state. Events wait in the manual scheduler, so
 * a test calls settle() or pass() before it looks at results.
 */
#pragma once

// A Bluetooth trainer link over a fake radio on virtual time, with the devices the link tests play.

#include "devices/bluetooth/BluetoothTrainerLink.h"

#include "devices/FakeTrainerService.h"
#include "devices/ant/CombinedTrainerService.h"
#include "devices/TrainerServiceError.h"
#include "devices/bluetooth/BluetoothIDs.h"
#include "devices/bluetooth/testing/BluetoothTestDevices.h"
#include "testing/ManualScheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace tarvik {

using ::testing::Contains;
using ::testing::HasSubstr;
using IDs = BluetoothIDs;
using Devices = BluetoothTestDevices;

inline const std::string kickr = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0001";
inline const std::string strap = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0002";
inline const std::string tacx = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0003";
inline const std::string hammer = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0004";
inline const std::string click = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0005";
inline const std::string obc = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0006";
inline const std::string elite = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0007";

inline Data bytes(std::initializer_list<std::uint8_t> list)
{
    return Data(list);
}

// Pads n with zeros to the twelve digits of the last group: 42 gives 000000000042. A minus sign
// would land among the digits, so n must not be negative.
inline std::string formatUuid(int n)
{
    const std::string digits = std::to_string(n);
    return "6B9C3B1E-0A44-4C42-9E7B-" + std::string(12 - digits.size(), '0') + digits;
}

// Member order matters, since destruction runs backwards: tokens go first, then the link goes
// before the lines and events its callbacks write to, and the clock, which the radio refers to,
// goes last.
struct LinkFixture : ::testing::Test {
    ManualScheduler clock;
    Scheduler& timers = clock;
    std::shared_ptr<FakeBluetoothTransport> radio = std::make_shared<FakeBluetoothTransport>(clock);
    std::shared_ptr<Devices::FTMSAnswers> answers = std::make_shared<Devices::FTMSAnswers>();
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    std::unique_ptr<BluetoothTrainerLink> link;
    std::vector<TrainerConnection> connections;
    std::vector<TrainerSample> samples;
    std::vector<ShiftInput> shifts;
    std::vector<ControllerNavigation> navigation;
    TrainerService::ControllerStatuses statuses;
    std::vector<Subscription> tokens;

    void SetUp() override
    {
        radio->add(Devices::ftmsTrainer(kickr, "KICKR CORE 1A2B", answers));
        radio->add(Devices::heartRateStrap(strap, "HRM-Pro"));
        make();
    }
    // A test can call this again to put a new link on the same radio. The new link is built before
    // the old one is destroyed, and the recorded vectors keep their contents.
    void make()
    {
        link = std::make_unique<BluetoothTrainerLink>(
            radio, timers, [this] { return clock.now(); },
            [this](std::string_view area, const std::string& line) { lines.push_back(std::string(area) + " " + line); },
            [this](const std::string& event, const auto& properties) { events.emplace_back(event, properties); },
            std::string("2.3.1"));
        tokens.push_back(link->connection().subscribe([this](const TrainerConnection& c) { connections.push_back(c); }));
        tokens.push_back(link->samples().subscribe([this](const TrainerSample& s) { samples.push_back(s); }));
        tokens.push_back(link->shiftInputs().subscribe([this](const ShiftInput& s) { shifts.push_back(s); }));
        tokens.push_back(link->navigationInputs().subscribe([this](const ControllerNavigation& n) { navigation.push_back(n); }));
        tokens.push_back(link->controllerStatuses().subscribe([this](const auto& s) { statuses = s; }));
    }
    // Handling one event often posts the next, as connected leads to discovery, so a single run
    // may leave work behind.
    void settle()
    {
        for (int i = 0; i < 20; ++i)
            clock.runDue();
    }
    void pass(double seconds)
    {
        clock.advance(seconds);
        settle();
    }
    std::vector<Data> written(std::string_view characteristic) const
    {
        std::vector<Data> out;
        for (const auto& w : radio->writes(std::string(characteristic)))
            out.push_back(w.bytes);
        return out;
    }
    std::vector<Data> controlWrites() const { return written(IDs::fitnessMachineControlPoint); }
    // A failed assertion leaves only this function, so the calling test goes on and the records
    // stay uncleared. On success they are cleared, and later checks see only writes made after
    // connecting.
    void connectTrainer(const std::string& id = kickr)
    {
        link->connect(id);
        settle();
        ASSERT_EQ(link->connectionState(), TrainerConnection::connected) << (lines.empty() ? "" : lines.back());
        radio->clearRecords();
    }
    bool logged(std::string_view fragment) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }
};

} // namespace tarvik
