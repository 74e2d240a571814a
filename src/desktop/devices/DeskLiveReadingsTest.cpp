/*
 * Drives the readings with a fake trainer service and a hand-moved clock, so expiry and throttling
 * are checked at exact times without real waiting. Samples are sent through the fake's publisher
 * and the results read back through the query methods. The last test covers the instance sharing
 * on its own.
 */
#include "desktop/devices/DeskLiveReadings.h"

#include "devices/FakeTrainerService.h"
#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

struct ReadingsFixture : ::testing::Test {
    // Declared before `live`, which keeps a reference to it, and therefore destroyed after it.
    ManualScheduler clock {Date(1000)};
    std::shared_ptr<FakeTrainerService> trainer = std::make_shared<FakeTrainerService>();
    std::shared_ptr<DeskLiveReadings> live = std::make_shared<DeskLiveReadings>(trainer, clock);
};

TEST_F(ReadingsFixture, AReadingShowsWhileUnderFiveSecondsOldAndDropsOutWithTheTimer)
{
    TrainerSample sample;
    sample.heartRateBPM = 142;
    sample.cadenceRPM = 89.5;
    // Only the cadence gets its own measurement time; the heart rate has none and ages from its
    // arrival, so both ways of dating a value are covered.
    sample.cadenceMeasuredAt = clock.now();
    trainer->samplePublisher.send(sample);
    ASSERT_TRUE(live->reading(DeviceType::heartRate));
    EXPECT_EQ(live->reading(DeviceType::heartRate)->value, "142");
    EXPECT_EQ(live->reading(DeviceType::heartRate)->unit, "bpm");
    // 89.5 rounds away from zero to 90.
    EXPECT_EQ(live->reading(DeviceType::cadence)->value, "90");
    EXPECT_FALSE(live->reading(DeviceType::trainer));
    EXPECT_EQ(live->pillTooltip(DeviceType::heartRate, {}, TrainerConnection::disconnected), "Heart Rate Monitor: 142 bpm");
    clock.advance(4.9);
    EXPECT_TRUE(live->reading(DeviceType::heartRate));
    clock.advance(0.1); // the 5 s refresh: exactly 5 s old is gone
    EXPECT_FALSE(live->reading(DeviceType::heartRate));
    // The active remembered device now lends its name in place of the role label, and it still
    // does so without a reading.
    EXPECT_EQ(live->pillTooltip(DeviceType::heartRate, {{"hr", "Polar H10", DeviceType::heartRate, true}}, TrainerConnection::disconnected),
              "Polar H10: not connected");
    EXPECT_EQ(live->pillTooltip(DeviceType::trainer, {}, TrainerConnection::connected), "Trainer: connected");
}

TEST_F(ReadingsFixture, SamplesAreTakenAtMostEveryHalfSecond)
{
    TrainerSample sample;
    sample.powerWatts = 100;
    trainer->samplePublisher.send(sample);
    sample.powerWatts = 150;
    trainer->samplePublisher.send(sample);
    sample.powerWatts = 210;
    trainer->samplePublisher.send(sample);
    // 150 and 210 came within the same half second and are parked; 150 is overwritten and never
    // shows.
    EXPECT_EQ(live->reading(DeviceType::power)->value, "100");
    clock.advance(0.5);
    EXPECT_EQ(live->reading(DeviceType::power)->value, "210");
}

TEST_F(ReadingsFixture, OneInstancePerServiceObject)
{
    auto first = DeskLiveReadings::shared(trainer, clock);
    EXPECT_EQ(DeskLiveReadings::shared(trainer, clock), first);
    auto other = std::make_shared<FakeTrainerService>();
    auto second = DeskLiveReadings::shared(other, clock);
    EXPECT_NE(second, first);
    // Asking for `other` replaced the kept instance, so the first service gets a newly made one,
    // although `first` is still alive here.
    EXPECT_NE(DeskLiveReadings::shared(trainer, clock), first);
}

} // namespace
} // namespace tarvik
