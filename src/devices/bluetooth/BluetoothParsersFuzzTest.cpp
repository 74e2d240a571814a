// Random notifications over every Bluetooth parser and decoder: nothing may crash, read out of
// bounds or leave a value outside its range. Fixed seeds keep failures reproducible.
#include "devices/bluetooth/BluetoothMeasurements.h"
#include "devices/bluetooth/FTMSCapabilities.h"
#include "devices/bluetooth/FTMSControlLifecycle.h"
#include "devices/bluetooth/OpenBikeControl.h"
#include "devices/bluetooth/Protobuf.h"
#include "devices/bluetooth/SarisControl.h"
#include "devices/bluetooth/ZwiftController.h"
#include "devices/TrainerServiceError.h"
#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <random>

namespace tarvik {
namespace {

// Used as it is where messages are tried one by one, and times five where a state machine needs
// long runs of events to reach its rarer states.
constexpr int iterations = 4000;

// The length runs from 0 up to and including the maximum, so empty messages are tried as well.
Data randomBytes(std::mt19937& random, std::size_t maximumLength)
{
    static constexpr std::uint8_t interesting[] = {0x00, 0x01, 0x02, 0x05, 0x07, 0x08, 0x10, 0x11, 0x23, 0x37, 0x80, 0xFF, 0x7F};
    const std::size_t length = random() % (maximumLength + 1);
    Data out(length);
    // One byte in four comes from the list. By plain chance a given value would appear once in 256
    // bytes, and most messages would be turned away at their first byte.
    for (std::uint8_t& b : out)
        b = random() % 4 == 0 ? interesting[random() % std::size(interesting)] : static_cast<std::uint8_t>(random());
    return out;
}

TEST(BluetoothParsersFuzz, MeasurementsStayInRange)
{
    std::mt19937 random(314);
    for (int i = 0; i < iterations; ++i) {
        const Data bytes = randomBytes(random, 24);
        const SensorReading bike = BluetoothMeasurements::indoorBike(bytes);
        // The bike data drops a heart rate of zero, so one that is present must be positive.
        // heartRate() below lets zero through and has no such check.
        if (bike.heartRateBPM) {
            EXPECT_GT(*bike.heartRateBPM, 0);
        }
        const auto power = BluetoothMeasurements::cyclingPower(bytes);
        if (power.reading.leftBalanceHalfPercent) {
            EXPECT_LE(*power.reading.leftBalanceHalfPercent, 200);
        }
        EXPECT_FALSE(power.reading.cadenceRPM);
        // The results are not looked at: these calls pass if they return without a crash or an
        // exception.
        BluetoothMeasurements::heartRate(bytes);
        BluetoothMeasurements::cscCrank(bytes);
        FTMSCapabilities capabilities;
        capabilities.read(bytes);
        capabilities.readFeature(bytes);
        // A range is either absent or usable: it starts at 0 or more and its upper end is truly
        // above the lower one, so limiting a target to it makes sense.
        if (capabilities.powerRange) {
            EXPECT_GE(capabilities.powerRange->lower, 0);
            EXPECT_GT(capabilities.powerRange->upper, capabilities.powerRange->lower);
        }
        SarisControl::Echo::parse(bytes);
    }
}

TEST(BluetoothParsersFuzz, ControllerDecodersOnlyReportWhatIsNewlyPressed)
{
    std::mt19937 random(2718);
    // The decoders live outside the loop because they remember what is held down. Pressed inputs
    // from one message affect what the next one may report.
    ZwiftController::Decoder zwift;
    OpenBikeControl::Decoder openBike;
    for (int i = 0; i < iterations; ++i) {
        Data bytes = randomBytes(random, 16);
        Protobuf::varints(bytes);
        ZwiftController::modelFromManufacturerData(bytes);
        // A copy taken before decoding, since decode() updates `pressed` itself. Against the
        // updated set the first check would fail for each input that was reported.
        const auto before = zwift.pressed;
        for (const ControllerInput& input : zwift.decode(bytes)) {
            EXPECT_FALSE(before.contains(input));
            EXPECT_TRUE(zwift.pressed.contains(input));
        }
        EXPECT_LE(zwift.pressed.size(), ControllerInput::order.size());
        // About half of the non-empty messages are given a first byte of 0x01, so that many get
        // past the start of the decoder and reach the button states.
        if (!bytes.empty() && random() % 2 == 0)
            bytes[0] = 0x01;
        openBike.decode(bytes);
        EXPECT_LE(openBike.pressed.size(), 14u); // only the buttons this app knows
    }
}

TEST(BluetoothParsersFuzz, FTMSLifecycleUnderRandomIndicationsAndRequests)
{
    std::mt19937 random(161);
    ManualScheduler clock;
    // The trace gets a log function that does nothing, as 20000 steps would otherwise fill the
    // output.
    FTMSControlLifecycle lifecycle(ControlCommandTrace(ControlCommandTrace::Link::ftms, clock, [](const std::string&) {}));
    lifecycle.begin();
    int failures = 0;
    for (int i = 0; i < iterations * 5; ++i) {
        try {
            switch (random() % 10) {
            // Targets run from -500 to 2499 W and slopes from -0.2 to 0.199, so values outside a
            // sensible range are requested too.
            case 0: lifecycle.setTarget(static_cast<int>(random() % 3000) - 500); break;
            case 1: lifecycle.setSimulation((static_cast<double>(random() % 400) - 200) / 1000.0); break;
            case 2: lifecycle.pause(); break;
            case 3: lifecycle.resume(); break;
            case 4:
                // Ending has a chance of 1 in 80 per step, which leaves long stretches in which
                // the lifecycle stays active.
                if (random() % 8 == 0)
                    lifecycle.end();
                break;
            case 5: lifecycle.status(randomBytes(random, 3)); break;
            case 6: lifecycle.timedOut(); break;
            default: {
                // Mostly answers to what is pending, sometimes noise.
                Data indication = randomBytes(random, 4);
                // Three times in four the indication answers the pending opcode, and most of those
                // report 1. Pure noise would hardly ever match a pending command, and the states
                // behind a successful answer would go untested.
                if (lifecycle.session.pending && random() % 4 != 0)
                    indication = {0x80, lifecycle.session.pending->front(), static_cast<std::uint8_t>(random() % 3 == 0 ? 1 + random() % 5 : 1)};
                lifecycle.receive(indication);
            }
            }
        } catch (const TrainerServiceError&) {
            ++failures;
            lifecycle.begin(); // the link starts over after a failure
        }
        // At most one command in flight, and it is one the control point knows.
        if (lifecycle.session.pending) {
            const std::uint8_t opcode = lifecycle.session.pending->front();
            ASSERT_TRUE(opcode == 0x00 || opcode == 0x01 || opcode == 0x05 || opcode == 0x07 || opcode == 0x08 || opcode == 0x11);
        }
        // Taking control back has to stay bounded, or a trainer that keeps refusing would be asked
        // without end.
        ASSERT_LE(lifecycle.reacquisitions, 3);
    }
    // Makes sure that the seed does reach the failure path and the fresh start after it.
    EXPECT_GT(failures, 0);
}

TEST(BluetoothParsersFuzz, SarisUnderRandomWritesAndEchoesWritesAModeAtMostThreeTimesInARow)
{
    std::mt19937 random(57);
    SarisControl control;
    for (int i = 0; i < iterations * 5; ++i) {
        switch (random() % 7) {
        // With just 0, 100 and 200 W to choose from, the same target often comes up again, which
        // is needed for writes of one mode to follow each other.
        case 0: control.target = static_cast<int>(random() % 3) * 100; break;
        case 1: control.target.reset(); break;
        case 2: control.paused = !control.paused; break;
        case 3: control.written(random() % 2 == 0); break;
        // The echoed mode is drawn from 0 to 2, so echoes that confirm the last write mix with
        // ones that contradict it.
        case 4: control.received(SarisControl::Echo {0, static_cast<std::uint8_t>(random() % 3), 0, 0, 0}); break;
        // Two of the seven values land here. The flag is cleared often so that the cool-down does
        // not hold back most of the writes under test.
        default: control.coolingDown = false; break;
        }
        // Writes of the same mode in a row are counted by attempts; a settled mode restarts at 0.
        if (control.next()) {
            // next() has counted the write it hands out by the time it returns, so the first write
            // of a mode already shows 1.
            ASSERT_GE(control.attempts, 1);
            ASSERT_LE(control.attempts, SarisControl::maximumWrites);
        }
    }
}

} // namespace
} // namespace tarvik
