// A workout file opened with tarvik, through the real rider accounts, link router, single-instance
// channel and main window over the local backend, on virtual time: opened at launch, forwarded
// by a later launch to the running app, opened twice before the rider's library took it, and a
// file that does not read. Each ends in the rider's library exactly as often as it was taken,
// with its preview or its error, and the window keeps its size and state.

#include "Home/DesktopHomeLogic.h"
#include "JourneyFixture.h"
#include "OpenedLinkDelivery.h"

#include "app/OpenedLinkRouter.h"
#include "app/SingleInstanceChannel.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "testing/TestPaths.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

namespace tarvik::testing {
namespace {

class OpenedWorkoutFileJourney : public ::testing::Test, protected SignedInRiderApp {
protected:
    OpenedWorkoutFileJourney() : SignedInRiderApp({.folder = "opened-workout-file-", .demoTrainer = false}) {}
    void SetUp() override
    {
        std::filesystem::copy_file(testDataDir() + "/workouts/Sweet spot.erg", folder.path / "Sweet spot.erg");
        std::ofstream(folder.path / "Broken.erg", std::ios::binary) << "[COURSE DATA]\nnot numbers\n";
    }
    void TearDown() override { delivery.reset(); }

    // The app starts: the registry waits for the keychain until `launch` finishes.
    void start()
    {
        riders = &makeAccounts(warmUp.get_future().share());
        router.emplace(*riders, [this](const std::string& line) { lines.push_back(line); });
        delivery = std::make_unique<OpenedLinkDelivery>(running, *router);
        ASSERT_TRUE(running.listen());
    }
    // The registry is read, Ana's model opens and her home comes on screen in the main window.
    void launch()
    {
        warmUp.set_value();
        accounts.waitForRegistry();
        ASSERT_NO_FATAL_FAILURE(signIn());
        delivery->setWindow(main->window());
        settle();
        ASSERT_NE(main->visibleItem("homeView"), nullptr);
        logic = home();
        ASSERT_NE(logic, nullptr);
    }
    // Lets the views, the deferred calls and the library's reloads run, on virtual time.
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            accounts.advance(0.05);
            if (main)
                main->settle();
        }
    }
    // A later launch with `file` hands it to the running app and ends.
    void forward(const char* file)
    {
        QSignalSpy opened(&running, &SingleInstanceChannel::opened);
        SingleInstanceChannel later(runtime.path());
        // The launch waits for the running app's answer, so it runs as a process of its own would.
        auto handing = std::async(std::launch::async, [&later, link = url(file)] { return later.forward({link}); });
        while (handing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        ASSERT_EQ(handing.get(), SingleInstanceChannel::Handover::delivered);
        ASSERT_EQ(opened.count(), 1);
        settle();
    }
    QUrl url(const char* file) const { return QUrl::fromLocalFile(QString::fromStdString((folder.path / file).string())); }
    std::vector<CatalogWorkout> library() const { return accounts.model()->environment().importedWorkouts->load(); }
    QString sheetTitle() const
    {
        QQuickItem* title = main->visibleItem("sheetTitle");
        return title ? title->property("text").toString() : QString();
    }
    QStringList notices() const
    {
        QStringList texts;
        for (QQuickItem* notice : main->items("libraryNotice")) {
            if (notice->isVisible())
                texts << notice->property("message").toString();
        }
        return texts;
    }

    std::promise<void> warmUp;
    RiderAccounts* riders = nullptr;
    std::vector<std::string> lines;
    std::optional<OpenedLinkRouter> router;
    QTemporaryDir runtime;
    SingleInstanceChannel running {runtime.path()};
    std::unique_ptr<OpenedLinkDelivery> delivery;
};

TEST_F(OpenedWorkoutFileJourney, AFileOpenedAtLaunchIsImportedOnceAndPreviewed)
{
    start();
    // `tarvik "Sweet spot.erg"`: named on the command line while the riders still load.
    router->open(url("Sweet spot.erg"));
    launch();
    const auto imported = library();
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_TRUE(imported.front().id.ends_with(":Sweet spot.zwo")) << imported.front().id;
    EXPECT_EQ(logic->shell()->section(), DesktopSection::library);
    ASSERT_NE(main->visibleItem("workoutSheet"), nullptr) << "the imported workout opens in its preview";
    EXPECT_EQ(sheetTitle(), QString::fromStdString(imported.front().workout.name));
    EXPECT_FALSE(riders->hasOpenedWorkoutFile());
    main->saveImage(QStringLiteral("opened-file-at-launch.png"));

    // Leaving the library and coming back takes nothing again.
    logic->shell()->select(DesktopSection::history);
    settle();
    logic->shell()->select(DesktopSection::library);
    settle();
    EXPECT_EQ(library().size(), 1u);
    EXPECT_TRUE(main->warnings.isEmpty()) << main->warnings.join('\n').toStdString();
}

TEST_F(OpenedWorkoutFileJourney, AFileOpenedTwiceBeforeTheLibraryTookItIsImportedOnce)
{
    start();
    router->open(url("Sweet spot.erg"));
    // A double-click on the same file while the first launch still reads the riders.
    forward("Sweet spot.erg");
    launch();
    EXPECT_EQ(library().size(), 1u);
    ASSERT_NE(main->visibleItem("workoutSheet"), nullptr);
}

TEST_F(OpenedWorkoutFileJourney, AFileForwardedToTheRunningAppIsImportedOnceAndTheWindowStaysAsItWas)
{
    start();
    launch();
    EXPECT_TRUE(library().empty());
    logic->shell()->select(DesktopSection::history);
    main->window()->showFullScreen();
    settle();
    ASSERT_EQ(main->window()->visibility(), QWindow::FullScreen);
    const QSize fullSize = main->window()->size();

    forward("Sweet spot.erg");
    EXPECT_EQ(library().size(), 1u);
    EXPECT_EQ(logic->shell()->section(), DesktopSection::library);
    ASSERT_NE(main->visibleItem("workoutSheet"), nullptr);
    EXPECT_EQ(main->window()->visibility(), QWindow::FullScreen) << "the window came forward as it was";
    EXPECT_EQ(main->window()->size(), fullSize);
    main->saveImage(QStringLiteral("opened-file-forwarded.png"));
    EXPECT_EQ(lines.back(), "Opened workout file Sweet spot.erg kept for the rider's library to import");
}

TEST_F(OpenedWorkoutFileJourney, AFileThatDoesNotReadShowsItsErrorInTheLibrary)
{
    start();
    launch();
    forward("Broken.erg");
    EXPECT_TRUE(library().empty());
    EXPECT_EQ(logic->shell()->section(), DesktopSection::library);
    EXPECT_EQ(main->visibleItem("workoutSheet"), nullptr);
    const QStringList shown = notices();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Import failed: "))) << shown.front().toStdString();
    main->saveImage(QStringLiteral("opened-file-broken.png"));
}

// The rider looks at the preview of the file opened before: the next file's error shows where
// the rider looks, with the preview closed and the notice on screen, not behind the dimmed sheet.
TEST_F(OpenedWorkoutFileJourney, AFileThatDoesNotReadAfterAnotherShowsItsErrorWhereTheRiderLooks)
{
    start();
    launch();
    forward("Sweet spot.erg");
    ASSERT_NE(main->visibleItem("workoutSheet"), nullptr);
    forward("Broken.erg");
    EXPECT_EQ(library().size(), 1u);
    EXPECT_EQ(main->visibleItem("workoutSheet"), nullptr) << "the error waits behind the earlier file's preview";
    const QStringList shown = notices();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Import failed: "))) << shown.front().toStdString();
    QQuickItem* notice = main->visibleItem("libraryNotice");
    ASSERT_NE(notice, nullptr);
    const QPointF top = notice->mapToScene(QPointF(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + notice->height(), main->window()->height());
    main->saveImage(QStringLiteral("opened-file-broken-after-another.png"));
}

} // namespace
} // namespace tarvik::testing
