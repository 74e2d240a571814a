/*
 * Measures how a ride's power and heart rate samples spread over the training zones and lays the
 * result out as bars. The constructor gathers the samples and their shares once; segments() then
 * computes the geometry for a given width on each call. card() and accessibility() both go through
 * segments(), so they speak only of zones that are drawn.
 */
#include "ride/page/RideTimeInZone.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/page/RideZoneRows.h"

#include <cmath>
#include <numeric>

namespace tarvik {

namespace {

// Zones are counted from 0 inside and from 1 on screen, so zone 1 reads Z2.
std::string chipText(int zone)
{
    return localizedTextWithComment("Z%lld", "Training zone chip: Z and the zone number", static_cast<long long>(zone + 1));
}

std::string percentText(double share)
{
    return std::to_string(std::llround(share * 100)) + "%";
}

} // namespace

RideTimeInZone::RideTimeInZone(const DeskRideContext& ctx, const RideWidget& widget, std::optional<int> columns)
    : size(shownSize(widget, columns))
{
    if (size != RideWidgetSize::small && ctx.analysis.ftp) {
        const auto& hr = ctx.heartRateZones;
        caption = hr && hr->reference
                      ? localizedText("FTP %lld W, max HR %lld", static_cast<long long>(*ctx.analysis.ftp), static_cast<long long>(*hr->reference))
                      : localizedText("FTP %lld W", static_cast<long long>(*ctx.analysis.ftp));
    }
    Bar power {localizedText("Power"), ctx.zones, "W", {}, false, {}};
    Bar heart {localizedText("Heart rate"), ctx.heartRateZones.value_or(TrainingZoneSet {}), "bpm", {}, true, {}};
    // Records without a reading are skipped, so the shares refer to the samples of that quantity
    // and not to the length of the ride.
    for (const auto& r : ctx.ride.records) {
        if (r.sample.powerWatts)
            power.values.push_back(*r.sample.powerWatts);
        if (r.sample.heartRateBPM)
            heart.values.push_back(*r.sample.heartRateBPM);
    }
    if (!power.values.empty()) {
        power.shares = RideZoneRows::shares(power.values, power.zones);
        bars.push_back(std::move(power));
    }
    // The empty zone set used as a fallback above never reaches a bar, because this test asks for
    // real zones.
    if (ctx.heartRateZones && !heart.values.empty()) {
        heart.shares = RideZoneRows::shares(heart.values, heart.zones);
        bars.push_back(std::move(heart));
    }
}

std::vector<RideSecondRange> RideTimeInZone::Bar::runs(const std::vector<RideRecord>& records, int zone) const
{
    return RideSeries::zoneRuns(records, zones, zone, heartRate);
}

// Shares are rescaled by the sum of the visible ones, so dropped zones leave no hole. With shares
// 0.75 and 0.25 in a width of 203, the gap of 3 leaves 200: widths 150 and 50, at 0 and 153.
std::vector<RideTimeInZone::Segment> RideTimeInZone::Bar::segments(double width) const
{
    std::vector<Segment> out;
    double total = 0;
    for (std::size_t i = 0; i < shares.size(); ++i)
        if (shares[i] >= 0.005) {
            out.push_back({static_cast<int>(i), shares[i]});
            total += shares[i];
        }
    // The size is unsigned, so subtracting 1 from an empty list would wrap around.
    const double available = out.empty() ? width : width - 3.0 * (out.size() - 1);
    double x = 0;
    for (auto& s : out) {
        s.width = std::max(available * s.share / total, 2.0);
        s.x = x;
        x += s.width + 3;
        s.chip = s.width > 22;
        s.percent = s.width > 44;
        s.chipText = chipText(s.zone);
        s.percentText = percentText(s.share);
        s.key = title + "#" + std::to_string(s.zone);
    }
    return out;
}

std::optional<RideTimeInZone::Card> RideTimeInZone::Bar::card(const std::string& key, double width) const
{
    for (const auto& s : segments(width)) {
        if (s.key != key)
            continue;
        Card c;
        c.power = unit == "W";
        c.zone = s.zone;
        c.chip = s.chipText;
        if (c.power && static_cast<std::size_t>(s.zone) < zones.names.size())
            c.name = zones.names[s.zone];
        c.range = zones.range(s.zone, unit);
        // Counts one sample as one second: a share of 0.38 of 3600 samples gives 1368 seconds, or
        // 22:48.
        const double seconds = std::round(s.share * static_cast<double>(values.size()));
        c.line = localizedText("%@ of the ride, %@", s.percentText, rideClockTime(seconds));
        // Leaves 200 to the right of the card's edge: in a bar of 400, a segment at 350 puts the
        // card at 200.
        c.left = std::min(width - 200, s.x);
        return c;
    }
    return std::nullopt;
}

std::string RideTimeInZone::Bar::accessibility() const
{
    std::string out = title + ": ";
    bool first = true;
    // The width is arbitrary here, as only the zone and the share of each segment are read.
    for (const auto& s : segments(100)) {
        if (!first)
            out += ", ";
        first = false;
        out += "zone " + std::to_string(s.zone + 1) + ", " + zones.range(s.zone, unit) + ", " + std::to_string(std::llround(s.share * 100)) + "%";
    }
    return out;
}

} // namespace tarvik
