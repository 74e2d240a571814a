// A problem found while the rider's space opened, told over the home: Ana's app stopped mid-ride
// and the ride's record no longer reads, so the launch keeps the ride's data and says so above the
// top bar, through the real main window over the real rider accounts and models, on virtual time,
// until she dismisses it.

#include "JourneyFixture.h"

#include "ride/controller/ActiveRideSession.h"
#include "ride/controller/RideSessionStore.h"
#include "ride/engine/RideRecord.h"
#include "ride/recording/RideRecorder.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// An earlier run that stopped six seconds into a ride: the ride's file and its row still
// recording, and the record of the running ride naming a workout that no longer reads.
void leaveARideThatCannotResume(SignedInRiderApp& app, const std::string& id)
{
    const Date start(800000000);
    RecordingRide row;
    row.id = id;
    row.name = "Ride";
    row.startMilliseconds = static_cast<std::int64_t>(start.unixSeconds()) * 1000;
    row.ftp = 230;
    {
        RideRecorder writer(app.rides);
        row.dataPath = writer.begin(id, row.startMilliseconds).string();
        for (int i = 0; i < 6; ++i) {
            RideRecord record;
            record.timestamp = start.addingSeconds(i + 1);
            record.elapsed = i + 1;
            record.sample.powerWatts = 200;
            writer.append(record);
        }
        writer.flush();
    }
    app.history->startRecording(row);
    ActiveRideSession session;
    session.rideID = id;
    session.workoutXML = "not a workout";
    session.ftp = 230;
    session.startMilliseconds = row.startMilliseconds;
    session.dataPath = row.dataPath;
    RideSessionStore(app.store).save(session);
}

void grabBoth(ShellWindow& main, const QString& name)
{
    for (const char* look : {"light", "dark"}) {
        main.appearanceSettings().setChoice(QString::fromLatin1(look));
        main.settle();
        main.saveImage(name + QLatin1Char('-') + QString::fromLatin1(look) + QStringLiteral(".png"));
    }
    main.appearanceSettings().setChoice(QStringLiteral("system"));
    main.settle();
}

TEST(HomeStartupBanner, ARideThatCouldNotBeResumedIsToldAboveTheHomeUntilDismissed)
{
    SignedInRiderApp app({.folder = "home-startup-banner-"});
    leaveARideThatCannotResume(app, "unfinished-1");
    app.open();
    ASSERT_NE(app.main, nullptr);
    app.run(6);
    ShellWindow& main = *app.main;
    ASSERT_TRUE(app.shows("homeView"));
    ASSERT_EQ(app.model->startupMessage(),
              std::optional<std::string>("Your previous ride could not be resumed. Its saved data has been kept."));

    QQuickItem* banner = main.visibleItem("startupBanner");
    ASSERT_NE(banner, nullptr) << "the home shows the start-up message";
    EXPECT_EQ(main.text("startupMessageText"),
              QStringLiteral("Your previous ride could not be resumed. Its saved data has been kept."));
    ASSERT_NE(main.visibleItem("startupMessageIcon"), nullptr);
    EXPECT_TRUE(main.visibleItem("startupMessageIcon")->property("known").toBool()) << "the filled warning triangle";
    QQuickItem* dismiss = main.visibleItem("startupMessageDismiss");
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(dismiss->width(), 44);
    EXPECT_EQ(dismiss->height(), 44);
    // Above the top bar, which moves down under it.
    QQuickItem* bar = main.visibleItem("desktopTopBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->mapToScene({0, 0}).y(), banner->mapToScene({0, banner->height()}).y() - 0.5);
    EXPECT_GT(banner->height(), 44);
    // The ride's data was kept: it waits in the history.
    EXPECT_TRUE(app.model->activeRide().pendingReviewIDs().contains("unfinished-1"));
    grabBoth(main, QStringLiteral("home-startup-banner"));

    main.click(dismiss);
    main.settle();
    EXPECT_EQ(app.model->startupMessage(), std::nullopt);
    EXPECT_EQ(main.visibleItem("startupBanner"), nullptr);
    QQuickItem* home = main.visibleItem("homeView");
    ASSERT_NE(home, nullptr);
    EXPECT_NEAR(bar->mapToScene({0, 0}).y(), home->mapToScene({0, 0}).y(), 0.5) << "the top bar back at the top";
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

// The record of the running ride is no JSON at all: it is set aside, the ride waits in the
// history for review, and the window tells it as any ride that could not be resumed, in the same
// banner, which stays until the rider dismisses it.
TEST(HomeStartupBanner, ARideRecordThatIsNoJSONIsToldInTheSameBannerUntilDismissed)
{
    SignedInRiderApp app({.folder = "home-startup-damaged-"});
    leaveARideThatCannotResume(app, "unfinished-2");
    app.store->write(RideSessionStore::key, "{\"rideID\": \"unfinished-2\", \"work");
    app.open();
    ASSERT_NE(app.main, nullptr);
    app.run(1);
    ShellWindow& main = *app.main;
    ASSERT_TRUE(app.shows("homeView"));
    EXPECT_TRUE(app.model->activeRide().pendingReviewIDs().contains("unfinished-2"));
    EXPECT_EQ(main.visibleItem("accountsError"), nullptr) << "no second notice of its own";
    ASSERT_NE(main.visibleItem("startupBanner"), nullptr);
    EXPECT_EQ(main.text("startupMessageText"),
              QStringLiteral("Your previous ride could not be resumed. Its saved data has been kept."));
    grabBoth(main, QStringLiteral("home-startup-damaged-record"));
    app.run(20);
    ASSERT_NE(main.visibleItem("startupBanner"), nullptr) << "still there after 20 s";
    QQuickItem* dismiss = main.visibleItem("startupMessageDismiss");
    ASSERT_NE(dismiss, nullptr);
    main.click(dismiss);
    main.settle();
    EXPECT_EQ(main.visibleItem("startupBanner"), nullptr);
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
