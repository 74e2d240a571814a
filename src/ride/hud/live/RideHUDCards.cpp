/*
 * Turns one instant of the ride into finished card values, so that the display only has to draw
 * them. `of` first gathers the readings, then places the row and derives the card widths from it,
 * and last fills the power card and up to two side cards. The order matters: the row's form
 * decides whether there are side cards, and these in turn shape the power card's details. Nothing
 * is kept between calls.
 */
#include "ride/hud/live/RideHUDCards.h"

#include "ride/hud/DeskCardMenu.h"
#include "ride/hud/DeskRideMetric.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/DeskZoneMark.h"
#include "ride/hud/RideControlsReadout.h"
#include "ride/hud/RidePowerReading.h"
#include "ride/hud/RideReadings.h"
#include "ride/recording/RideTotals.h"
#include "training/TrainingZones.h"

#include <algorithm>

namespace tarvik {
namespace {

// The length is passed along because a string view need not end in a null character.
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// A missing text becomes an invalid QVariant, which QML sees as undefined and can tell apart from
// an empty string.
QVariant optionalText(const std::optional<std::string>& text) { return text ? QVariant(q(*text)) : QVariant(); }
QVariant optionalInt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

QList<RideHUDCardDetail> detailList(const std::vector<RideCardDetail>& details)
{
    QList<RideHUDCardDetail> out;
    for (const auto& d : details)
        out.push_back(RideHUDCardDetail {q(d.label), q(d.value)});
    return out;
}

std::string_view toneName(RidePowerReading::Tone t)
{
    switch (t) {
    case RidePowerReading::Tone::onTarget: return "onTarget";
    case RidePowerReading::Tone::under: return "under";
    case RidePowerReading::Tone::over: return "over";
    case RidePowerReading::Tone::neutral: break;
    }
    return "neutral";
}

// The spoken value of a card: reading and unit, the target, then the details while expanded.
QString spoken(const std::optional<std::string>& value, std::string_view unit, const std::optional<std::string>& secondary,
               const std::optional<std::string>& missing, const std::vector<RideCardDetail>& details, bool expanded)
{
    // With 212 W, target 200 and an expanded detail "AVG" of 205 this gives "212 W, target 200 W,
    // AVG 205". Without a value the missing text takes its place and the target is left out.
    std::string out;
    if (value) {
        out = *value + " " + std::string(unit);
        if (secondary)
            out += ", target " + *secondary + " " + std::string(unit);
    } else {
        out = missing.value_or("");
    }
    if (expanded)
        for (const auto& d : details)
            out += ", " + d.label + " " + d.value;
    return q(out);
}

} // namespace

RideHUDCards RideHUDCards::of(const RideHUDInputs& in, const RideTotals& totals, const TrainingZoneSet& powerZones,
                              const Look& look)
{
    RideReadings readings;
    readings.state = in.state;
    // A dropped trainer leaves its last sample in `in.state.latest`, so live values are read from
    // `readings.sample`, which is empty then; otherwise the old power would stay on the card.
    readings.sample = in.trainerDropped ? std::nullopt : in.state.latest;
    readings.totals = totals;
    readings.ftp = in.ftp;
    readings.weightKG = RideReadings::clampedWeight(in.riderWeightKG);
    readings.powerZones = powerZones;
    if (in.zones)
        readings.heartRateZones = in.zones->heartRate();
    // A schedule may have no segment at this moment; the cadence goal then stays as it was
    // initialised.
    if (in.schedule)
        if (const auto* segment = in.schedule->segment(in.state.elapsed))
            readings.cadenceGoal = segment->cadence;

    const bool expanded = look.expanded;
    const double width = look.width;
    RideHUDCards out;

    // Where the row sits: clear of a right-hand column on the rider's own course.
    const auto courseID = in.route ? std::optional<std::string>(in.route->id) : std::nullopt;
    const bool column = DeskRideViews::isOwn(courseID) || in.eventRide.has_value() || in.nearbyRows;
    const auto place = RideCardRowPlacement::of(width, column);
    // Beside the nearby riders a wide row narrows to 560 points and keeps its centre.
    const double rowWidth = in.nearbyRows && place.isWide
                                ? place.width - std::min(std::max(place.width - 560, 0.0), 78.0)
                                : place.width;
    // The cut is capped at 78 points: a wide place of 600 gives a row of 560, one of 700 gives
    // 622. The geometry takes the narrowed width, so the cards fit the row as drawn.
    const auto geometry = DeskRideCardRowGeometry::of(rowWidth, false);
    out.row.form = geometry.form == DeskRideCardRowGeometry::Form::wide ? QStringLiteral("wide") : QStringLiteral("narrow");
    out.row.width = rowWidth;
    // Uses the place's full width and not the narrowed one, which is what keeps the centre. With x
    // 20, width 600 and a display of 1000, the offset is 20 + 300 - 500 = -180.
    out.row.offset = place.x + place.width / 2 - width / 2;
    out.row.powerWidth = geometry.powerWidth;
    out.row.statWidth = geometry.statWidth;
    out.row.expanded = expanded;

    std::vector<DeskRideMetric> sideCards;
    // In the narrow form the list stays empty, so no stat cards are built and the power details
    // are chosen with no side cards beside them.
    if (geometry.form != DeskRideCardRowGeometry::Form::narrow)
        sideCards = {look.layout.leading, look.layout.trailing};

    static const std::vector<RideRecord> none;
    RidePowerReading reading;
    reading.power = DeskPowerSmoothings::power(look.smoothing, readings.sample ? readings.sample->powerWatts : std::nullopt,
                                               in.records ? *in.records : none);
    reading.target = in.state.targetWatts;
    // A target counts as soon as it is present, even at 0 W, since the optional is tested and not
    // its number.
    reading.ergActive = reading.target && in.state.ergEnabled;
    reading.intensityBias = in.state.intensityBias;
    reading.powerTargetBaseWatts = in.state.powerTargetBaseWatts;
    reading.gear = in.state.gear;
    reading.controlsTrainer = in.state.controlsTrainer;
    const auto zone = RidePowerReading::zone(reading.power, readings.powerZones);
    const auto value = reading.power ? std::optional<std::string>(std::to_string(*reading.power)) : std::nullopt;
    const auto secondary = reading.target ? std::optional<std::string>(std::to_string(*reading.target)) : std::nullopt;
    const auto details = readings.powerDetails(sideCards);
    // The gauge is for a target the rider has to hold alone; with ERG active or no target the
    // footer is the zone strip. The difference to the target also shows only with the gauge, and
    // needs a power value.
    const bool gauge = reading.target && !reading.ergActive;
    RideHUDMetricCard& power = out.power;
    power.title = QStringLiteral("Power");
    power.symbol = QStringLiteral("bolt.fill");
    power.color = QStringLiteral("orange");
    power.value = optionalText(value);
    power.secondary = optionalText(secondary);
    power.unit = QStringLiteral("W");
    // Reading and target together leave no room for the unit on a card under 300 points.
    power.showsUnit = !secondary || geometry.powerWidth >= 300;
    power.missing = QStringLiteral("no signal");
    power.trailing = gauge && value ? optionalText(reading.difference()) : QVariant();
    power.tone = q(toneName(reading.tone()));
    power.mode = q(reading.mode());
    power.modeHelp = q(reading.modeHelp());
    power.zone = optionalInt(zone);
    power.zoneText = q(DeskZoneMark::text(zone));
    power.zoneSlot = optionalInt(DeskZoneMark::colorSlot(zone));
    power.zoneCount = static_cast<int>(readings.powerZones.names.size());
    // One opacity for each zone, in zone order, so the list is as long as `zoneCount`.
    for (int i = 0; i < power.zoneCount; ++i)
        power.zoneOpacities.append(DeskZoneMark::stripOpacity(i, zone));
    power.footer = gauge ? QStringLiteral("gauge") : QStringLiteral("strip");
    power.gauge = reading.gaugeFraction() ? QVariant(*reading.gaugeFraction()) : QVariant();
    power.details = detailList(details);
    // A card without details stays closed even while the row is expanded.
    power.expanded = expanded && !details.empty();
    power.width = geometry.powerWidth;
    power.spoken = spoken(value, "W", secondary, std::string("no signal"), details, expanded);

    for (DeskRideMetric m : sideCards) {
        const auto v = readings.value(m);
        const auto s = readings.secondary(m);
        const auto d = readings.details(m);
        const auto z = readings.zone(m);
        const bool live = DeskRideMetrics::isLive(m);
        const bool alert = m == DeskRideMetric::heartRate && in.state.silentHeartRateMonitor;
        // Only live metrics can lose their signal; the others carry no missing text when they have
        // no value.
        const auto missing = live ? std::optional<std::string>("no signal") : std::nullopt;
        RideHUDMetricCard card;
        card.metric = q(DeskRideMetrics::rawValue(m));
        card.title = q(DeskRideMetrics::title(m));
        card.shortTitle = q(DeskRideMetrics::shortTitle(m));
        card.symbol = q(DeskRideMetrics::symbol(m));
        card.color = q(DeskRideMetrics::color(m));
        card.value = optionalText(v);
        card.secondary = optionalText(s);
        card.unit = q(DeskRideMetrics::unit(m));
        card.showsUnit = !s || geometry.statWidth >= 300;
        card.missing = optionalText(missing);
        card.warning = m == DeskRideMetric::cadence && in.state.cadenceAlert;
        card.alert = alert;
        // While the heart rate monitor is silent the card gives no zone number, as the alert takes
        // precedence.
        card.zone = alert ? QVariant() : optionalInt(z);
        card.zoneText = q(DeskZoneMark::text(z));
        card.zoneSlot = optionalInt(DeskZoneMark::colorSlot(z));
        card.details = detailList(d);
        card.expanded = expanded && !d.empty();
        card.width = geometry.statWidth;
        card.spoken = spoken(v, DeskRideMetrics::unit(m), s, missing, d, expanded);
        // Leading card first, then trailing, in the order of `sideCards`.
        out.stats.push_back(std::move(card));
    }
    return out;
}

} // namespace tarvik
