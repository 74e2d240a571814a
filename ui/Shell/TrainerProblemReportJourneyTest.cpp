// "Report a problem" under a failed trainer connection, over the real home, offscreen and in
// virtual time, with the local backend: a free ride whose trainer does not answer shows the
// failure, and the button opens the feedback window about that trainer problem with the
// connection's own words.

#include "Home/DesktopHomeLogic.h"
#include "Home/HomeRideLayer.h"
#include "JourneyFixture.h"

#include "devices/FakeTrainerService.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "diagnostics/live/FeedbackWindowRequest.h"
#include "ride/start/RideExecutionModel.h"

#include <QQuickWindow>

namespace tarvik::testing {
namespace {

// A trainer that is found but never connects, and says why.
class SilentTrainer final : public FakeTrainerService {
public:
    std::optional<std::string> error;
    std::optional<std::string> connectionError() const override { return error; }
};

QQuickItem* findIn(QQuickItem* from, const QString& name)
{
    if (from->objectName() == name)
        return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = findIn(child, name))
            return found;
    }
    return nullptr;
}

class TrainerProblemReportJourney : public ::testing::Test, protected SignedInRiderApp {
protected:
    TrainerProblemReportJourney() : SignedInRiderApp({.folder = "trainer-problem-report-", .demoTrainer = false}) {}
    void SetUp() override
    {
        LocalRememberedDevicesRepository(accounts.environments.settings).rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
        adjust = [this](AppEnvironment& environment, const RiderSpace&) { environment.trainer = trainer; };
        open();
        ASSERT_NE(main, nullptr);
        // As the app does: a request for the feedback window opens it.
        opening = QObject::connect(&FeedbackWindowRequest::shared(), &FeedbackWindowRequest::openRequested, main->window(), [this] {
            QVariant opened;
            QMetaObject::invokeMethod(main->window(), "openWindow", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, "feedback"));
            feedback = qvariant_cast<QQuickWindow*>(opened);
        });
    }
    void TearDown() override
    {
        QObject::disconnect(opening);
        if (feedback)
            feedback->close();
        FeedbackWindowRequest::shared().clear();
        if (main)
            main->settle();
    }
    QString feedbackText(const char* name) const
    {
        QQuickItem* item = feedback ? findIn(feedback->contentItem(), QString::fromLatin1(name)) : nullptr;
        return item && item->isVisible() ? item->property("text").toString() : QString();
    }

    std::shared_ptr<SilentTrainer> trainer = std::make_shared<SilentTrainer>();
    QMetaObject::Connection opening;
    QQuickWindow* feedback = nullptr;
};

TEST_F(TrainerProblemReportJourney, ReportAProblemOpensTheFeedbackAboutTheTrainerWithTheConnectionsError)
{
    click("startFreeRide");
    ASSERT_TRUE(shows("courseStep"));
    run(0.5);
    click("startRide");
    run(1);
    ASSERT_NE(logic->rideLayer()->rideScreen(), nullptr);
    ASSERT_TRUE(shows("rideConnectionView"));
    EXPECT_FALSE(shows("reportProblemButton")) << "nothing failed yet";

    trainer->error = "Kickr Core did not answer.";
    trainer->connectionPublisher.send(TrainerConnection::disconnected);
    run(0.5);
    ASSERT_TRUE(shows("reportProblemButton"));
    EXPECT_EQ(main->text("connectionTitle"), QStringLiteral("Kickr Core did not answer."));

    const int before = FeedbackWindowRequest::shared().count();
    click("reportProblemButton");
    EXPECT_EQ(FeedbackWindowRequest::shared().count(), before + 1);
    ASSERT_NE(feedback, nullptr) << "the feedback window opens";
    main->settle();
    EXPECT_EQ(feedbackText("feedbackOrigin"), QStringLiteral("Trainer problem"));
    EXPECT_EQ(feedbackText("feedbackOriginDetail"), QStringLiteral("Kickr Core did not answer."));
    // The ride screen stays as it was behind the window.
    EXPECT_TRUE(shows("rideConnectionView"));
}

} // namespace
} // namespace tarvik::testing
