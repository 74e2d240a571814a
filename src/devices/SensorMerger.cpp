/*
 * Folds readings from several devices into one current value per quantity. merge() checks a
 * quantity's range, asks its SourceArbiter whether to take it, stores value and time together,
 * then clears whatever has aged out; sample() copies out the result. Speed and balance have no
 * arbiter, so their latest reading wins.
 */
#include "devices/SensorMerger.h"

namespace tarvik {

namespace {

// A value without a time is cleared too. The limit is inclusive: taken at 0 s, a value survives at
// 4.9 s and is gone at 5.0 s.
template<class T>
void expire(std::optional<T>& value, const std::optional<Date>& since, Date at)
{
    if (!since || at.secondsSince(*since) >= SensorMerger::expirySeconds)
        value.reset();
}

} // namespace

SensorReading SensorMerger::merge(const SensorReading& next, SensorSource source, Date at, const std::set<SensorField>& vetted)
{
    // Cadence first, so the stuck-meter test below sees this reading's pedalling.
    if (next.cadenceRPM && *next.cadenceRPM >= 0.0 && *next.cadenceRPM <= maximumCadenceRPM) {
        const double rpm = *next.cadenceRPM;
        // Noted even when the arbiter refuses this cadence, since pedalling seen by any source
        // serves the stuck-meter test.
        if (rpm > 0.0)
            pedalledAt = at;
        if (cadence.offer(source, at, vetted.contains(SensorField::cadence))) {
            reading.cadenceRPM = rpm;
            cadenceAt = at;
        }
    }

    if (next.powerWatts && *next.powerWatts <= maximumPowerWatts) {
        const int watts = *next.powerWatts < 0 ? 0 : *next.powerWatts;
        bool offered = true;
        if (source != SensorSource::trainer) {
            if (meterStuck(watts, at)) {
                // Without its run the meter cannot outrank the trainer's next offer.
                power.drop(source);
                offered = false;
            }
        } else {
            // Kept even if the offer is refused, because meterStuck() needs the trainer's power
            // while the meter is active.
            trainerPower = TrainerPower {watts, at};
        }
        if (offered && power.offer(source, at, vetted.contains(SensorField::power))) {
            reading.powerWatts = watts;
            powerAt = at;
        }
    }

    if (next.speedKPH) {
        reading.speedKPH = next.speedKPH;
        speedAt = at;
    }

    if (next.heartRateBPM && *next.heartRateBPM >= minimumHeartRateBPM && *next.heartRateBPM <= maximumHeartRateBPM &&
        heartRate.offer(source, at, vetted.contains(SensorField::heartRate))) {
        reading.heartRateBPM = next.heartRateBPM;
        heartRateAt = at;
    }

    if (next.leftBalanceHalfPercent) {
        reading.leftBalanceHalfPercent = next.leftBalanceHalfPercent;
        balanceAt = at;
    }

    expire(reading.powerWatts, powerAt, at);
    expire(reading.cadenceRPM, cadenceAt, at);
    expire(reading.speedKPH, speedAt, at);
    expire(reading.heartRateBPM, heartRateAt, at);
    expire(reading.leftBalanceHalfPercent, balanceAt, at);
    return reading;
}

// The zeros must last 5 s unbroken: starting at 0 s, a zero at 4 s is still accepted and one at 5
// s is stuck. A reading above zero, a quiet trainer or no recent pedalling restarts the stretch.
bool SensorMerger::meterStuck(int watts, Date now)
{
    bool trainerQuiet = true;
    if (trainerPower && now.secondsSince(trainerPower->at) < liveSeconds)
        trainerQuiet = trainerPower->watts <= quietTrainerWatts;
    if (pedalledAt && watts == 0 && !trainerQuiet && now.secondsSince(*pedalledAt) < liveSeconds) {
        if (!meterZeroSince)
            meterZeroSince = now;
        return now.secondsSince(*meterZeroSince) >= stuckMeterSeconds;
    }
    meterZeroSince.reset();
    return false;
}

TrainerSample SensorMerger::sample() const
{
    TrainerSample out;
    out.powerWatts = reading.powerWatts;
    out.powerMeasuredAt = powerAt;
    out.cadenceRPM = reading.cadenceRPM;
    out.speedKPH = reading.speedKPH;
    out.trainerSpeedKPH = reading.speedKPH;
    out.heartRateBPM = reading.heartRateBPM;
    out.leftBalanceHalfPercent = reading.leftBalanceHalfPercent;
    out.cadenceMeasuredAt = cadenceAt;
    out.heartRateMeasuredAt = heartRateAt;
    // The arbiter's active source outlives an expired value, so a source is reported only beside a
    // value.
    if (out.powerWatts)
        out.sources.power = power.active;
    if (out.cadenceRPM)
        out.sources.cadence = cadence.active;
    if (out.heartRateBPM)
        out.sources.heartRate = heartRate.active;
    return out;
}

} // namespace tarvik
