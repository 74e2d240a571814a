// The settings page: its panes and tabs, zones, presets, sound, help, its switches and the simulation pane.

#include "tests/SettingsViewFixture.h"

namespace tarvik::testing {
namespace {

TEST_F(SettingsViewTest, OpensOnAccountWithATabPerPaneAndFollowsTheRequestsForAPane)
{
    open(QString());
    EXPECT_EQ(selectedPane(), QStringLiteral("account"));
    EXPECT_NE(main->visibleItem("accountPage"), nullptr);
    EXPECT_EQ(texts(within(main->visibleItem("settingsView"), "tabTitle")),
              (QStringList {"Account", "Training zones", "Privacy", "Integrations", "Display", "Sound", "Updates", "Help"}))
        << "Simulation is only for the store-review account";
    DeskNotifications::shared().postOpenDesktopUpdates();
    main->settle();
    EXPECT_EQ(selectedPane(), QStringLiteral("updates"));
    EXPECT_NE(main->visibleItem("updatesPage"), nullptr);
    DeskNotifications::shared().postOpenDesktopSettings(QStringLiteral("zones"));
    main->settle();
    EXPECT_NE(main->visibleItem("zonesPage"), nullptr);
    DeskNotifications::shared().postOpenDesktopSettings(QStringLiteral("no such pane"));
    main->settle();
    EXPECT_NE(main->visibleItem("zonesPage"), nullptr) << "a request that names no pane changes nothing";
    main->click(main->visibleItem("settingsTab.sound"));
    EXPECT_NE(main->visibleItem("soundPage"), nullptr);
    main->click(main->visibleItem("settingsTab.friends"));
    EXPECT_NE(main->visibleItem("friendsPrivacyView"), nullptr);
    main->click(main->visibleItem("settingsTab.display"));
    EXPECT_NE(main->visibleItem("displayPage"), nullptr);
    grabBoth(QStringLiteral("settings-display"));
}

// The panes' sheets (the Strava page's earlier-rides question, the Discord page's dialogs) show in
// the home's modal centre, as every other dialog does: without it a pane shows no sheet at all.
TEST_F(SettingsViewTest, ThePanesRaiseTheirSheetsInTheHomesModalCentre)
{
    open(QStringLiteral("integrations"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(main->visibleItem("settingsView")->property("modal").value<QObject*>(), logic->modal());
}

// The account page's dialogs are the home's, as every other dialog is: its dim covers the whole
// home with the settings tabs, so a click there closes the dialog rather than switch the pane.
TEST_F(SettingsViewTest, TheProfileEditorDimsTheWholeHomeAndItsTabsAreNotReachedUnderIt)
{
    open(QStringLiteral("account"));
    main->click(main->visibleItem("editProfile"));
    ASSERT_NE(main->visibleItem("accountEditDialog"), nullptr);
    QQuickItem* backdrop = nullptr;
    for (QQuickItem* item : main->items("deskModalBackdrop"))
        if (item->isVisible() && item->opacity() > 0)
            backdrop = item;
    ASSERT_NE(backdrop, nullptr);
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QQuickItem* homeView = main->visibleItem("homeView");
    ASSERT_NE(homeView, nullptr);
    EXPECT_EQ(sceneRect(backdrop), sceneRect(homeView)) << "the dim covers the tabs and the page alike";

    main->click(main->visibleItem("settingsTab.zones"));
    EXPECT_EQ(selectedPane(), QStringLiteral("account")) << "a tab under the dim is not reached";
    EXPECT_EQ(main->visibleItem("accountEditDialog"), nullptr) << "a click on the dim closes the dialog";
    main->click(main->visibleItem("editProfile"));
    ASSERT_NE(main->visibleItem("accountEditDialog"), nullptr);
    main->key(Qt::Key_Escape);
    EXPECT_EQ(main->visibleItem("accountEditDialog"), nullptr);
}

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

TEST_F(SettingsViewTest, SoundSwitchesAreStoredAtOnceAndACategorySwitchedOnPlaysItsSample)
{
    // The ride sounds are muted on this computer: the page's samples still sound.
    auto output = std::make_unique<FakeRideAudioOutput>();
    FakeRideAudioOutput& speaker = *output;
    MacRideAudio::Environment audio;
    audio.output = std::move(output);
    audio.settings = model->environment().standardSettings;
    audio.muted = true;
    int musicUpdates = 0;
    DesktopSoundLogic::audio() = {std::make_shared<MacRideAudio>(std::move(audio), *accounts.scheduler), [&] { ++musicUpdates; }};
    std::vector<RideSound> played;
    const auto heard = [&] {
        played.clear();
        for (const auto& [sound, volume] : speaker.effectsPlayed)
            played.push_back(sound);
    };
    open(QStringLiteral("sound"));
    ASSERT_NE(main->visibleItem("soundPage"), nullptr);
    KeyValueStore& settings = *model->environment().standardSettings;
    auto switchOf = [&](const char* name) { return main->visibleItem((std::string(name) + ".switch").c_str()); };
    EXPECT_TRUE(switchOf("sound.effects")->property("checked").toBool());
    EXPECT_TRUE(switchOf("sound.intervals")->property("checked").toBool());
    EXPECT_TRUE(switchOf("sound.rideEvents")->property("checked").toBool());
    EXPECT_FALSE(switchOf("sound.shifts")->property("checked").toBool());
    EXPECT_TRUE(switchOf("sound.music")->property("checked").toBool());
    EXPECT_DOUBLE_EQ(main->visibleItem("sound.effectsVolume")->property("value").toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(main->visibleItem("sound.musicVolume")->property("value").toDouble(), 0.35);
    grabBoth(QStringLiteral("settings-sound"));

    main->click(switchOf("sound.shifts"));
    heard();
    EXPECT_EQ(played, std::vector<RideSound> {RideSound::shift});
    EXPECT_TRUE(RideSoundSettings::isOn(RideSoundSettings::shiftsKey, *model->environment().standardSettings));
    main->click(switchOf("sound.shifts"));
    heard();
    EXPECT_EQ(played.size(), 1u) << "switching a category off plays nothing";

    // Letting go of the volume slider plays one sample at the new volume.
    QQuickItem* slider = main->visibleItem("sound.effectsVolume");
    const QPoint grip = slider->mapToScene(QPointF(slider->width() * 0.3, slider->height() / 2)).toPoint();
    QTest::mousePress(main->window(), Qt::LeftButton, Qt::NoModifier, grip);
    main->settle();
    heard();
    EXPECT_EQ(played.size(), 1u) << "nothing plays while the slider is held";
    QTest::mouseRelease(main->window(), Qt::LeftButton, Qt::NoModifier, grip);
    main->settle();
    heard();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played.back(), RideSound::intervalHarder);
    EXPECT_LT(RideSoundSettings::volume(RideSoundSettings::effectsVolumeKey, settings), 0.5);
    EXPECT_DOUBLE_EQ(speaker.effectsPlayed.back().second, RideSoundSettings::volume(RideSoundSettings::effectsVolumeKey, settings));

    main->click(switchOf("sound.effects"));
    EXPECT_FALSE(RideSoundSettings::isOn(RideSoundSettings::effectsKey, settings));
    EXPECT_FALSE(main->visibleItem("sound.intervals")->isEnabled());
    EXPECT_FALSE(main->visibleItem("sound.effectsVolumeRow")->isEnabled());
    EXPECT_TRUE(switchOf("sound.intervals")->property("checked").toBool()) << "a greyed-out category keeps its value";

    main->click(switchOf("sound.music"));
    EXPECT_FALSE(RideSoundSettings::isOn(RideSoundSettings::musicKey, settings));
    EXPECT_EQ(musicUpdates, 1);
    DesktopSoundLogic::audio() = {};
}

TEST_F(SettingsViewTest, HelpListsItsEntriesAndTheVersionAndOpensTheFeedbackWindow)
{
    open(QStringLiteral("help"));
    ASSERT_NE(main->visibleItem("helpPage"), nullptr);
    QQuickItem* feedback = main->visibleItem("help.feedback");
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(texts(within(feedback, "helpTitle")), QStringList {QStringLiteral("Submit Feedback\u2026")});
    EXPECT_TRUE(within(feedback, "helpDetail").isEmpty()) << "the feedback entry has no detail line";
    EXPECT_GE(feedback->height(), 44);
    const QString version = main->text("help.version.value");
    EXPECT_FALSE(version.isEmpty());
    EXPECT_TRUE(version.endsWith(QLatin1Char(')'))) << version.toStdString();
    grabBoth(QStringLiteral("settings-help"));

    main->click(feedback);
    QWindow* opened = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("feedbackWindow") && window->isVisible())
            opened = window;
    }
    ASSERT_NE(opened, nullptr);
    opened->close();
    main->settle();
}

// Every switch of every pane is the kit's: one track drawing, whatever control carries it.
void collectSwitches(QQuickItem* root, QList<QQuickItem*>& controls, QList<QQuickItem*>& tracks)
{
    for (QQuickItem* child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->inherits("QQuickSwitch"))
            controls.push_back(child);
        if (child->objectName() == QLatin1String("switchTrack"))
            tracks.push_back(child);
        collectSwitches(child, controls, tracks);
    }
}

TEST_F(SettingsViewTest, EveryPaneDrawsTheKitsOneSwitch)
{
    int seen = 0;
    for (const char* pane : {"account", "friends", "sound"}) {
        SCOPED_TRACE(pane);
        open(QString::fromLatin1(pane));
        main->settle();
        QList<QQuickItem*> controls, tracks;
        collectSwitches(main->visibleItem("settingsView"), controls, tracks);
        for (QQuickItem* control : controls) {
            auto* indicator = control->property("indicator").value<QQuickItem*>();
            ASSERT_NE(indicator, nullptr);
            EXPECT_EQ(indicator->objectName(), QStringLiteral("switchTrack")) << control->objectName().toStdString();
        }
        for (QQuickItem* track : tracks)
            EXPECT_TRUE(QString::fromLatin1(track->metaObject()->className()).startsWith(QLatin1String("DeskSwitchTrack")))
                << track->metaObject()->className();
        EXPECT_FALSE(tracks.isEmpty()) << "the pane has switches";
        seen += int(tracks.size());
    }
    EXPECT_GE(seen, 3);
    open(QStringLiteral("friends"));
    grabBoth(QStringLiteral("settings-privacy-switches"));
}

// The store-review account signed in over the demo-device trainer service.
class SimulationPaneTest : public SettingsViewTest {
protected:
    void SetUp() override
    {
        setenv("TarvikReviewAccountEmail", " ANA@example.com", 1);
        accounts.adjustEnvironment = [this](AppEnvironment& environment) {
            environment.standardSettings = standard;
            demo = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(), environment.store(),
                                                              LocalRememberedDevicesRepository(environment.store()), *environment.scheduler);
            environment.trainer = demo;
        };
        HomeTest::SetUp();
    }
    void TearDown() override
    {
        unsetenv("TarvikReviewAccountEmail");
        HomeTest::TearDown();
    }
    std::shared_ptr<DemoDeviceTrainerService> demo;
};

TEST_F(SimulationPaneTest, TheReviewAccountSwitchesTheDemoDevicesExceptDuringARide)
{
    open(QStringLiteral("simulation"));
    ASSERT_NE(main->visibleItem("settingsTab.simulation"), nullptr);
    ASSERT_NE(main->visibleItem("simulationPage"), nullptr);
    QQuickItem* toggle = main->visibleItem("settings.demoDevices.switch");
    ASSERT_NE(toggle, nullptr);
    const bool before = demo->demoEnabled();
    main->click(toggle);
    EXPECT_EQ(demo->demoEnabled(), !before);
    EXPECT_EQ(toggle->property("checked").toBool(), !before);
    EXPECT_EQ(main->visibleItem("settings.demoError"), nullptr);
    grabBoth(QStringLiteral("settings-simulation"));

    model->activeRide().setStatus(ActiveRideController::Status::active);
    main->settle();
    EXPECT_FALSE(main->visibleItem("settings.demoDevices")->isEnabled());
    main->click(toggle);
    EXPECT_EQ(demo->demoEnabled(), !before) << "no switching under a ride";
    model->activeRide().setStatus(ActiveRideController::Status::idle);
}

} // namespace
} // namespace tarvik::testing
