/*
 * Turns a ride's records into the figures of its summary, counting one record as one second.
 * RideTotals gives power, heart rate and normalized power, riddenMeters() the distance where it
 * can, and the FTP decides whether there is a training stress.
 */
#include "ride/recording/RideSummary.h"

#include "ride/recording/RideTotals.h"

#include <cmath>

namespace tarvik {

namespace {

bool isFTP(std::optional<int> ftp) { return ftp && *ftp >= 20 && *ftp <= 700; }

} // namespace

RideSummary RideSummary::fromRecords(const std::string& id, const std::string& name,
                                     const std::vector<RideRecord>& records, std::optional<int> ftp, Date now)
{
    RideSummary s;
    s.id = id;
    s.name = name;
    // A record is stamped at the end of its second, so the ride began one second before the first.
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
        // One second at 36 km/h adds 0.01 km.
        for (const auto& r : records)
            if (r.sample.speedKPH)
                s.distanceKM += *r.sample.speedKPH / 3600.0;
    }
    if (const auto np = totals.np.wholeWatts(); np && isFTP(ftp)) {
        const double intensity = static_cast<double>(*np) / *ftp;
        // 200 W against an FTP of 200 for 3600 s gives 1 * 3600 / 36 = 100.0.
        double tss = std::round(intensity * intensity * s.duration / 36.0 * 10.0) / 10.0;
        s.tss = std::isfinite(tss) ? tss : 0.0;
    }
    if (isFTP(ftp))
        s.ftp = ftp;
    return s;
}

} // namespace tarvik
