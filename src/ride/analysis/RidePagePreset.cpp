/*
 * Defines the built-in tabs of the ride page and converts presets to and from JSON,
 * equality-compatible hashes included. The built-ins are made once, in a fixed order that the
 * named accessors index by position. Their ids appear again in a separate table of blurbs, which
 * also decides what counts as built-in, and in the two tab lists. Adding, renaming or moving a
 * preset therefore means keeping the vector, the accessors, the blurb table and the tab lists in
 * step.
 */
#include "ride/analysis/RidePagePreset.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "foundation/StringTable.h"

#include <algorithm>
#include <array>

namespace tarvik {

namespace {

using K = RideWidgetKind;
using S = RideWidgetSize;
using F = RideField;

// The widget's id is the name of its kind, so ids are unique within a preset only while no kind
// appears in it twice. The built-ins below keep to that. Settings other than size and fields stay
// at the defaults of RideWidget and are set by the caller afterwards.
RideWidget widget(K kind, S size, std::vector<RideField> fields = {})
{
    RideWidget w;
    w.id = std::string(toString(kind));
    w.kind = kind;
    w.size = size;
    w.fields = std::move(fields);
    return w;
}

// The fields come from RideWidget, so the hero is the same in every built-in that opens with it.
RideWidget hero() { return widget(K::hero, S::large, RideWidget::defaultFields(K::hero)); }
// Used where a preset wants the standard details; the summary and analysis presets spell out their
// own fields instead.
std::vector<RideField> detailFields() { return RideWidget::defaultFields(K::details); }

// Looks the name up at once, so the preset stores the resulting text and not the key. The last
// member is basedOn, empty because a built-in derives from nothing.
RidePagePreset preset(std::string id, std::string_view name, std::vector<RideWidget> widgets)
{
    return {std::move(id), StringTable::lookup(name), std::move(widgets), std::nullopt};
}

// The order of the returned vector is relied on by the accessors below, which use fixed indexes.
// Within a preset, the order of the widgets is their order on the page: each one here starts with
// the hero and ends with the apps.
std::vector<RidePagePreset> makeBuiltIns()
{
    // This profile and the steps table are prepared ahead of the list because each sets a member
    // that widget() has no parameter for.
    RideWidget analysisProfile = widget(K::profile, S::large);
    analysisProfile.tools = true;
    RideWidget table = widget(K::steps, S::large);
    table.stepsStyle = RideWidget::StepsStyle::table;
    return {
        preset("summary", "Summary",
               {hero(), widget(K::verdict, S::large), widget(K::debrief, S::large), widget(K::profile, S::large),
                widget(K::powerZones, S::medium), widget(K::heartRateZones, S::medium),
                widget(K::details, S::large,
                       {F::averagePower, F::maxPower, F::intensity, F::energy, F::climbing, F::averageSpeed,
                        F::averageHeartRate, F::maxHeartRate, F::averageCadence}),
                widget(K::apps, S::large)}),
        preset("workout", "Workout",
               {hero(), widget(K::verdict, S::large), widget(K::debrief, S::large), widget(K::steps, S::large),
                widget(K::profile, S::large), widget(K::heartRateByInterval, S::medium),
                widget(K::heartRateRecovery, S::medium), widget(K::gettingFitter, S::medium),
                widget(K::timeInZone, S::medium), widget(K::ftpSuggestion, S::small), widget(K::peakPower, S::small),
                widget(K::details, S::medium, detailFields()), widget(K::climbs, S::large), widget(K::apps, S::large)}),
        preset("analysis", "Analysis",
               {hero(), widget(K::verdict, S::large), analysisProfile, table, widget(K::peakPower, S::large),
                widget(K::powerZones, S::medium), widget(K::heartRateZones, S::medium), widget(K::powerCurve, S::medium),
                widget(K::powerDistribution, S::medium), widget(K::heartRateDistribution, S::medium),
                widget(K::cadenceDistribution, S::medium), widget(K::heartRateByInterval, S::medium),
                widget(K::heartRateRecovery, S::medium), widget(K::powerHeartRate, S::medium), widget(K::fitness, S::medium),
                widget(K::decoupling, S::small), widget(K::variability, S::small), widget(K::efficiency, S::small),
                widget(K::ftpSuggestion, S::small),
                widget(K::details, S::large,
                       {F::duration, F::distance, F::climbing, F::averageSpeed, F::averagePower, F::normalizedPower,
                        F::maxPower, F::intensity, F::trainingStress, F::energy, F::timeAboveFTP, F::averageHeartRate,
                        F::maxHeartRate, F::averageCadence, F::maxCadence, F::coasting}),
                widget(K::climbs, S::large), widget(K::apps, S::large)}),
        preset("endurance", "Endurance",
               {hero(), widget(K::profile, S::large), widget(K::timeInZone, S::medium), widget(K::fitness, S::medium),
                widget(K::heartRateDistribution, S::medium), widget(K::powerHeartRate, S::medium),
                widget(K::decoupling, S::small), widget(K::climbs, S::large), widget(K::apps, S::large)}),
        preset("ftpTest", "FTP test",
               {hero(), widget(K::profile, S::large), widget(K::peakPower, S::medium), widget(K::ftpSuggestion, S::medium),
                widget(K::powerCurve, S::large), widget(K::climbs, S::large), widget(K::apps, S::large)}),
        preset("recovery", "Recovery",
               {hero(), widget(K::timeInZone, S::medium), widget(K::fitness, S::medium),
                widget(K::details, S::large, detailFields()), widget(K::climbs, S::large), widget(K::apps, S::large)}),
    };
}

// Keyed by preset id, with one entry for each preset from makeBuiltIns. The array's size is part
// of its type, so a new entry needs the 6 changed too. The texts are kept as written here and
// looked up in blurb().
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> blurbs {{
    {"summary", "What you rode and whether you hit it, at a glance."},
    {"workout", "Each interval against its target, and how you're progressing."},
    {"analysis", "Every number, with tools for any stretch of the ride."},
    {"endurance", "Long steady rides: where the time went and how well you held it."},
    {"ftpTest", "Your best efforts against your 90-day bests, and whether FTP moved."},
    {"recovery", "Easy days: whether it stayed easy, and how fresh you are."},
}};

} // namespace

// The vector never changes after the first call, so references to it and to its elements stay
// valid until the process shuts down.
const std::vector<RidePagePreset>& RidePagePreset::builtIn()
{
    static const std::vector<RidePagePreset> all = makeBuiltIns();
    return all;
}

// These indexes must match the order in makeBuiltIns. A preset inserted anywhere but at the end
// shifts the ones after it, and the accessors would then return the wrong tab without any error.
const RidePagePreset& RidePagePreset::summary() { return builtIn()[0]; }
const RidePagePreset& RidePagePreset::workout() { return builtIn()[1]; }
const RidePagePreset& RidePagePreset::analysis() { return builtIn()[2]; }
const RidePagePreset& RidePagePreset::endurance() { return builtIn()[3]; }
const RidePagePreset& RidePagePreset::ftpTest() { return builtIn()[4]; }
const RidePagePreset& RidePagePreset::recovery() { return builtIn()[5]; }

// Holds ids, not presets; each must equal an id given in makeBuiltIns.
const std::vector<std::string>& RidePagePreset::defaultTabs()
{
    static const std::vector<std::string> tabs {"summary", "workout", "analysis"};
    return tabs;
}

const std::vector<std::string>& RidePagePreset::releaseTabs()
{
    static const std::vector<std::string> tabs {"summary", "analysis"};
    return tabs;
}

// Searches the blurb table rather than builtIn(), so asking does not build the presets. Only the
// id counts: a preset with the id "summary" is built-in here even if its widgets differ.
bool RidePagePreset::isBuiltIn() const
{
    return std::any_of(blurbs.begin(), blurbs.end(), [&](const auto& entry) { return entry.first == id; });
}

// The text is looked up on each call, unlike a built-in's name, which is fixed when the presets
// are built.
std::optional<std::string> RidePagePreset::blurb() const
{
    for (const auto& [key, text] : blurbs)
        if (key == id)
            return StringTable::lookup(text);
    return std::nullopt;
}

Json RidePagePreset::toJson() const
{
    Json j;
    json::put(j, "id", id);
    json::put(j, "name", name);
    // Starting from an explicit array lets a preset without widgets be written as an empty list,
    // which fromJson accepts.
    Json list = Json::array();
    for (const auto& w : widgets)
        list.push_back(w.toJson());
    j["widgets"] = list;
    json::put(j, "basedOn", basedOn);
    return j;
}

RidePagePreset RidePagePreset::fromJson(const Json& j)
{
    RidePagePreset p;
    p.id = json::get<std::string>(j, "id");
    p.name = json::get<std::string>(j, "name");
    const auto list = json::get<Json>(j, "widgets");
    // An object, a string or a null is refused here, before the loop could treat it as a list of
    // widgets. An empty array passes and gives a preset without widgets.
    if (!list.is_array())
        throw JsonError("Expected an array but found " + json::typeName(list) + ".");
    for (const auto& w : list)
        p.widgets.push_back(RideWidget::fromJson(w));
    p.basedOn = json::getOptional<std::string>(j, "basedOn");
    return p;
}

} // namespace tarvik

// Covers the same four members that the defaulted equality compares, so equal presets have equal
// hashes. A member added to the preset need not be mixed in for that to hold, but one that
// equality ignores must stay out.
std::size_t std::hash<tarvik::RidePagePreset>::operator()(const tarvik::RidePagePreset& p) const noexcept
{
    std::size_t seed = std::hash<std::string> {}(p.id);
    // Each step depends on the seed so far, so the order of mixing matters: the same widgets in
    // another order normally give another hash.
    const auto mix = [&](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::hash<std::string> {}(p.name));
    for (const auto& w : p.widgets)
        mix(std::hash<tarvik::RideWidget> {}(w));
    mix(p.widgets.size());
    // An absent basedOn mixes in a fixed value, which keeps it apart from a present but empty
    // string in the ordinary case.
    mix(p.basedOn ? std::hash<std::string> {}(*p.basedOn) : 0x2545f4914f6cdd1dULL);
    return seed;
}
