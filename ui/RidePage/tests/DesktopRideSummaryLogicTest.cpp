/*
 * Runs a ride on the fake trainer and checks how DesktopRideSummaryLogic follows it to its end.
 * The fixture starts the ride and its screen and feeds a minute of samples, and the test then
 * decides whether the summary is made before or after the ride ends. The summary gets the app
 * model and the ride screen through two setters and has a host once both are set and the ride is
 * completed. After an action that works through the scheduler, the tests call accounts.advance
 * before they read the result.
 */
#include "DesktopRideSummaryLogic.h"

#include "Testing/TestAccounts.h"

#include "app/AppModel.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/start/RideExecutionModel.h"
#include "training/WorkoutBlock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The summary of Ana's steady ride on the fake trainer, ended by her after a minute, as the ride
// screen's completion shows it.
class DesktopRideSummaryLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        accounts.make({rider("ana")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        testing_support::startRide(model->activeRide(), *accounts.environments.trainer);
        Workout steady;
        steady.name = "Steady";
        steady.blocks = {WorkoutBlock::steady(600, 0.75)};
        RideExecutionModel::Services services {accounts.environments.trainer, LocalRememberedDevicesRepository(settings), &model->activeRide(), nullptr, settings, accounts.scheduler.get(), nullptr, {}, {}};
        screen = std::make_unique<RideExecutionModel>(steady, std::string("w1"), 200, std::move(services));
        accounts.advance(0);
        ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
        // A minute at 180 W.
        TrainerSample pedalling;
        pedalling.powerWatts = 180;
        pedalling.cadenceRPM = 90;
        // One sample, then one second, sixty times over: the ride has recorded rows when it ends,
        // which the first test relies on.
        for (int i = 0; i < 60; ++i) {
            accounts.environments.trainer->samplePublisher.send(pedalling);
            accounts.advance(1);
        }
    }
    // The summary was given a plain pointer to the screen, so it goes first; both go while the
    // accounts and the model still exist.
    void TearDown() override
    {
        summary.reset();
        screen.reset();
    }
    // A failed ASSERT only returns from this helper, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void end()
    {
        screen->saveEndedRide();
        accounts.advance(0);
        QCoreApplication::processEvents();
        ASSERT_TRUE(model->activeRide().completedRide()) << "the ride ended";
    }
    DesktopRideSummaryLogic& make()
    {
        summary = std::make_unique<DesktopRideSummaryLogic>();
        summary->setAppModelObject(model);
        summary->setRideScreenObject(screen.get());
        return *summary;
    }
    QString status() const
    {
        return summary->host() ? summary->host()->heroStatus().text : QString();
    }

    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    TestAccounts accounts;
    testing_support::RideStorageFolder rides {accounts.environments};
    AppModel* model = nullptr;
    std::unique_ptr<RideExecutionModel> screen;
    std::unique_ptr<DesktopRideSummaryLogic> summary;
};

TEST_F(DesktopRideSummaryLogicTest, ThePageOfTheEndedRideFollowsWhetherItIsKept)
{
    DesktopRideSummaryLogic& shown = make();
    EXPECT_EQ(shown.host(), nullptr) << "no page while the ride runs";
    // Attached before the ride ends: the count then holds the one change from no host to a host,
    // and stays at 1 when saving leaves the page alone.
    QSignalSpy hosts(&shown, &DesktopRideSummaryLogic::hostChanged);
    ASSERT_NO_FATAL_FAILURE(end());
    ASSERT_NE(shown.host(), nullptr);
    EXPECT_EQ(hosts.count(), 1);
    const CompletedRide& ended = *model->activeRide().completedRide();
    EXPECT_EQ(shown.host()->ctx()->ride.summary.id, ended.summary.id);
    ASSERT_FALSE(ended.records.empty());
    EXPECT_EQ(shown.host()->ctx()->ride.records.data(), ended.records.data()) << "the page holds the ended ride's rows, not a copy";
    // The start is compared in whole milliseconds, rounded to the nearest: 12.0006 s gives 12000.6
    // and so 12001.
    EXPECT_EQ(shown.rideStart().toMSecsSinceEpoch(),
              static_cast<qint64>(std::llround(ended.summary.startTime.unixSeconds() * 1000)));

    // Waiting for the rider's word on keeping it; kept, it says so.
    ASSERT_FALSE(screen->isSaved());
    EXPECT_EQ(status(), QString::fromUtf8("Saving\u2026"));
    screen->saveCompletedRide();
    accounts.advance(0);
    ASSERT_TRUE(screen->isSaved());
    EXPECT_EQ(status(), QStringLiteral("Ride saved"));
    EXPECT_EQ(hosts.count(), 1) << "the same ride keeps its page";
}

TEST_F(DesktopRideSummaryLogicTest, APageMadeAfterTheRideEndedShowsItAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(end());
    DesktopRideSummaryLogic& shown = make();
    ASSERT_NE(shown.host(), nullptr);
    EXPECT_FALSE(status().isEmpty());

    // The setters in the other order: with the screen alone there is no page, and the model
    // arriving last brings it.
    DesktopRideSummaryLogic screenFirst;
    screenFirst.setRideScreenObject(screen.get());
    EXPECT_EQ(screenFirst.host(), nullptr) << "no rider yet";
    screenFirst.setAppModelObject(model);
    EXPECT_NE(screenFirst.host(), nullptr);
}

TEST_F(DesktopRideSummaryLogicTest, TheOpenPageFollowsTheBetaSettingForCustomising)
{
    ASSERT_NO_FATAL_FAILURE(end());
    DesktopRideSummaryLogic& shown = make();
    RidePageHost* host = shown.host();
    ASSERT_NE(host, nullptr);
    ASSERT_FALSE(host->customizes());
    QSignalSpy changed(host, &RidePageHost::pageChanged);

    model->setBetaFeatures(true);
    EXPECT_TRUE(host->customizes()) << "Customize is offered at once on the open page";
    EXPECT_TRUE(host->ctx()->beta);
    EXPECT_GE(changed.count(), 1);

    // An edit is opened first, so that switching Beta off has something to end.
    host->customize(host->selectedID());
    ASSERT_TRUE(host->editing());
    model->setBetaFeatures(false);
    EXPECT_FALSE(host->customizes());
    EXPECT_FALSE(host->editing()) << "switching Beta off ends the edit, storing nothing";
    EXPECT_EQ(shown.host(), host) << "the same page lives on";
}

} // namespace
} // namespace tarvik::testing
