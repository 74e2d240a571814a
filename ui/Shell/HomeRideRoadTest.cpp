// The main road of the app, offscreen and in virtual time: a signed-in rider on the home picks a
// ride, chooses the course, rides it on the demo trainer under the display over the 2D map,
// ends it, keeps it and lands on the ride's page; the ride is then in the SQLite history, and its
// ride file and FIT export read back; the history lists it and opens its page. Also the trainer
// dropping mid-ride and no trainer at all.

#include "Home/DesktopHomeLogic.h"

#include "JourneyFixture.h"
#include "desktop/DeskModalCenter.h"
#include "devices/DemoDeviceTrainerService.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/FITExporter.h"
#include "ride/recording/RideRecorder.h"
#include "training/FitCrc.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace tarvik::testing {
namespace {

class HomeRideRoadTest : public ::testing::Test, protected SignedInRiderApp {
protected:
    HomeRideRoadTest() : SignedInRiderApp({.folder = "home-ride-road-", .history = History::sqlite}) {}

    void open()
    {
        // The rider's own tempo workout, which the library lists.
        tempoID = saveOwnWorkout(tempoBuilder());
        SignedInRiderApp::open();
    }
    // Virtual time in steps of at most two seconds, with the window settling after each.
    void ride(double seconds) { run(seconds, 2.0); }
    // The tempo workout's card in the library opens its preview, whose ride goes on to the
    // course step.
    void chooseTempo()
    {
        const std::string card = "workoutCard." + tempoID;
        click(card.c_str());
        click("sheetStart");
    }
    RideExecutionModel* screen() const { return logic->rideLayer()->rideScreen(); }
    QString phase() const { return screen() ? screen()->flow()->phaseName() : QStringLiteral("<none>"); }

    // From the home's ride list through the course step onto the bike.
    void startFromHome(const char* image = nullptr)
    {
        ASSERT_TRUE(shows("desktopLibraryView"));
        if (image)
            main->saveImage(QStringLiteral("road-home-%1.png").arg(image));
        chooseTempo();
        ASSERT_TRUE(shows("courseStep"));
        ride(0.5);
        if (image)
            main->saveImage(QStringLiteral("road-course-step-%1.png").arg(image));
        click("startRide");
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
        ASSERT_NE(screen(), nullptr);
        EXPECT_TRUE(shows("rideExecutionView"));
    }

    std::string tempoID;
};

TEST_F(HomeRideRoadTest, ARiderRidesFromTheHomeToTheSummaryAndTheRideIsKept)
{
    rememberDemoTrainer();
    open();
    for (const char* appearance : {"dark", "light"}) {
        main->appearanceSettings().setChoice(QString::fromLatin1(appearance));
        main->settle();
        if (QString::fromLatin1(appearance) == "dark") {
            main->saveImage(QStringLiteral("road-home-dark.png"));
            chooseTempo();
            ride(0.5);
            main->saveImage(QStringLiteral("road-course-step-dark.png"));
            click("courseBack");
        }
    }
    startFromHome("light");

    // The demo trainer is found, the course loads behind the cover and the ride starts.
    ride(0.2);
    main->saveImage(QStringLiteral("road-loading-light.png"));
    ride(4);
    ASSERT_EQ(phase(), QStringLiteral("riding")) << screen()->flow()->connectionErrorText().toStdString() << " trainer "
                                                 << static_cast<int>(demo->connectionState()) << " covered "
                                                 << (screen()->stage() ? screen()->stage()->covered() : -1);
    ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    ride(60);
    ASSERT_TRUE(model->activeRide().state());
    EXPECT_GT(model->activeRide().state()->elapsed, 55);
    EXPECT_TRUE(shows("ride.hudLayer"));
    EXPECT_TRUE(shows("ride.worldLayer"));
    main->saveImage(QStringLiteral("road-riding-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("road-riding-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    // Put away, the ride goes on behind the pages and comes back from the top bar.
    screen()->minimize();
    main->settle();
    EXPECT_FALSE(logic->rideLayer()->showingActiveRide());
    EXPECT_TRUE(shows("desktopLibraryView"));
    const double before = model->activeRide().state()->elapsed;
    ride(10);
    EXPECT_GT(model->activeRide().state()->elapsed, before + 9);
    click("returnToRide");
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());
    EXPECT_TRUE(shows("ride.hudLayer"));

    // The end control asks; "Save" ends the ride.
    screen()->stop();
    main->settle();
    ASSERT_TRUE(shows("endRideDialogCard"));
    // The display hides under the question; the stage stays.
    EXPECT_FALSE(shows("ride.hudLayer"));
    EXPECT_TRUE(shows("ride.worldLayer"));
    main->saveImage(QStringLiteral("road-end-prompt-light.png"));
    click("endRideChoice_save");
    ride(3);

    // The ride's page: kept, with its hero, verdict and numbers.
    ASSERT_EQ(phase(), QStringLiteral("complete"));
    ASSERT_TRUE(shows("rideSummaryPage"));
    ASSERT_TRUE(shows("ride.hero"));
    EXPECT_EQ(main->text("ride.heroTitle"), QStringLiteral("Tempo builder"));
    EXPECT_EQ(main->text("ride.heroStatusText"), QStringLiteral("Simulation, not uploaded"));
    EXPECT_TRUE(shows("ride.details"));
    EXPECT_TRUE(screen()->isSaved());
    main->saveImage(QStringLiteral("road-summary-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("road-summary-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    // "Share ride" lays the ride's share sheet over the summary; Escape puts it away.
    click("shareRideButton");
    ASSERT_TRUE(shows("rideShareView"));
    EXPECT_EQ(main->item("rideShareView")->property("sheet").value<QObject*>()->property("rideName").toString(),
              QStringLiteral("Tempo builder"));
    main->saveImage(QStringLiteral("road-share-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("road-share-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
    main->key(Qt::Key_Escape);
    main->settle();
    EXPECT_FALSE(shows("rideShareView"));
    EXPECT_FALSE(screen()->showingShare());
    EXPECT_TRUE(shows("rideSummaryPage"));

    // In the history, its ride file and FIT export read back.
    const auto summaries = history->listSummaries();
    ASSERT_EQ(summaries.size(), 1u);
    const RideSummary& summary = summaries.front();
    EXPECT_EQ(summary.name, "Tempo builder");
    EXPECT_GT(summary.duration, 60);
    EXPECT_TRUE(history->pendingReviewIDs().empty());
    const auto dataURL = history->dataURL(summary.id);
    ASSERT_TRUE(dataURL);
    const auto contents = RideRecorder::read(*dataURL);
    EXPECT_GE(contents.records.size(), 60u);
    const auto fit = FITExporter::encode(contents.records, summary.distanceKM);
    ASSERT_TRUE(fit);
    ASSERT_GT(fit->size(), 14u);
    EXPECT_EQ(std::string(fit->begin() + 8, fit->begin() + 12), ".FIT");
    const std::uint32_t dataSize = (*fit)[4] | ((*fit)[5] << 8) | ((*fit)[6] << 16) | (static_cast<std::uint32_t>((*fit)[7]) << 24);
    EXPECT_EQ(fit->size(), (*fit)[0] + dataSize + 2);
    EXPECT_EQ(fitCRC(std::span<const std::uint8_t>(fit->data(), fit->size() - 2)), ((*fit)[fit->size() - 1] << 8) | (*fit)[fit->size() - 2]);

    // "Done" leaves the summary for the home; the controller is ready for the next ride. (The
    // demo trainer's ride counts as a simulation, which riding totals leave out: taken as real.)
    history->markReal(summary.id);
    click("summaryDoneButton");
    ride(1);
    EXPECT_FALSE(logic->rideLayer()->hasLayer());
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::idle);
    EXPECT_TRUE(shows("desktopLibraryView"));
    // The library under the ride counts the kept ride in its summary once it shows again.
    EXPECT_TRUE(main->text("summaryStats").startsWith(QStringLiteral("1 ride"))) << main->text("summaryStats").toStdString();

    // The history lists the ride and opens its page; its way back returns to the list.
    ASSERT_TRUE(logic->shell()->select(QStringLiteral("History")));
    main->settle();
    ASSERT_TRUE(shows("rideHistoryView"));
    const std::string rowName = "historyRow." + summary.id;
    ASSERT_TRUE(shows(rowName.c_str()));
    main->saveImage(QStringLiteral("road-history-light.png"));
    click(rowName.c_str());
    ASSERT_TRUE(shows("historyRidePage"));
    ASSERT_TRUE(shows("ride.hero"));
    EXPECT_EQ(main->text("ride.heroTitle"), QStringLiteral("Tempo builder"));
    main->saveImage(QStringLiteral("road-history-ride-light.png"));
    click("ride.back");
    EXPECT_FALSE(shows("historyRidePage"));
    EXPECT_TRUE(shows(rowName.c_str()));
}

TEST_F(HomeRideRoadTest, ATrainerDroppingMidRideIsReconnectedAndTheRideGoesOn)
{
    rememberDemoTrainer();
    open();
    startFromHome();
    ride(5);
    ASSERT_EQ(phase(), QStringLiteral("riding"));
    ride(20);

    demo->disconnectExtra(std::string(DemoDeviceTrainerService::demoTrainerID), DeviceType::trainer);
    ride(0.5);
    EXPECT_TRUE(model->activeRide().trainerDropped());
    // The display says so and offers to reconnect while the ride goes on.
    EXPECT_TRUE(shows("ride.hudLayer"));
    EXPECT_TRUE(shows("noticeReconnect"));
    main->saveImage(QStringLiteral("road-trainer-dropped-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("road-trainer-dropped-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
    ride(15);
    EXPECT_FALSE(model->activeRide().trainerDropped());
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    EXPECT_EQ(phase(), QStringLiteral("riding"));
    const double at = model->activeRide().state()->elapsed;
    ride(10);
    EXPECT_GT(model->activeRide().state()->elapsed, at + 5);
}

TEST_F(HomeRideRoadTest, WithoutATrainerTheRiderIsSentToDevices)
{
    open();
    startFromHome();
    ride(0.5);
    ASSERT_EQ(phase(), QStringLiteral("noTrainer"));
    ASSERT_EQ(screen()->screen(), QStringLiteral("noTrainer"));
    ASSERT_TRUE(shows("rideLayer"));
    ASSERT_TRUE(shows("rideExecutionView"));
    EXPECT_TRUE(shows("rideNoTrainerView"));
    EXPECT_EQ(main->text("noTrainerTitle"), QStringLiteral("No trainer paired"));
    EXPECT_TRUE(shows("rideCancelButton"));
    main->saveImage(QStringLiteral("road-no-trainer-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("road-no-trainer-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    // The detour is the devices page with its way back to the ride.
    click("openDevicesButton");
    EXPECT_TRUE(shows("rideDevicesDetour"));
    EXPECT_TRUE(shows("devicesPage"));
    EXPECT_TRUE(shows("slot_trainer"));
    EXPECT_FALSE(shows("rideCancelButton"));
    EXPECT_FALSE(shows("devicesBackButton"));
    main->saveImage(QStringLiteral("road-devices-detour-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("road-devices-detour-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
    click("devicesBack");
    EXPECT_FALSE(shows("rideDevicesDetour"));

    // Cancel closes the ride screen; nothing rode.
    click("rideCancelButton");
    ride(1);
    EXPECT_FALSE(logic->rideLayer()->hasLayer());
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::idle);
    EXPECT_TRUE(history->listSummaries().empty());
}

// A dialog the window's centre shows while the rider is in the devices detour lies under the
// ride: it neither shows in the detour nor holds the detour's Escape, which takes the rider back.
TEST_F(HomeRideRoadTest, TheDevicesDetoursEscapeIsNotHeldByADialogUnderTheRide)
{
    open();
    startFromHome();
    ride(0.5);
    ASSERT_EQ(phase(), QStringLiteral("noTrainer"));
    click("openDevicesButton");
    ASSERT_TRUE(shows("devicesPage"));

    QQmlComponent dialog(qmlEngine(main->item("homeView")));
    dialog.setData("import QtQuick\nRectangle { objectName: \"homeDialog\"; width: 400; height: 200 }", QUrl());
    ASSERT_TRUE(dialog.isReady()) << dialog.errorString().toStdString();
    logic->modal()->show(&dialog, DeskModalCenter::newToken());
    main->settle();
    ASSERT_TRUE(logic->modal()->showing());

    main->key(Qt::Key_Escape);
    EXPECT_FALSE(shows("rideDevicesDetour")) << "Escape takes the rider back to the ride";
    EXPECT_TRUE(shows("rideNoTrainerView"));
}

} // namespace
} // namespace tarvik::testing
