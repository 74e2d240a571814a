/*
 * Turns the records of one ride into its summary figures inside the constructor; the other methods
 * only read what it stored. RideRangeStats over the whole ride gives the averages, one loop
 * gathers what needs a record by record look, and then the steps are found, from which the
 * recoveries follow. Running sums of the watts come last and feed both peaks and curve. A record
 * stands for one second, so record counts and indices are used directly as seconds.
 */
#include "ride/analysis/RideAnalysis.h"

#include "ride/analysis/RideRangeStats.h"
#include "ride/analysis/RideSeries.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tarvik {

namespace {

// Rounded to the nearest integer, halves away from zero; absent for a value that is not finite or
// does not fit an int, so a damaged ride never turns into an undefined conversion.
std::optional<int> rounded(const std::optional<double>& value)
{
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    const double r = std::round(*value);
    // Both limits are exact in a double and r is already whole, so nothing slips past:
    // 2147483647.4 rounds to 2147483647 and passes, 2147483647.5 rounds to 2147483648 and is
    // refused.
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return static_cast<int>(r);
}

bool isFinitePositive(double value) { return std::isfinite(value) && value > 0; }

} // namespace

RideAnalysis::RideAnalysis(const std::vector<RideRecord>& records, std::optional<int> ftp, std::optional<double> weight)
{
    const int n = static_cast<int>(records.size());
    const RideRangeStats whole(records, 0, n);

    averagePowerWatts = rounded(whole.averagePowerWatts);
    normalizedPowerWatts = whole.normalizedPowerWatts ? std::optional<int>(rounded(whole.normalizedPowerWatts).value_or(0))
                                                      : std::nullopt;
    if (normalizedPowerWatts && ftp && *ftp > 0)
        intensity = static_cast<double>(*normalizedPowerWatts) / *ftp;
    energyKilojoules = rounded(whole.energyKilojoules);
    averageCadenceRPM = rounded(whole.averageCadenceRPM);

    std::optional<double> maxCadence;
    int coasting = 0;
    bool anyCadence = false;
    int aboveFTP = 0;
    double speedSum = 0;
    int speedCount = 0;
    std::optional<double> lastElevation;
    double ascent = 0;
    bool anyRoute = false;
    for (const auto& r : records) {
        const auto& s = r.sample;
        if (s.cadenceRPM && std::isfinite(*s.cadenceRPM)) {
            anyCadence = true;
            // The first reading seeds the maximum, so a ride with nothing but zeros gives 0 and
            // not an absent value.
            maxCadence = std::max(maxCadence.value_or(*s.cadenceRPM), *s.cadenceRPM);
            if (*s.cadenceRPM < 1)
                ++coasting;
        }
        if (s.powerWatts && ftp && *s.powerWatts > *ftp)
            ++aboveFTP;
        if (s.speedKPH && std::isfinite(*s.speedKPH)) {
            speedSum += *s.speedKPH;
            ++speedCount;
        }
        if (r.route && std::isfinite(r.route->elevationMeters)) {
            anyRoute = true;
            // Compared with the last finite elevation, which survives records without a route.
            // Drops add nothing: 100, 102, 101, 105 m gives 2 + 4 = 6.
            if (lastElevation && r.route->elevationMeters > *lastElevation)
                ascent += r.route->elevationMeters - *lastElevation;
            lastElevation = r.route->elevationMeters;
        }
    }
    maxCadenceRPM = rounded(maxCadence);
    // Without any cadence reading the count of 0 would wrongly claim constant pedalling, so the
    // figure stays absent.
    if (anyCadence)
        coastingSeconds = coasting;
    if (ftp && *ftp > 0 && whole.averagePowerWatts)
        secondsAboveFTP = aboveFTP;

    const auto ridden = riddenMeters(records);
    // The covered distance wins over the speed readings: 36000 m in 3600 records is 36 km / 1 h =
    // 36 km/h. The mean of the readings is the fallback.
    if (ridden && isFinitePositive(*ridden) && n > 0)
        averageSpeedKPH = *ridden / 1000.0 / (n / 3600.0);
    else if (speedCount > 0)
        averageSpeedKPH = speedSum / speedCount;

    maxHeartRateBPM = whole.maxHeartRateBPM;
    if (anyRoute)
        ascentMeters = rounded(ascent);
    if (normalizedPowerWatts && whole.averagePowerWatts && *whole.averagePowerWatts > 0)
        variabilityIndex = *normalizedPowerWatts / *whole.averagePowerWatts;
    if (normalizedPowerWatts && whole.averageHeartRateBPM && *whole.averageHeartRateBPM > 0)
        efficiencyFactor = *normalizedPowerWatts / *whole.averageHeartRateBPM;
    // Below 20 minutes of records the value from the range statistics is dropped.
    if (n >= 1200)
        decoupling = whole.decoupling;
    if (weight && isFinitePositive(*weight)) {
        weightKG = weight;
        if (whole.averagePowerWatts)
            wattsPerKilo = *whole.averagePowerWatts / *weight;
    }
    this->ftp = ftp;

    steps = RideStep::steps(records, ftp);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (it->kind == RideStep::Kind::work) {
            // Step ends are exclusive, so an end equal to n means the last record belongs to the
            // step. The walk stops at the last work step, since no earlier one can reach the end.
            endedInInterval = it->end == n;
            break;
        }
    recoveries = RideHeartRateRecovery::after(steps, records);

    if (whole.averagePowerWatts) {
        // One array of running sums serves the peaks and the curve; a peak is the earliest window
        // with the highest sum.
        const auto prefix = RideSeries::wattPrefix(records);
        for (int d : peakDurations) {
            // The durations ascend, so once one is longer than the ride the rest are too.
            if (d > n)
                break;
            const auto length = static_cast<std::size_t>(d);
            const double best = RideSeries::bestSum(prefix, length);
            std::size_t start = 0;
            // This search has no bound of its own. It relies on best being exactly equal to one of
            // these differences.
            while (prefix[start + length] - prefix[start] != best)
                ++start;
            peakEfforts.push_back({d, rounded(best / d).value_or(0), static_cast<int>(start)});
        }
        powerCurve = RideSeries::curveFromPrefix(prefix);
    }
}

std::vector<RideStep> RideAnalysis::intervals() const
{
    std::vector<RideStep> out;
    for (const auto& step : steps)
        if (step.kind == RideStep::Kind::work)
            out.push_back(step);
    return out;
}

int RideAnalysis::intervalsOnTarget() const
{
    int count = 0;
    // The positive target guards the division, and the cast keeps it from being a whole-number
    // one. Against 300 W, 314 W is off by 4.7 % and counts, 316 W by 5.3 % and does not.
    for (const auto& step : steps)
        if (step.kind == RideStep::Kind::work && step.targetFromWatts && *step.targetFromWatts > 0 && step.averagePowerWatts && std::abs(static_cast<double>(*step.averagePowerWatts) / *step.targetFromWatts - 1.0) <= 0.05)
            ++count;
    return count;
}

std::optional<double> RideAnalysis::planShare() const
{
    double delivered = 0;
    double asked = 0;
    bool any = false;
    for (const auto& step : steps) {
        // An interval lacking either figure is left out of both sums, so it cannot pull the share
        // down.
        if (step.kind != RideStep::Kind::work || !step.averagePowerWatts || !step.targetFromWatts)
            continue;
        const double length = step.end - step.start;
        delivered += *step.averagePowerWatts * length;
        asked += *step.targetFromWatts * length;
        any = true;
    }
    if (!any || !(asked > 0))
        return std::nullopt;
    return delivered / asked;
}

std::optional<double> RideAnalysis::mean(const std::vector<int>& values)
{
    if (values.empty())
        return std::nullopt;
    // The 0LL makes the running sum 64 bits wide; a plain 0 would add up in int and could
    // overflow.
    const long long sum = std::accumulate(values.begin(), values.end(), 0LL);
    return static_cast<double>(sum) / static_cast<double>(values.size());
}

std::optional<double> RideAnalysis::mean(const std::vector<double>& values)
{
    if (values.empty())
        return std::nullopt;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

} // namespace tarvik
