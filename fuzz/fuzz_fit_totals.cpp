// Fuzz target: what the local backend's processing reads off an uploaded FIT file. Whatever the
// file holds, the totals are those a ride can have: a start before 2100, a week at most, a timer
// within the elapsed time, a distance within 150 km/h of it and readings a rider can give.
#include "FuzzInput.h"
#include "localbackend/LocalFitTotals.h"

#include <QByteArray>

#include <string>

namespace {

void within(const tarvik::Json& totals, const char* key, double least, double most)
{
    if (!totals.contains(key))
        return;
    const double v = totals[key].get<double>();
    if (!(v >= least && v <= most))
        tarvik::fuzz::fail("a total no ride can have");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::localbackend::LocalFitTotals;
    const auto totals = LocalFitTotals::read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!totals)
        return 0;
    if (!totals->is_object())
        tarvik::fuzz::fail("totals that are no object");
    const double week = 7 * 86400;
    within(*totals, "elapsedTimeS", 0, week);
    within(*totals, "movingTimeS", 0, totals->contains("elapsedTimeS") ? (*totals)["elapsedTimeS"].get<double>() + 1 : week);
    within(*totals, "distanceM", 0, week * 150 / 3.6);
    within(*totals, "avgPower", 0, 3000);
    within(*totals, "avgCadence", 0, 250);
    within(*totals, "avgHr", 25, 250);
    within(*totals, "maxHr", 25, 250);
    if (totals->contains("startedAt")) {
        const auto started = (*totals)["startedAt"].get<std::string>();
        if (started.size() < 4 || started.compare(0, 4, "2100") >= 0 || started.compare(0, 4, "1989") < 0)
            tarvik::fuzz::fail("a start no ride can have");
    }
    return 0;
}
