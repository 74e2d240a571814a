/*
 * Checks the display text of ride fields, the field table, and the widgets and page presets built
 * on those fields. The field tests go through RideFields with hand-filled summaries and analyses.
 * The widget and preset tests pin the built-in layouts and the JSON form, where one bad value must
 * reject the whole object. Several expectations are exact counts or positions, so adding a field,
 * widget or preset means updating them here.
 */
#include "ride/analysis/RideField.h"

#include "foundation/Json.h"
#include "ride/analysis/RidePagePreset.h"
#include "ride/courses/DecimalSymbols.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvik {
namespace {

// Wraps the summary in a ride whose second member is left empty, so a reading can come only from
// the summary or the analysis given.
std::optional<std::string> valueOf(RideField field, const RideSummary& summary, const RideAnalysis& analysis)
{
    return RideFields::value(field, CompletedRide {summary, {}}, analysis);
}

TEST(RideFieldTest, Readings)
{
    // Both objects fill up as the test goes on, so the order of the checks matters: a field must
    // be checked as absent before its value is set.
    RideSummary s;
    RideAnalysis a;
    EXPECT_EQ(valueOf(RideField::duration, s, a), "0:00");
    // 3735 seconds are 3600 + 2 × 60 + 15, hence 1:02:15.
    s.duration = 3735;
    EXPECT_EQ(valueOf(RideField::duration, s, a), "1:02:15");
    EXPECT_FALSE(valueOf(RideField::distance, s, a));
    // Above zero, so there is a reading, though one decimal rounds it to "0.0".
    s.distanceKM = 0.04;
    EXPECT_EQ(RideFields::reading(RideField::distance, {s, {}}, a), (RideFieldReading {"0.0", "km"}));
    s.averagePowerWatts = 200;
    EXPECT_EQ(valueOf(RideField::averagePower, s, a), "200 W");
    // The summary still says 200; the analysis must take precedence.
    a.averagePowerWatts = 212;
    EXPECT_EQ(valueOf(RideField::averagePower, s, a), "212 W");
    EXPECT_FALSE(valueOf(RideField::coasting, s, a));
    // A zero must behave like a missing value here; the next check shows that one second is
    // enough.
    a.coastingSeconds = 0;
    EXPECT_FALSE(valueOf(RideField::coasting, s, a));
    a.coastingSeconds = 1;
    EXPECT_EQ(valueOf(RideField::coasting, s, a), "0:01");
    RideStep step;
    step.targetFromWatts = 200;
    step.averagePowerWatts = 199;
    step.end = 100;
    a.steps = {step};
    EXPECT_EQ(valueOf(RideField::onTarget, s, a), "100%"); // 0.995
    // 4.25 is exact in binary, as is 31.25 below, so these two really test how a half is rounded:
    // up, to 4.3 and 31.3.
    a.decoupling = 4.25;
    EXPECT_EQ(valueOf(RideField::decoupling, s, a), "4.3%");
    EXPECT_FALSE(valueOf(RideField::trainingStress, s, a));
    s.tss = 72.5;
    EXPECT_EQ(valueOf(RideField::trainingStress, s, a), "73 TSS");
    // A non-finite stress still gives a reading, unlike a non-finite distance, which is absent.
    s.tss = std::numeric_limits<double>::infinity();
    EXPECT_EQ(valueOf(RideField::trainingStress, s, a), "0 TSS");
    a.variabilityIndex = 1.04;
    EXPECT_EQ(valueOf(RideField::variabilityIndex, s, a), "1.04");
    a.energyKilojoules = 12345;
    a.ascentMeters = -3;
    // With a decimal comma set, the index changes but the energy keeps its bare digits: whole
    // numbers do not pass through the display symbols.
    DecimalSymbols::setDisplayProvider([] { return DecimalSymbols {",", "-", "+"}; });
    EXPECT_EQ(valueOf(RideField::variabilityIndex, s, a), "1,04");
    EXPECT_EQ(valueOf(RideField::energy, s, a), "12345 kJ");
    // The provider is shared state that outlives this test, so it is cleared before going on; the
    // speed check further down expects a decimal point again.
    DecimalSymbols::setDisplayProvider({});
    EXPECT_EQ(valueOf(RideField::climbing, s, a), "-3 m");
    a.secondsAboveFTP = 125;
    EXPECT_EQ(valueOf(RideField::timeAboveFTP, s, a), "2:05");
    a.averageSpeedKPH = 31.25;
    EXPECT_EQ(valueOf(RideField::averageSpeed, s, a), "31.3 km/h");
    s.averageHeartRateBPM = 140;
    EXPECT_EQ(valueOf(RideField::averageHeartRate, s, a), "140 bpm");
}

TEST(RideFieldTest, CatalogueKeysAndGroups)
{
    RideField field {};
    // Only the exact key is accepted; a plausible short form is not.
    EXPECT_FALSE(parse("avgPower", &field));
    EXPECT_TRUE(parse("averagePower", &field));
    EXPECT_EQ(field, RideField::averagePower);
    EXPECT_EQ(RideFields::allCases().size(), 21u);
    // insert reports false for a field already seen, so no field may be in two groups. The size of
    // 21 afterwards shows that none is left out either.
    std::set<RideField> seen;
    for (auto group : {RideFieldGroup::power, RideFieldGroup::heartRate, RideFieldGroup::cadenceSpeed, RideFieldGroup::load})
        for (auto f : RideFields::fields(group))
            EXPECT_TRUE(seen.insert(f).second);
    EXPECT_EQ(seen.size(), 21u);
    // Also pins the order inside a group, which follows the table and not the alphabet.
    EXPECT_EQ(RideFields::fields(RideFieldGroup::load),
              (std::vector<RideField> {RideField::duration, RideField::trainingStress, RideField::intensity, RideField::energy}));
    EXPECT_EQ(RideFields::group(RideField::distance), RideFieldGroup::cadenceSpeed);
    EXPECT_EQ(RideFields::title(RideField::variabilityIndex), "Variability index");
    EXPECT_EQ(RideFields::shortTitle(RideField::variabilityIndex), "VI");
    EXPECT_EQ(RideFields::shortTitle(RideField::energy), "Energy");
    EXPECT_EQ(RideFields::title(RideFieldGroup::cadenceSpeed), "Cadence & speed");
    // Keys are stored inside saved presets, so each must parse back to its own field; two rows
    // sharing a key would fail here, as parse returns the first match.
    for (auto f : RideFields::allCases()) {
        RideField back {};
        EXPECT_TRUE(parse(toString(f), &back));
        EXPECT_EQ(back, f);
        EXPECT_FALSE(RideFields::explanation(f).empty());
    }
}

TEST(RideWidgetTest, NewWidgetsTakeAnAllowedSize)
{
    // A size that the kind does not allow is replaced: a profile asked for small comes back
    // medium, while large is kept.
    EXPECT_EQ(RideWidget::make(RideWidgetKind::profile).size, RideWidgetSize::medium);
    EXPECT_EQ(RideWidget::make(RideWidgetKind::profile, RideWidgetSize::small).size, RideWidgetSize::medium);
    EXPECT_EQ(RideWidget::make(RideWidgetKind::profile, RideWidgetSize::large).size, RideWidgetSize::large);
    EXPECT_EQ(RideWidget::make(RideWidgetKind::ftpSuggestion).size, RideWidgetSize::small);
    EXPECT_EQ(RideWidget::make(RideWidgetKind::gettingFitter).size, RideWidgetSize::medium);
    EXPECT_EQ(RideWidget::make(RideWidgetKind::fitness).size, RideWidgetSize::medium);
    // Only the kinds that show chosen fields start with some: five for the hero, six for the
    // details, none for the power curve.
    EXPECT_EQ(RideWidget::make(RideWidgetKind::hero).fields.size(), 5u);
    EXPECT_EQ(RideWidget::make(RideWidgetKind::details).fields.size(), 6u);
    EXPECT_TRUE(RideWidget::make(RideWidgetKind::powerCurve).fields.empty());
    const auto w = RideWidget::make(RideWidgetKind::steps);
    EXPECT_EQ(w.id, "steps");
    EXPECT_EQ(w.stepsStyle, RideWidget::StepsStyle::cards);
    EXPECT_EQ(w.banner, RideWidget::Banner::art);
    EXPECT_FALSE(w.tools);
    EXPECT_EQ(RideWidgetKinds::allCases().size(), 25u);
    EXPECT_EQ(RideWidgetKinds::title(RideWidgetKind::fitness), "Fitness & form");
    EXPECT_EQ(RideWidgetKinds::category(RideWidgetKind::debrief), RideWidgetCategory::coach);
    EXPECT_EQ(RideWidgetKinds::title(RideWidgetCategory::analysis), "Analysis");
    // rfind with start position 0 can match only at the beginning, so this tests the prefix and
    // leaves the rest of the text free.
    EXPECT_EQ(RideWidgetKinds::blurb(RideWidgetKind::apps).rfind("Where the ride went: ", 0), 0u);
}

TEST(RideWidgetTest, JsonIsAllOrNothing)
{
    auto w = RideWidget::make(RideWidgetKind::hero);
    w.banner = RideWidget::Banner::outline;
    const std::string text = json::encode(w.toJson());
    // The whole text is compared, so the order of the keys and the presence of default values such
    // as "tools":false count as well.
    EXPECT_EQ(text, R"({"id":"hero","kind":"hero","size":"large","fields":["duration","normalizedPower","trainingStress","averageHeartRate","distance"],"stepsStyle":"cards","banner":"outline","tools":false})");
    EXPECT_EQ(RideWidget::fromJson(json::decode(text)), w);
    // Starts from valid JSON and changes a single key, so an exception can come only from that
    // key. A discarded value is the signal to remove the key instead of replacing it.
    const auto broken = [&](const std::string& key, const Json& value) {
        Json j = w.toJson();
        if (value.is_discarded())
            j.erase(key);
        else
            j[key] = value;
        return j;
    };
    EXPECT_THROW(RideWidget::fromJson(broken("tools", Json::value_t::discarded)), JsonError);
    EXPECT_THROW(RideWidget::fromJson(broken("tools", "yes")), JsonError);
    EXPECT_THROW(RideWidget::fromJson(broken("kind", "chart")), JsonError);
    // One unknown field key fails the whole widget; it is not dropped from the list.
    EXPECT_THROW(RideWidget::fromJson(broken("fields", Json::array({"avgPower"}))), JsonError);
    EXPECT_THROW(RideWidget::fromJson(broken("banner", "map")), JsonError);
    // A size outside the kind's sizes decodes and is kept.
    auto large = RideWidget::make(RideWidgetKind::decoupling);
    large.size = RideWidgetSize::large;
    EXPECT_EQ(RideWidget::fromJson(large.toJson()).size, RideWidgetSize::large);
}

TEST(RidePagePresetTest, BuiltIns)
{
    const auto& all = RidePagePreset::builtIn();
    // An assertion that stops the test, because the loop below indexes counts by preset.
    ASSERT_EQ(all.size(), 6u);
    const std::vector<std::size_t> counts {8, 14, 22, 9, 7, 6};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].widgets.size(), counts[i]) << all[i].id;
        EXPECT_TRUE(all[i].isBuiltIn());
        EXPECT_FALSE(all[i].basedOn);
        std::set<std::string> ids;
        for (const auto& w : all[i].widgets) {
            EXPECT_TRUE(ids.insert(w.id).second) << w.id;
            // Built-in widgets use their kind's key as id. With ids unique inside a preset, this
            // also means that no kind appears twice in it.
            EXPECT_EQ(w.id, toString(w.kind));
        }
        EXPECT_EQ(all[i].widgets.front().fields, RideWidget::defaultFields(RideWidgetKind::hero));
    }
    EXPECT_EQ(RidePagePreset::ftpTest().name, "FTP test");
    // Widgets are addressed by position here, so inserting one earlier in this preset shifts these
    // checks.
    EXPECT_EQ(RidePagePreset::analysis().widgets[2].tools, true);
    EXPECT_EQ(RidePagePreset::analysis().widgets[3].stepsStyle, RideWidget::StepsStyle::table);
    EXPECT_EQ(RidePagePreset::analysis().widgets[4].size, RideWidgetSize::large); // peak power kept at large
    EXPECT_EQ(RidePagePreset::analysis().widgets.back().kind, RideWidgetKind::apps);
    EXPECT_EQ(RidePagePreset::analysis().widgets[19].fields.size(), 16u);
    EXPECT_EQ(RidePagePreset::defaultTabs(), (std::vector<std::string> {"summary", "workout", "analysis"}));
    EXPECT_EQ(RidePagePreset::releaseTabs(), (std::vector<std::string> {"summary", "analysis"}));
}

TEST(RidePagePresetTest, IdentityBlurbAndJson)
{
    RidePagePreset custom {"analysis", "Mine", {}, "summary"};
    // Built-in status follows from the id alone: a different name, no widgets and a basedOn change
    // nothing, while a capital letter in the id does.
    EXPECT_TRUE(custom.isBuiltIn());
    custom.id = "Analysis";
    EXPECT_FALSE(custom.isBuiltIn());
    custom.id = "custom-1";
    EXPECT_FALSE(custom.blurb());
    EXPECT_EQ(RidePagePreset::recovery().blurb(), "Easy days: whether it stayed easy, and how fresh you are.");

    const auto& summary = RidePagePreset::summary();
    const std::string text = json::encode(summary.toJson());
    // An absent basedOn is left out of the text instead of being written as null; reading accepts
    // both forms.
    EXPECT_EQ(text.find("basedOn"), std::string::npos);
    EXPECT_EQ(RidePagePreset::fromJson(json::decode(text)), summary);
    // Presets that compare equal must hash equally, or lookups in unordered containers would miss
    // them.
    EXPECT_EQ(std::hash<RidePagePreset> {}(RidePagePreset::fromJson(json::decode(text))), std::hash<RidePagePreset> {}(summary));
    EXPECT_EQ(RidePagePreset::fromJson(json::decode(R"({"id":"x","name":"X","widgets":[],"basedOn":null})")).basedOn, std::nullopt);
    EXPECT_EQ(RidePagePreset::fromJson(json::decode(R"({"id":"x","name":"X","widgets":[],"basedOn":"summary"})")).basedOn, "summary");
    EXPECT_THROW(RidePagePreset::fromJson(json::decode(R"({"id":"x","widgets":[]})")), JsonError);
    Json bad = summary.toJson();
    // A fault deep inside one widget must reject the whole preset, not just lose that widget.
    bad["widgets"][1].erase("tools");
    EXPECT_THROW(RidePagePreset::fromJson(bad), JsonError);
}

} // namespace
} // namespace tarvik
