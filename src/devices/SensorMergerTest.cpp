/*
 * Drives SensorMerger with readings at chosen times and checks which source supplies each value,
 * when values expire and when a power meter stuck at zero is set aside. Small builders make
 * readings with a single quantity, and the merged result after each step shows whether an offer
 * was taken: a refused one leaves the earlier value standing. The last test works on SourceArbiter
 * directly, because dropping a source is easiest to see there.
 */
#include "devices/SensorMerger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

// The merger looks only at differences between times, so this origin is arbitrary.
constexpr Date start(1000);

Date at(double seconds)
{
    return start.addingSeconds(seconds);
}

SensorReading power(int watts)
{
    SensorReading reading;
    reading.powerWatts = watts;
    return reading;
}

SensorReading cadence(double rpm)
{
    SensorReading reading;
    reading.cadenceRPM = rpm;
    return reading;
}

SensorReading heartRate(int bpm)
{
    SensorReading reading;
    reading.heartRateBPM = bpm;
    return reading;
}

struct MergerTest : testing::Test {
    SensorMerger merger;

    // Returns the merged power, not the offered one, so a refusal shows up as the previous value.
    std::optional<int> offerPower(int watts, SensorSource source, double seconds, std::set<SensorField> vetted = {})
    {
        return merger.merge(power(watts), source, at(seconds), vetted).powerWatts;
    }
};

// The meter is new rather than returning, so its higher rank wins at 3.5 s without a hold-off.
TEST_F(MergerTest, APowerMeterTakesOverAtItsFirstValueAndTheTrainerIsRefusedWhileTheMeterIsLive)
{
    for (int t = 0; t <= 3; ++t)
        EXPECT_EQ(offerPower(200, SensorSource::trainer, t), 200);
    EXPECT_EQ(merger.sample().sources.power, SensorSource::trainer);

    EXPECT_EQ(offerPower(180, SensorSource::powerMeter, 3.5), 180);
    EXPECT_EQ(offerPower(210, SensorSource::trainer, 4), 180);
    EXPECT_EQ(offerPower(185, SensorSource::powerMeter, 4.5), 185);
    EXPECT_EQ(merger.sample().sources.power, SensorSource::powerMeter);

    // The meter falls silent: the trainer is refused while the meter's last offer is under 3 s old.
    EXPECT_EQ(offerPower(220, SensorSource::trainer, 5), 185);
    // The meter last offered at 4.5 s. At 7 s that is 2.5 s ago and it still blocks the trainer;
    // at 7.5 s it is exactly 3 s ago, which no longer counts as live.
    EXPECT_EQ(offerPower(220, SensorSource::trainer, 7), 185);
    EXPECT_EQ(offerPower(225, SensorSource::trainer, 7.5), 225);
    EXPECT_EQ(merger.sample().sources.power, SensorSource::trainer);
    EXPECT_EQ(merger.sample().powerMeasuredAt, at(7.5));
}

TEST_F(MergerTest, AReturningMeterProvesItselfForThreeSecondsUnlessVetted)
{
    // The meter's only offer is at 0.5 s, so the trainer is refused up to 3 s and taken from 4 s
    // on. Both mergers therefore start the comparison with the trainer active and the meter's old
    // run still stored.
    const auto meterThenTrainer = [](SensorMerger& merger) {
        merger.merge(power(200), SensorSource::trainer, at(0));
        merger.merge(power(180), SensorSource::powerMeter, at(0.5));
        for (int t = 1; t <= 10; ++t)
            merger.merge(power(200), SensorSource::trainer, at(t));
        EXPECT_EQ(merger.reading.powerWatts, 200);
    };
    meterThenTrainer(merger);

    // Back after a gap of 10 s while the trainer is live.
    EXPECT_EQ(offerPower(150, SensorSource::powerMeter, 10.5), 200);
    // The trainer's offers in between keep it live. Without them the returning meter would be the
    // only live source and would be taken at once.
    offerPower(200, SensorSource::trainer, 11);
    EXPECT_EQ(offerPower(150, SensorSource::powerMeter, 11.5), 200);
    offerPower(200, SensorSource::trainer, 12);
    // The meter's new run began at 10.5 s. At 13.0 s it is 2.5 s old and still held off; at 13.5 s
    // it reaches 3 s and outranks the trainer.
    EXPECT_EQ(offerPower(150, SensorSource::powerMeter, 13.0), 200);
    offerPower(200, SensorSource::trainer, 13);
    EXPECT_EQ(offerPower(160, SensorSource::powerMeter, 13.5), 160);

    SensorMerger vetted;
    meterThenTrainer(vetted);
    EXPECT_EQ(vetted.merge(power(150), SensorSource::powerMeter, at(10.5), {SensorField::power}).powerWatts, 150);
}

// Empty readings offer nothing, so they move the time forward without renewing the power taken at
// 0 s. The arbiter still has the trainer active afterwards, yet the sample must name no source for
// a missing value.
TEST_F(MergerTest, ValuesExpireFiveSecondsAfterTheyWereLastTaken)
{
    offerPower(200, SensorSource::trainer, 0);
    EXPECT_EQ(merger.merge({}, SensorSource::trainer, at(4.9)).powerWatts, 200);
    EXPECT_EQ(merger.merge({}, SensorSource::trainer, at(5.0)).powerWatts, std::nullopt);

    const TrainerSample sample = merger.sample();
    EXPECT_EQ(sample.powerWatts, std::nullopt);
    EXPECT_EQ(sample.sources.power, std::nullopt);
}

TEST_F(MergerTest, NegativePowerCountsAsZeroAndImplausiblePowerIsIgnored)
{
    EXPECT_EQ(offerPower(-20, SensorSource::trainer, 0), 0);
    EXPECT_EQ(offerPower(300, SensorSource::trainer, 1), 300);
    // An ignored reading does not renew the value either: 300 W here dates from 1 s. In the same
    // way the 4000 W taken at 3 s is exactly 5 s old at 8 s and expires, although a reading
    // arrived then.
    EXPECT_EQ(offerPower(4001, SensorSource::trainer, 2), 300);
    EXPECT_EQ(offerPower(4000, SensorSource::trainer, 3), 4000);
    EXPECT_EQ(offerPower(4001, SensorSource::trainer, 8), std::nullopt);
}

// Each case gets a new merger with a single source, which the arbiter accepts, so only the range
// check decides the outcome. Both limits are inclusive, and NaN is refused because every
// comparison with it is false.
TEST(SensorMergerRanges, CadenceAndHeartRateLimits)
{
    struct Case {
        SensorReading reading;
        bool accepted;
    };
    const Case cases[] = {
        {cadence(0), true},
        {cadence(250), true},
        {cadence(250.5), false},
        {cadence(-0.5), false},
        {cadence(std::numeric_limits<double>::quiet_NaN()), false},
        {heartRate(25), true},
        {heartRate(250), true},
        {heartRate(24), false},
        {heartRate(251), false},
    };
    for (const auto& [reading, accepted] : cases) {
        SensorMerger merger;
        const SensorReading merged = merger.merge(reading, SensorSource::sensor, at(0));
        const bool present = merged.cadenceRPM.has_value() || merged.heartRateBPM.has_value();
        EXPECT_EQ(present, accepted) << reading.cadenceRPM.value_or(-1) << " " << reading.heartRateBPM.value_or(-1);
    }
}

// 300 rpm is out of range and 0 rpm is valid but not pedalling, so neither may set the time that
// the stuck-meter test relies on.
TEST(SensorMergerRanges, ARefusedCadenceDoesNotCountAsPedalling)
{
    SensorMerger merger;
    merger.merge(cadence(300), SensorSource::sensor, at(0));
    EXPECT_EQ(merger.pedalledAt, std::nullopt);
    merger.merge(cadence(0), SensorSource::sensor, at(1));
    EXPECT_EQ(merger.pedalledAt, std::nullopt);
    merger.merge(cadence(80), SensorSource::sensor, at(2));
    EXPECT_EQ(merger.pedalledAt, at(2));
}

// One second of a ride with a trainer at `trainerWatts`, a cadence sensor at 85 rpm and a power
// meter reading `meterWatts`, in the order they arrive.
std::optional<int> second(SensorMerger& merger, double t, int trainerWatts, std::optional<int> meterWatts)
{
    // Cadence and trainer power go in first so that the meter's zero is judged against pedalling
    // and load from the same second.
    merger.merge(cadence(85), SensorSource::sensor, at(t));
    merger.merge(power(trainerWatts), SensorSource::trainer, at(t));
    if (meterWatts)
        merger.merge(power(*meterWatts), SensorSource::powerMeter, at(t));
    return merger.reading.powerWatts;
}

// The zeros start at 0 s, so the meter is still accepted at 4 s, when the stretch is 4 s long, and
// dropped at 5 s.
TEST(SensorMergerStuckMeter, AMeterReadingZeroAgainstALoadedTrainerIsSetAsideAfterFiveSeconds)
{
    SensorMerger merger;
    for (int t = 0; t <= 4; ++t)
        EXPECT_EQ(second(merger, t, 200, 0), 0) << t;
    // Five seconds of zeros: the meter is dropped; the trainer is taken once the meter's last
    // accepted offer is no longer the active one.
    second(merger, 5, 200, 0);
    // No source is active yet: in second 5 the trainer's offer came before the drop and was still
    // refused. The trainer is taken with its next offer, at 6 s.
    EXPECT_EQ(merger.power.active, std::nullopt);
    EXPECT_EQ(second(merger, 6, 200, 0), 200);
    EXPECT_EQ(merger.sample().sources.power, SensorSource::trainer);

    // One reading above zero ends the stretch; the meter then proves itself for 3 s.
    EXPECT_EQ(second(merger, 8, 200, 150), 200);
    EXPECT_EQ(merger.meterZeroSince, std::nullopt);
    EXPECT_EQ(second(merger, 9, 200, 150), 200);
    EXPECT_EQ(second(merger, 10, 200, 150), 200);
    EXPECT_EQ(second(merger, 11, 200, 150), 150);
    EXPECT_EQ(merger.sample().sources.power, SensorSource::powerMeter);
}

// The trainer's last offer is at 6 s, so at 10 s it is 4 s old and not live. The meter is still
// marked returning, but as the only live source it is taken without the hold-off.
TEST(SensorMergerStuckMeter, AReturningMeterTakesOverAtOnceWhenTheTrainerIsNoLongerLive)
{
    SensorMerger merger;
    for (int t = 0; t <= 6; ++t)
        second(merger, t, 200, 0);
    merger.merge(cadence(85), SensorSource::sensor, at(10));
    EXPECT_EQ(merger.merge(power(150), SensorSource::powerMeter, at(10)).powerWatts, 150);
}

// The quiet limit is inclusive. Against 50 W the meter's zeros are believed and the merged power
// stays 0; against 51 W the meter is dropped at 5 s and the trainer's 51 W is used from 6 s.
TEST(SensorMergerStuckMeter, ATrainerAtFiftyWattsNeverVouchesForPedallingButOneAtFiftyOneDoes)
{
    struct Case {
        int trainerWatts;
        bool meterDropped;
    };
    for (const auto& [trainerWatts, dropped] : {Case {50, false}, Case {51, true}}) {
        SensorMerger merger;
        for (int t = 0; t <= 10; ++t)
            second(merger, t, trainerWatts, 0);
        EXPECT_EQ(merger.power.active != SensorSource::powerMeter, dropped) << trainerWatts;
        EXPECT_EQ(merger.reading.powerWatts, dropped ? trainerWatts : 0) << trainerWatts;
    }
}

// For cadence the trainer ranks 0, the power meter 1 and the sensor 2, so the value goes from 80
// to 82 to 84. The meter's second offer at 0.8 s is refused and must not move the measured time
// past 0.6 s.
TEST(SensorMergerSources, DedicatedSensorsBeatTheTrainerAndACadenceSensorBeatsAPowerMeter)
{
    SensorMerger merger;
    SensorReading trainer;
    trainer.heartRateBPM = 150;
    trainer.cadenceRPM = 80;
    merger.merge(trainer, SensorSource::trainer, at(0));
    merger.merge(heartRate(140), SensorSource::sensor, at(0.2));
    SensorReading meter;
    meter.cadenceRPM = 82;
    merger.merge(meter, SensorSource::powerMeter, at(0.4));
    EXPECT_EQ(merger.sample().cadenceRPM, 82);
    merger.merge(cadence(84), SensorSource::sensor, at(0.6));
    merger.merge(meter, SensorSource::powerMeter, at(0.8));

    const TrainerSample sample = merger.sample();
    EXPECT_EQ(sample.heartRateBPM, 140);
    EXPECT_EQ(sample.sources.heartRate, SensorSource::sensor);
    EXPECT_EQ(sample.cadenceRPM, 84);
    EXPECT_EQ(sample.sources.cadence, SensorSource::sensor);
    EXPECT_EQ(sample.heartRateMeasuredAt, at(0.2));
    EXPECT_EQ(sample.cadenceMeasuredAt, at(0.6));
}

// These two quantities are not arbitrated: the trainer's reading at 2 s replaces the meter's from
// 1 s although the meter ranks higher elsewhere. No source is reported for them, so the sources
// stay empty.
TEST(SensorMergerSources, SpeedAndBalanceComeFromTheLatestReadingOfAnySource)
{
    SensorMerger merger;
    SensorReading trainer;
    trainer.speedKPH = 30;
    trainer.leftBalanceHalfPercent = 100;
    merger.merge(trainer, SensorSource::trainer, at(0));
    SensorReading meter;
    meter.speedKPH = 28;
    meter.leftBalanceHalfPercent = 96;
    merger.merge(meter, SensorSource::powerMeter, at(1));
    merger.merge(trainer, SensorSource::trainer, at(2));

    const TrainerSample sample = merger.sample();
    EXPECT_EQ(sample.speedKPH, 30);
    EXPECT_EQ(sample.trainerSpeedKPH, 30);
    EXPECT_EQ(sample.leftBalanceHalfPercent, 100);
    EXPECT_EQ(sample.sources, FieldSources {});
}

// Only a source that has a run can be marked returning. Otherwise a meter dropped before its first
// offer would later be held off as if it had come back.
TEST(SourceArbiter, DroppingASourceWithoutARunChangesNothing)
{
    SourceArbiter arbiter {SensorField::power, {}, {}, {}};
    arbiter.drop(SensorSource::powerMeter);
    EXPECT_TRUE(arbiter.returning.empty());

    EXPECT_TRUE(arbiter.offer(SensorSource::powerMeter, at(0), false));
    arbiter.drop(SensorSource::powerMeter);
    EXPECT_EQ(arbiter.active, std::nullopt);
    EXPECT_TRUE(arbiter.returning.contains(SensorSource::powerMeter));
    // Alone, a returning source is taken anyway.
    EXPECT_TRUE(arbiter.offer(SensorSource::powerMeter, at(1), false));
    EXPECT_FALSE(arbiter.returning.contains(SensorSource::powerMeter));
}

} // namespace
} // namespace tarvik
