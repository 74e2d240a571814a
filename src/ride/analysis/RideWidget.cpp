/*
 * One compile-time table with a row for each widget kind answers what a kind is called, which
 * category it belongs to and which sizes it may take. Lookups index the table by the kind's
 * number, while parsing searches it by key. A new widget takes its size from that table and its
 * fields from defaultFields. Writing to JSON turns enumerations into key strings through toString;
 * reading turns them back through the matching parse and throws JsonError on text it doesn't know.
 * The hash covers the same members as the defaulted equality.
 */
#include "ride/analysis/RideWidget.h"

#include "foundation/EnumTable.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "foundation/StringTable.h"

#include <algorithm>
#include <functional>

namespace tarvik {

namespace {

using K = RideWidgetKind;
using C = RideWidgetCategory;
using S = RideWidgetSize;

// Only the first sizeCount elements of sizes count, so it must equal the number of sizes listed. A
// shorter list is filled up with the zero value, S::small: {S::large} is held as large, small,
// small, and sizeCount 1 keeps the two fillers out.
struct Entry {
    K kind;
    std::string_view key;
    std::string_view title;
    C category;
    std::array<S, 3> sizes;
    std::size_t sizeCount;
    // Has to be among the listed sizes, because make falls back to it without checking.
    S defaultSize;
    std::string_view blurb;
};

// Rows stand in the order of the enumerators, since entry() uses the kind's number as the index.
// The key is what toJson writes, so changing one makes JSON stored under the old key fail to
// decode; title and blurb are the texts handed to StringTable::lookup.
constexpr std::array<Entry, 25> catalogue {{
    {K::hero, "hero", "Hero", C::ride, {S::large}, 1, S::large, "Course art, the ride's name and up to five numbers."},
    {K::verdict, "verdict", "Verdict line", C::workout, {S::large}, 1, S::large, "Did you do the workout? One sentence and the facts behind it."},
    {K::profile, "profile", "Ride profile", C::ride, {S::medium, S::large}, 2, S::medium, "Power and heart rate on the planned blocks, linked to the steps."},
    {K::steps, "steps", "Steps", C::workout, {S::large, S::side}, 2, S::large, "Each interval against its target, as cards or a sortable table."},
    {K::timeInZone, "timeInZone", "Time in zone", C::ride, {S::small, S::medium, S::large}, 3, S::medium, "Power and heart rate time in each zone."},
    {K::peakPower, "peakPower", "Peak power", C::ride, {S::small, S::medium}, 2, S::medium, "Your best power from 5 s to an hour in this ride, in a row you can scroll."},
    {K::details, "details", "Details", C::ride, {S::medium, S::large, S::side}, 3, S::medium, "Any numbers from the field catalog, as a quiet grid."},
    {K::climbs, "climbs", "Climbs", C::ride, {S::large}, 1, S::large, "Each climb ridden from foot to top: time, power, heart rate and VAM."},
    {K::apps, "apps", "Connected apps", C::ride, {S::large}, 1, S::large, "Where the ride went: Strava, Intervals.icu and a FIT file of your own."},
    {K::debrief, "debrief", "Debrief", C::coach, {S::medium, S::large}, 2, S::medium, "Your coach's read of this ride, each claim linked to its evidence."},
    {K::gettingFitter, "gettingFitter", "Getting fitter", C::coach, {S::small, S::medium}, 2, S::medium, "Your heart rate on the same watts, repeat after repeat."},
    {K::powerCurve, "powerCurve", "Power curve", C::analysis, {S::medium, S::large}, 2, S::medium, "Your best power at every duration in this ride; with Beta features, against your last 90 days."},
    {K::fitness, "fitness", "Fitness & form", C::coach, {S::small, S::medium}, 2, S::medium, "What this ride did to your fitness, fatigue and form."},
    {K::ftpSuggestion, "ftpSuggestion", "FTP suggestion", C::coach, {S::small, S::medium}, 2, S::small, "When your rides say your FTP has moved, by how much and why."},
    {K::decoupling, "decoupling", "Pw:HR decoupling", C::analysis, {S::small}, 1, S::small, "How far heart rate drifted from power across the ride."},
    {K::variability, "variability", "Variability index", C::analysis, {S::small}, 1, S::small, "How steady the ride was, normalized over average power."},
    {K::efficiency, "efficiency", "Efficiency factor", C::analysis, {S::small}, 1, S::small, "Power per heartbeat, to compare across repeats."},
    {K::powerHeartRate, "powerHeartRate", "Power and heart rate", C::analysis, {S::medium, S::large}, 2, S::medium, "Every 5 seconds as a dot: watts against heart rate."},
    {K::powerDistribution, "powerDistribution", "Power distribution", C::analysis, {S::medium, S::large}, 2, S::medium, "Minutes at each 10 W, coloured by zone."},
    {K::heartRateDistribution, "heartRateDistribution", "Heart rate distribution", C::analysis, {S::medium, S::large}, 2, S::medium, "Minutes at each 5 bpm, coloured by heart rate zone."},
    {K::heartRateByInterval, "heartRateByInterval", "Heart rate by interval", C::workout, {S::medium, S::large}, 2, S::medium, "Average and highest heart rate in each interval, and how it climbed."},
    {K::heartRateRecovery, "heartRateRecovery", "Heart rate recovery", C::workout, {S::medium, S::large}, 2, S::medium, "How far heart rate fell in the minute after each interval."},
    {K::cadenceDistribution, "cadenceDistribution", "Cadence distribution", C::analysis, {S::medium, S::large}, 2, S::medium, "Minutes at each 5 rpm while pedalling, and time spent coasting."},
    {K::powerZones, "powerZones", "Power zones", C::ride, {S::medium, S::large}, 2, S::medium, "Time in each power zone, zone by zone."},
    {K::heartRateZones, "heartRateZones", "Heart rate zones", C::ride, {S::medium, S::large}, 2, S::medium, "Time in each heart rate zone, zone by zone."},
}};

// Runs at compile time, so two swapped rows stop the build instead of giving one widget the
// other's title. If the array count is raised without adding a row, the extra element holds hero,
// the zero value, and fails the check too.
constexpr bool catalogueInOrder()
{
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (static_cast<std::size_t>(catalogue[i].kind) != i)
            return false;
    return true;
}
static_assert(catalogueInOrder());

// There is no range check: the kind must be one of the enumerators.
const Entry& entry(K kind) { return catalogue[static_cast<std::size_t>(kind)]; }

// These strings are part of the JSON form. toString and parse share one table per enumeration, so
// what one writes the other reads back.
constexpr EnumTable<S, 4> sizeKeys {{{{S::small, "small"}, {S::medium, "medium"}, {S::large, "large"}, {S::side, "side"}}}};
constexpr EnumTable<RideWidget::StepsStyle, 2> styleKeys {
    {{{RideWidget::StepsStyle::cards, "cards"}, {RideWidget::StepsStyle::table, "table"}}}};
constexpr EnumTable<RideWidget::Banner, 3> bannerKeys {
    {{{RideWidget::Banner::art, "art"}, {RideWidget::Banner::outline, "outline"}, {RideWidget::Banner::none, "none"}}}};

// A required string key that must name a value of the enumeration.
template<class E>
E enumValue(const Json& j, std::string_view key)
{
    const auto raw = json::get<std::string>(j, key);
    // Only a place for parse to write to; a failed parse throws, so this zero value isn't returned
    // in place of a bad key.
    E value {};
    // The type E picks the parse overload, so an enumeration needs its own parse before it can be
    // read here. The text foo under kind gives: "foo" is not a valid value for "kind".
    if (!parse(raw, &value))
        throw JsonError("\"" + raw + "\" is not a valid value for \"" + std::string(key) + "\".");
    return value;
}

} // namespace

const std::array<RideWidgetKind, 25>& RideWidgetKinds::allCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ runs this initialization once even when several threads arrive together.
    static const std::array<RideWidgetKind, 25> all = [] {
        std::array<RideWidgetKind, 25> out {};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = catalogue[i].kind;
        return out;
    }();
    return all;
}

// Looked up on each call, not stored, so the text is what the string table gives at that moment.
std::string RideWidgetKinds::title(RideWidgetKind kind) { return StringTable::lookup(entry(kind).title); }
std::string RideWidgetKinds::blurb(RideWidgetKind kind) { return StringTable::lookup(entry(kind).blurb); }
RideWidgetCategory RideWidgetKinds::category(RideWidgetKind kind) { return entry(kind).category; }

std::vector<RideWidgetSize> RideWidgetKinds::sizes(RideWidgetKind kind)
{
    const auto& e = entry(kind);
    // Stops after sizeCount, so verdict gives just large, without the two small fillers behind it.
    return {e.sizes.begin(), e.sizes.begin() + static_cast<long>(e.sizeCount)};
}

RideWidgetSize RideWidgetKinds::defaultSize(RideWidgetKind kind) { return entry(kind).defaultSize; }

std::string RideWidgetKinds::title(RideWidgetCategory category)
{
    switch (category) {
    case C::ride: return StringTable::lookup("Ride");
    case C::workout: return StringTable::lookup("Workout");
    case C::analysis: return StringTable::lookup("Analysis");
    case C::coach: return StringTable::lookup("Coach");
    }
    // Reached only by a value outside the enumeration. Without a default in the switch, compilers
    // can warn about a category added without a title.
    return {};
}

std::vector<RideField> RideWidget::defaultFields(RideWidgetKind kind)
{
    using F = RideField;
    switch (kind) {
    case K::hero: return {F::duration, F::normalizedPower, F::trainingStress, F::averageHeartRate, F::distance};
    case K::details: return {F::averagePower, F::maxPower, F::intensity, F::energy, F::climbing, F::averageSpeed};
    default: return {};
    }
}

RideWidget RideWidget::make(RideWidgetKind kind, std::optional<RideWidgetSize> size)
{
    // stepsStyle, banner and tools are not set below and keep their initial values: cards, art and
    // false.
    RideWidget w;
    // Two widgets made from the same kind therefore share an id.
    w.id = std::string(toString(kind));
    w.kind = kind;
    const auto allowed = RideWidgetKinds::sizes(kind);
    // The presence test comes first, so an absent size is not dereferenced. hero asked for in
    // small becomes large, details asked for in side stays side, and ftpSuggestion without a size
    // becomes small.
    w.size = size && std::find(allowed.begin(), allowed.end(), *size) != allowed.end() ? *size : RideWidgetKinds::defaultSize(kind);
    w.fields = defaultFields(kind);
    return w;
}

Json RideWidget::toJson() const
{
    Json j;
    json::put(j, "id", id);
    json::put(j, "kind", std::string(toString(kind)));
    json::put(j, "size", std::string(toString(size)));
    // Starting from an array makes a widget without fields write an empty list, so the required
    // key is there on reading.
    Json list = Json::array();
    for (auto f : fields)
        list.push_back(std::string(tarvik::toString(f)));
    j["fields"] = list;
    json::put(j, "stepsStyle", std::string(toString(stepsStyle)));
    json::put(j, "banner", std::string(toString(banner)));
    json::put(j, "tools", tools);
    return j;
}

// Values are taken as stored: the size is not matched against the kind's allowed sizes, which make
// does for new widgets. A throw partway leaves the caller with no half-read widget.
RideWidget RideWidget::fromJson(const Json& j)
{
    RideWidget w;
    w.id = json::get<std::string>(j, "id");
    w.kind = enumValue<RideWidgetKind>(j, "kind");
    w.size = enumValue<RideWidgetSize>(j, "size");
    const auto names = json::get<std::vector<std::string>>(j, "fields");
    for (const auto& name : names) {
        RideField field {};
        // One unknown name rejects the whole widget instead of being dropped. Order and repeats in
        // the list are kept.
        if (!parse(name, &field))
            throw JsonError("\"" + name + "\" is not a valid value for \"fields\".");
        w.fields.push_back(field);
    }
    w.stepsStyle = enumValue<StepsStyle>(j, "stepsStyle");
    w.banner = enumValue<Banner>(j, "banner");
    w.tools = json::get<bool>(j, "tools");
    return w;
}

std::string_view toString(RideWidgetKind kind) { return entry(kind).key; }

bool parse(std::string_view raw, RideWidgetKind* out)
{
    // The match is exact and case-sensitive: hero is found, Hero is not. On a miss, out keeps its
    // old value.
    for (const auto& e : catalogue)
        if (e.key == raw) {
            *out = e.kind;
            return true;
        }
    return false;
}

namespace {

// Categories only go to text. They are not in a widget's JSON, because the kind already determines
// them.
constexpr EnumTable<RideWidgetCategory, 4> rawValues {{{
    {C::ride, "ride"},
    {C::workout, "workout"},
    {C::analysis, "analysis"},
    {C::coach, "coach"},
}}};

} // namespace

std::string_view toString(RideWidgetCategory category)
{
    return rawValues.toString(category);
}

std::string_view toString(RideWidgetSize size) { return sizeKeys.toString(size); }
bool parse(std::string_view raw, RideWidgetSize* out) { return sizeKeys.parse(raw, out); }
std::string_view toString(RideWidget::StepsStyle style) { return styleKeys.toString(style); }
bool parse(std::string_view raw, RideWidget::StepsStyle* out) { return styleKeys.parse(raw, out); }
std::string_view toString(RideWidget::Banner banner) { return bannerKeys.toString(banner); }
bool parse(std::string_view raw, RideWidget::Banner* out) { return bannerKeys.parse(raw, out); }

} // namespace tarvik

std::size_t std::hash<tarvik::RideWidget>::operator()(const tarvik::RideWidget& w) const noexcept
{
    // Equal widgets must hash alike, so a member taken out of the comparison has to leave this
    // function too.
    std::size_t seed = std::hash<std::string> {}(w.id);
    // The shifted copies of seed make order count, so the same fields in another order normally
    // hash differently. Unsigned arithmetic wraps, so overflow is well defined.
    const auto mix = [&](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(static_cast<std::size_t>(w.kind));
    mix(static_cast<std::size_t>(w.size));
    for (auto f : w.fields)
        mix(static_cast<std::size_t>(f));
    // The count marks where the variable-length list ends, before the style and banner numbers
    // follow.
    mix(w.fields.size());
    mix(static_cast<std::size_t>(w.stepsStyle));
    mix(static_cast<std::size_t>(w.banner));
    mix(w.tools ? 1 : 0);
    return seed;
}
