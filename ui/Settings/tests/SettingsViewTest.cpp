// The settings page: a tab per offered pane and the pane each shows, the integrations pane with
// a card per service, every pane's switch the kit's, and the simulation pane of the store-review
// account. The page alone in a window over the home's logic, with the account pane handed in.

#include "SettingsPageTest.h"

#include "app/AppModel.h"
#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "ride/controller/ActiveRideController.h"

#include <cstdlib>

namespace tarvik::testing {
namespace {

using SettingsViewTest = SettingsPageTest;

TEST_F(SettingsViewTest, OpensOnAccountWithATabPerPaneAndShowsThePaneOfEachTab)
{
    open(QString());
    EXPECT_EQ(selectedPane(), QStringLiteral("account"));
    EXPECT_NE(main->visibleItem("accountPage"), nullptr);
    EXPECT_EQ(texts(within(main->visibleItem("settingsView"), "tabTitle")),
              (QStringList {"Account", "Training zones", "Privacy", "Integrations", "Display", "Sound", "Updates", "Help"}))
        << "Simulation is only for the store-review account";
    main->click(main->visibleItem("settingsTab.sound"));
    EXPECT_NE(main->visibleItem("soundPage"), nullptr);
    main->click(main->visibleItem("settingsTab.friends"));
    EXPECT_NE(main->visibleItem("friendsPrivacyView"), nullptr);
    main->click(main->visibleItem("settingsTab.display"));
    EXPECT_NE(main->visibleItem("displayPage"), nullptr);
    grabBoth(QStringLiteral("settings-display"));
}

// The Display pane is a settings page like the others: its title and sections start at the
// same leading edge, not centred in a wide window, under the day's sky.
TEST_F(SettingsViewTest, TheDisplayPaneLinesUpWithTheOtherPanes)
{
    const auto titleX = [this](const char* pane) {
        open(QString::fromLatin1(pane));
        main->settle();
        QQuickItem* title = within(main->visibleItem("settingsView"), "settingsTitle").value(0);
        return title ? title->mapToScene(QPointF()).x() : -1.0;
    };
    const qreal sound = titleX("sound");
    ASSERT_GT(sound, 0);
    EXPECT_EQ(titleX("display"), sound);
    EXPECT_NE(main->visibleItem("settingsSky"), nullptr);
}

TEST_F(SettingsViewTest, TheIntegrationsTabOpensThePaneWithACardPerServiceAndAnotherTabPutsItAway)
{
    open(QString());
    ASSERT_NE(main->visibleItem("settingsTab.integrations"), nullptr);
    main->click(main->visibleItem("settingsTab.integrations"));
    ASSERT_NE(main->visibleItem("integrationsView"), nullptr);
    for (const char* card : {"integrationCard.strava", "integrationCard.intervals", "integrationCard.discord"})
        EXPECT_NE(main->visibleItem(card), nullptr) << card;
    grabBoth("home-settings-integrations");

    main->click(main->visibleItem("settingsTab.display"));
    EXPECT_NE(main->visibleItem("displayPage"), nullptr);
    EXPECT_EQ(main->visibleItem("integrationsView"), nullptr);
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
class SimulationPaneTest : public SettingsPageTest {
protected:
    void SetUp() override
    {
        setenv("TarvikReviewAccountEmail", " ANA@example.com", 1);
        accounts.adjustEnvironment = [this](AppEnvironment& environment) {
            environment.standardSettings = standard;
            // The devices the app's connector reconnects, as in the app.
            const LocalRememberedDevicesRepository devices = environment.rememberedDevices
                                                                 ? *environment.rememberedDevices
                                                                 : LocalRememberedDevicesRepository(environment.store());
            demo = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(), environment.store(),
                                                              devices, *environment.scheduler);
            environment.trainer = demo;
        };
        HomePageTest::SetUp();
    }
    void TearDown() override
    {
        unsetenv("TarvikReviewAccountEmail");
        HomePageTest::TearDown();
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

// Off and on again in the pane: what the rider had in use is in use again and reconnects, not
// left "Not in use" until each device gets "Use" in Devices.
TEST_F(SimulationPaneTest, SwitchingTheDemoDevicesOffAndOnBringsBackTheOnesInUse)
{
    ASSERT_TRUE(model->environment().rememberedDevices);
    const LocalRememberedDevicesRepository devices = *model->environment().rememberedDevices;
    if (!demo->demoEnabled())
        demo->setDemoEnabled(true);
    devices.rememberDetected("velmora-demo-trainer", "Demo Trainer", {DeviceType::trainer});
    devices.rememberDetected("velmora-demo-heartRate", "Demo Heart Rate Monitor", {DeviceType::heartRate});
    demo->connect("velmora-demo-trainer");
    open(QStringLiteral("simulation"));
    QQuickItem* toggle = main->visibleItem("settings.demoDevices.switch");
    ASSERT_NE(toggle, nullptr);

    main->click(toggle);
    ASSERT_FALSE(demo->demoEnabled());
    EXPECT_FALSE(devices.active(DeviceType::trainer));
    EXPECT_FALSE(devices.active(DeviceType::heartRate));

    main->click(toggle);
    ASSERT_TRUE(demo->demoEnabled());
    ASSERT_TRUE(devices.active(DeviceType::trainer));
    EXPECT_EQ(devices.active(DeviceType::trainer)->id, "velmora-demo-trainer");
    ASSERT_TRUE(devices.active(DeviceType::heartRate));
    EXPECT_EQ(devices.active(DeviceType::heartRate)->id, "velmora-demo-heartRate");
    accounts.scheduler->advance(30);
    main->settle();
    EXPECT_TRUE(demo->demoTrainer()) << "the trainer in use is connected again";
    EXPECT_EQ(demo->activeDemoExtras(), (std::set<DeviceType> {DeviceType::heartRate}));
}

} // namespace
} // namespace tarvik::testing
