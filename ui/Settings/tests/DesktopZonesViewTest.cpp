// The zones pane as the rider edits it: the power and heart-rate zones edited in place, a limit
// refused with the reason, the reset to the automatic set, and the power presets edited, added
// and brought back to the standard five. The settings page alone in a window over the home's logic.

#include "SettingsPageTest.h"

#include "app/AppModel.h"
#include "ride/hud/RidePowerPresets.h"
#include "training/TrainingZones.h"

#include "Design/KitColor.h"
#include "design/SystemColors.h"

namespace tarvik::testing {
namespace {

using SettingsViewTest = SettingsPageTest;

TEST_F(SettingsViewTest, ZonesAreEditedInPlaceRefusedWithTheReasonAndResetToTheAutomaticSet)
{
    open(QStringLiteral("zones"));
    QQuickItem* power = card("powerZoneCard");
    QQuickItem* heart = card("heartRateZoneCard");
    ASSERT_NE(power, nullptr);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(within(power, "zoneRow").size(), 7);
    EXPECT_EQ(within(power, "zoneUpper").size(), 6);
    EXPECT_EQ(within(power, "zoneMax").size(), 1);
    EXPECT_EQ(within(heart, "zoneRow").size(), 5);
    EXPECT_EQ(within(heart, "zoneUpper").size(), 4);
    EXPECT_EQ(texts(within(power, "zoneBadge")), QStringList {"Auto"});
    EXPECT_EQ(texts(within(power, "zoneReference")), QStringList {"200 W FTP"}) << "no FTP history: 200 W";
    EXPECT_EQ(texts(within(power, "zoneLower")).first(), QStringLiteral("0"));
    EXPECT_EQ(main->visibleItem("zonesNotice"), nullptr);
    // Each card leads with its metric's tile: power on orange, heart rate on pink, as the
    // presets' power tile; in both looks.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        main->host.dark(dark);
        const auto tint = [](QQuickItem* under, const char* name) {
            const auto found = within(under, name);
            return found.isEmpty() ? QColor() : found.first()->property("color").value<QColor>();
        };
        EXPECT_EQ(tint(power, "zoneCardTile").rgb(), toQColor(SystemColors::orange, dark).rgb());
        EXPECT_EQ(tint(heart, "zoneCardTile").rgb(), toQColor(SystemColors::pink, dark).rgb());
        EXPECT_EQ(tint(card("presetsCard"), "presetsTile").rgb(), toQColor(SystemColors::orange, dark).rgb());
    }
    main->host.dark(false);
    grabBoth(QStringLiteral("settings-zones"));

    // A limit at the next zone's is refused with the reason and the old one comes back.
    typeOver(within(power, "zoneUpper")[0], QStringLiteral("150"));
    ASSERT_NE(main->visibleItem("zonesNotice"), nullptr);
    EXPECT_EQ(main->visibleItem("zonesNotice")->property("message").toString(), refusal);
    EXPECT_EQ(within(power, "zoneUpper")[0]->property("text").toString(), QStringLiteral("110"));
    EXPECT_TRUE(model->environment().trainingZones->sets().empty());
    grabBoth(QStringLiteral("settings-zones-refused"));

    // One between its neighbours is stored as the rider's own set and clears the notice.
    typeOver(within(power, "zoneUpper")[0], QStringLiteral(" 120 "));
    EXPECT_EQ(main->visibleItem("zonesNotice"), nullptr);
    EXPECT_EQ(texts(within(power, "zoneBadge")), QStringList {"Custom"});
    EXPECT_EQ(texts(within(power, "zoneLower"))[1], QStringLiteral("121"));
    EXPECT_EQ(model->environment().trainingZones->power(200).upperBounds[0], 120);

    // Emptying a field brings its limit back without a notice.
    typeOver(within(power, "zoneUpper")[1], QString());
    EXPECT_EQ(within(power, "zoneUpper")[1]->property("text").toString(), QStringLiteral("150"));
    EXPECT_EQ(main->visibleItem("zonesNotice"), nullptr);

    main->click(within(power, "zoneReset").value(0));
    EXPECT_EQ(texts(within(power, "zoneBadge")), QStringList {"Auto"});
    EXPECT_TRUE(model->environment().trainingZones->sets().empty());

    // A new FTP reaches the automatic zones and the presets' watts.
    model->saveFTP(250);
    main->settle();
    EXPECT_EQ(texts(within(power, "zoneReference")), QStringList {"250 W FTP"});
    EXPECT_EQ(within(power, "zoneUpper")[0]->property("text").toString(), QStringLiteral("137"));
    EXPECT_EQ(texts(within(card("presetsCard"), "presetWatts")), (QStringList {"125 W", "165 W", "215 W", "250 W", "290 W"}));
}

TEST_F(SettingsViewTest, PresetsAreEditedAddedAndBroughtBackToTheStandardFive)
{
    open(QStringLiteral("zones"));
    QQuickItem* presets = card("presetsCard");
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(within(presets, "presetRow").size(), 5);
    EXPECT_TRUE(within(presets, "presetReset").isEmpty());
    const auto settings = model->environment().riderDefaults ? model->environment().riderDefaults : model->environment().store();

    typeOver(within(presets, "presetPercent")[0], QStringLiteral("501"));
    EXPECT_EQ(within(presets, "presetPercent")[0]->property("text").toString(), QStringLiteral("50"));
    EXPECT_FALSE(settings->read(RidePowerPresets::key));

    typeOver(within(presets, "presetPercent")[0], QStringLiteral("60"));
    EXPECT_EQ(settings->read(RidePowerPresets::key), "60,65,85,100,115");
    main->click(within(presets, "presetAdd").value(0));
    EXPECT_EQ(within(presets, "presetRow").size(), 6);
    EXPECT_EQ(settings->read(RidePowerPresets::key), "60,65,85,100,115,125");
    grabBoth(QStringLiteral("settings-presets"));
    main->click(within(presets, "presetReset").value(0));
    EXPECT_EQ(settings->read(RidePowerPresets::key), "50,65,85,100,115");
    EXPECT_TRUE(within(presets, "presetReset").isEmpty());
}

} // namespace
} // namespace tarvik::testing
