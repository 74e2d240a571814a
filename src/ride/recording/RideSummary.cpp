#include "ride/recording/RideSummary.h"

#include "ride/recording/RideTotals.h"

#include <cmath>

namespace tarvik {

namespace {

bool isFTP(std::optional<int> ftp) { return ftp && *ftp >= 20 && *ftp <= 700; }

} // namespace

std::optional<double> RideSummary::normalizedPower(const std::vector<std::optional<int>>& powers)
{
    double sum = 0;
    int count = 0;
    double fourth = 0;
    int terms = 0;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        if (i >= 30 && powers[i - 30]) {
            sum -= *powers[i - 30];
            --count;
        }
        if (powers[i]) {
            sum += *powers[i];
            ++count;
            fourth += std::pow(sum / count, 4);
            ++terms;
        }
    }
    if (terms == 0)
        return std::nullopt;
    return std::pow(fourth / terms, 0.25);
}

std::optional<int> RideSummary::normalizedPower(const std::vector<RideRecord>& records)
{
    std::vector<std::optional<int>> powers;
    powers.reserve(records.size());
    for (const auto& r : records) powers.push_back(r.sample.powerWatts);
    auto np = normalizedPower(powers);
    if (!np)
        return std::nullopt;
    return std::isfinite(*np) ? static_cast<int>(std::round(*np)) : 0;
}

RideSummary RideSummary::fromRecords(const std::string& id, const std::string& name,
                                     const std::vector<RideRecord>& records, std::optional<int> ftp, Date now)
{
    RideSummary s;
    s.id = id;
    s.name = name;
    s.startTime = records.empty() ? now : records.front().timestamp.addingSeconds(-1);
    RideTotals totals;
    totals.consume(records);
    s.duration = static_cast<double>(records.size());
    if (auto power = totals.power.stats()) {
        s.averagePowerWatts = power->average;
        s.maxPowerWatts = power->maximum;
    }
    if (auto heart = totals.heartRate.stats())
        s.averageHeartRateBPM = heart->average;
    if (auto ridden = riddenMeters(records)) {
        s.distanceKM = *ridden / 1000.0;
    } else {
        for (const auto& r : records)
            if (r.sample.speedKPH)
                s.distanceKM += *r.sample.speedKPH / 3600.0;
    }
    if (isFTP(ftp) && totals.np.terms > 0) {
        double np = *totals.normalizedPower();
        double rounded = std::isfinite(np) ? std::round(np) : 0.0;
        double intensity = rounded / *ftp;
        double tss = std::round(intensity * intensity * s.duration / 36.0 * 10.0) / 10.0;
        s.tss = std::isfinite(tss) ? tss : 0.0;
    }
    if (isFTP(ftp))
        s.ftp = ftp;
    return s;
}

} // namespace tarvik
