// The signed-out window's live course in the 3D world: the sign-in page of a rider who is not
// signed in, its backdrop drawn by the world scene with the riders the local backend reports, in
// a world child process, and the route line where no world can be made or its child fails.
// Virtual time; the render thread is ticked by the test, and what the child sends back is waited
// for by events, so nothing waits on a clock.

#include "ShellFixture.h"

#include "RideWorldScene.h"
#include "SignIn/DesktopLiveCourseLogic.h"
#include "VelmoraWorldView.h"
#include "WorldChildLink.h"

#include "localbackend/LocalBackend.h"
#include "localbackend/LocalWorldLive.h"
#include "ride/courses/RouteCatalog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

Q_IMPORT_QML_PLUGIN(Tarvik_WorldPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RideWorldPlugin)

namespace tarvik::testing {
namespace {

const char* courseID = "ostrel-crit-drovna";

int32_t anotherInterface() { return 4; }

class LiveCourseBackdrop : public ::testing::Test {
protected:
    // Declared first, so it goes last: the renderers the test's world views let go end here,
    // before the process tears down the driver their threads may still be using.
    struct JoinsRetired {
        ~JoinsRetired() { WorldRenderer::joinRetired(); }
    } joinsRetired;
    // The backdrop's services: virtual time, the local backend's feed, and the world scene the
    // program makes (course files loaded inline), with `settings` adjusted by the test.
    void open(RideWorldScene::Settings settings = RideWorldScene::liveCourseSettings())
    {
        settings.background = [](std::function<void()> job) { job(); };
        // A quarter of the window's width and height: the backdrop's coverage, riders and looks show as
        // well, and lavapipe draws the whole course from above in a fraction of the time.
        settings.maximumScale = 0.25;
        // The process's CPU time stands still, so the backdrop's core share never holds a frame.
        settings.renderer.cpuClock = [] { return 0.0; };
        shellApplication(); // before the backend's servers
        backend = std::make_unique<localbackend::LocalBackend>();
        backend->get<localbackend::LocalWorldLive>().place(courseID, 3);
        DesktopLiveCourseLogic::Services services;
        services.scheduler = accounts.scheduler.get();
        services.feed = DesktopLiveCourseLogic::Feed {backend->baseURL().toString().toStdString(), backend->caFile()};
        services.world = [this, settings](Scheduler& scheduler) -> std::shared_ptr<RideWorldDisplay> {
            auto made = std::make_shared<RideWorldScene>(scheduler, RideWorldScene::builtInCourseFolder(), settings);
            scene = made.get();
            return made;
        };
        DesktopLiveCourseLogic::setServices(std::move(services));
        main = std::make_unique<ShellWindow>(accounts.make({rider("ana")}));
        QQuickItem* backdrop = main->item("liveCourse");
        ASSERT_NE(backdrop, nullptr);
        logic = backdrop->findChild<DesktopLiveCourseLogic*>();
        ASSERT_NE(logic, nullptr);
        // The first answer names the backend's busiest course, which the backdrop switches to.
        waitFor([&] { return logic->riders().size() == 3; });
        ASSERT_EQ(logic->routeID().toStdString(), courseID);
        accounts.scheduler->advance(0); // the course's world files come in
        main->settle();
    }
    void TearDown() override
    {
        main.reset();
        DesktopLiveCourseLogic::setServices({});
        backend.reset();
    }
    // The feed answers over the network; virtual time runs only what is due.
    template<class Done>
    void waitFor(Done done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            accounts.scheduler->runDue();
        }
        main->settle();
    }
    VelmoraWorldView* worldView() const
    {
        return qobject_cast<VelmoraWorldView*>(main->item("signIn.liveCourse"));
    }
    // Ticks until `done` or until the view or its renderer goes, each tick followed by a wait for
    // what the child sends back (or a little while). A new tick goes only once the child has
    // answered the last: ticks sent while it builds a world would each draw a frame after `done`,
    // and a frame landing after the test took the stage changes what the rider sees. A test of a
    // child that ends or stops answering ticks on regardless (`whileAwaited`), as the renderer's
    // timer does.
    template<class Done>
    static void tickUntil(VelmoraWorldView* shown, Done done, bool whileAwaited = false)
    {
        QPointer<VelmoraWorldView> view(shown);
        QElapsedTimer guard;
        guard.start();
        while (view && view->renderer() && !done() && guard.elapsed() < 120000) {
            if (whileAwaited || !view->renderer()->probe().childTickAwaited)
                view->renderer()->stepNow();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
    }
    // Frames of the world's child, and what they set off on the main thread.
    std::shared_ptr<const QImage> draw(int frames)
    {
        std::shared_ptr<const QImage> frame;
        for (int i = 0; i < frames; ++i) {
            if (auto* w = worldView(); w && w->renderer()) {
                // A frame may finish in a later tick on a busy machine: the newest one counts. A
                // copy, so the test holds none of the renderer's three frame images: holding one
                // while the view holds the others left the renderer no image to publish into.
                const auto before = w->renderer()->newestFrame();
                tickUntil(w, [&] {
                    const auto f = w->renderer()->newestFrame();
                    return (f && f != before) || w->lastFailure();
                });
                if (auto f = worldView() == w && w->renderer() ? w->renderer()->newestFrame() : nullptr; f && f != before)
                    frame = std::make_shared<const QImage>(f->copy());
            }
            accounts.scheduler->advance(0.1);
            main->settle();
        }
        return frame;
    }
    // Ticks until the world has drawn its first frames.
    void untilReady(VelmoraWorldView& view)
    {
        tickUntil(&view, [&] { return view.isReady(); });
        ASSERT_TRUE(view.isReady());
        main->settle();
    }
    // Until a process has ended and been reaped.
    void untilGone(int pid)
    {
        QElapsedTimer guard;
        guard.start();
        while (WorldChildLink::alive(pid) && guard.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    // The backdrop's part of the window as the rider sees it.
    QImage stage() const
    {
        const QQuickItem* item = main->item("liveCourse");
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return main->window()->grabWindow().copy(area.toAlignedRect());
    }
    // Each move to another point: a move to where the pointer already is is no event.
    void moveMouse()
    {
        ++moves;
        QTest::mouseMove(main->window(), QPoint(40 + 10 * moves, 300));
        main->settle();
    }
    void grabBothLooks(const QString& name)
    {
        for (const char* look : {"light", "dark"}) {
            main->appearanceSettings().setChoice(QString::fromLatin1(look));
            main->settle();
            draw(2);
            main->saveImage(name + QLatin1Char('-') + QString::fromLatin1(look) + QStringLiteral(".png"));
        }
        main->appearanceSettings().setChoice(QStringLiteral("system"));
        main->settle();
    }

    std::unique_ptr<localbackend::LocalBackend> backend;
    TestAccounts accounts;
    std::unique_ptr<ShellWindow> main;
    DesktopLiveCourseLogic* logic = nullptr;
    RideWorldScene* scene = nullptr;
    int moves = 0;
};

TEST_F(LiveCourseBackdrop, TheSignInStageShowsTheCourseFromAboveWithItsLiveRiders)
{
    open();
    ASSERT_NE(main->visibleItem("signInStage"), nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->hasCourse()) << "the shipped world files are read";
    EXPECT_EQ(scene->shownCamera(), VelmoraWorldCamera::overview);
    EXPECT_EQ(main->text("liveCourseName"), QStringLiteral("Live on ") + QString::fromStdString(RouteCatalog::displayName(courseID)));
    EXPECT_NE(main->visibleItem("liveDot"), nullptr);
    EXPECT_EQ(main->visibleItem("liveCourseLine"), nullptr) << "the world draws the course";
    EXPECT_EQ(main->item("liveCourseLine"), nullptr) << "a hidden line keeps no picture of its own";

    VelmoraWorldView* view = worldView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->renderer(), nullptr);
    EXPECT_TRUE(view->dark());
    EXPECT_EQ(view->camera(), VelmoraWorldCamera::overview);
    // The first frame waits for the world's build, in a process of its own.
    untilReady(*view);
    EXPECT_GT(view->renderer()->probe().childProcess, 0) << "the world draws in its child";
    EXPECT_NE(WorldRenderer::deviceName().value_or("").find("llvmpipe"), std::string::npos) << "the child names its device";
    const auto frame = draw(6);
    EXPECT_FALSE(view->lastFailure()) << *view->lastFailure();
    EXPECT_TRUE(view->isReady());
    ASSERT_TRUE(frame);

    // The riders of the feed ride in the world, and no rider of the backdrop's own.
    const auto probe = view->renderer()->probe();
    ASSERT_EQ(probe.lastRemotes.size(), 3u);
    for (const auto& r : probe.lastRemotes)
        EXPECT_EQ(r.cadence_rpm, 0.f);

    // No sky: the world leaves parts of its picture clear for the stage's flare, and draws
    // the ground over the rest.
    int clear = 0, drawn = 0;
    for (int y = 0; y < frame->height(); y += 4)
        for (int x = 0; x < frame->width(); x += 4) {
            const int alpha = qAlpha(frame->pixel(x, y));
            clear += alpha == 0;
            drawn += alpha == 255;
        }
    EXPECT_GT(clear, 0);
    EXPECT_GT(drawn, 0);

    // Named riders: the child says where they are on its picture (the tags are drawn here).
    std::optional<size_t> seen;
    view->setOnRemoteRiderPositions([&](const std::vector<VelmoraWorldRiderScreenPosition>& p) { seen = p.size(); });
    view->setRemoteRiderNames({{probe.lastRemotes.front().id, "Ana"}});
    tickUntil(view, [&] { return seen.has_value(); });
    ASSERT_TRUE(seen);
    EXPECT_LE(*seen, 3u);
    view->setOnRemoteRiderPositions(nullptr);
    view->setRemoteRiderNames({});

    grabBothLooks(QStringLiteral("sign-in-live-course"));

    // An empty list for the course on show: the riders leave the world, the dot goes.
    backend->get<localbackend::LocalWorldLive>().place(courseID, 0);
    accounts.scheduler->advance(3);
    waitFor([&] { return logic->riders().empty(); });
    EXPECT_EQ(main->visibleItem("liveDot"), nullptr);
    draw(2);
    EXPECT_TRUE(view->renderer()->probe().lastRemotes.empty());
}

TEST_F(LiveCourseBackdrop, TheBackdropDrawsSlowlyAndStopsWhileCoveredHiddenOrStill)
{
    open();
    VelmoraWorldView* view = worldView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(draw(3));
    // A slow scene: never more than its few frames a second, within its share of one core.
    EXPECT_LE(view->framesPerSecond(), RideWorldScene::liveCourseFramesPerSecond);
    EXPECT_EQ(view->renderer()->probe().range.maximum, float(RideWorldScene::liveCourseFramesPerSecond));
    EXPECT_FALSE(view->isPaused());

    // The rider picker over the signed-out rider's page covers the backdrop.
    accounts.accounts->requestPicker();
    main->settle();
    EXPECT_TRUE(view->isCovered());
    EXPECT_TRUE(view->isPaused());
    EXPECT_TRUE(view->renderer()->probe().paused);
    accounts.accounts->dismissGate();
    main->settle();
    ASSERT_EQ(worldView(), view);
    EXPECT_FALSE(view->isCovered());
    EXPECT_FALSE(view->renderer()->probe().paused);

    // A hidden or minimised window.
    main->window()->hide();
    main->settle();
    EXPECT_TRUE(view->renderer()->probe().paused);
    main->window()->show();
    main->settle();
    EXPECT_FALSE(view->renderer()->probe().paused);
    main->window()->showMinimized();
    main->settle();
    EXPECT_TRUE(view->renderer()->probe().paused);
    main->window()->showNormal();
    main->settle();
    EXPECT_FALSE(view->renderer()->probe().paused);

    // Nobody rides and the camera holds still: the backdrop keeps its last frame.
    backend->get<localbackend::LocalWorldLive>().place(courseID, 0);
    accounts.scheduler->advance(3);
    waitFor([&] { return logic->riders().empty(); });
    accounts.scheduler->advance(RideWorldScene::settleSeconds);
    main->settle();
    EXPECT_TRUE(view->isHeld());
    EXPECT_TRUE(view->renderer()->probe().paused);
    // A rider comes back: it draws again.
    backend->get<localbackend::LocalWorldLive>().place(courseID, 2);
    accounts.scheduler->advance(3);
    waitFor([&] { return logic->riders().size() == 2; });
    EXPECT_FALSE(view->isHeld());
    EXPECT_FALSE(view->renderer()->probe().paused);
}

TEST_F(LiveCourseBackdrop, NobodyLookingTheWorldGoesAndItsLastFrameStaysUntilInputBringsANewOne)
{
    // Only the test's ticks draw, so the frame on screen is known.
    RideWorldScene::Settings settings = RideWorldScene::liveCourseSettings();
    settings.renderer.timer = false;
    open(settings);
    VelmoraWorldView* view = worldView();
    ASSERT_NE(view, nullptr);
    untilReady(*view);
    ASSERT_TRUE(draw(2));
    ASSERT_FALSE(scene->asleep());
    grabBothLooks(QStringLiteral("sign-in-live-course-awake"));
    const QImage awake = stage();

    // A rider reading the page: input before the sleep is due puts it off by a whole period.
    const double period = RideWorldScene::liveCourseSleepSeconds;
    accounts.scheduler->advance(period - 1);
    moveMouse();
    accounts.scheduler->advance(period - 1);
    main->settle();
    EXPECT_FALSE(view->isDormant());
    ASSERT_NE(view->renderer(), nullptr);

    // Nobody there: the world, its render thread, its child and its device are gone, its last
    // frame stays.
    const int child = view->renderer()->probe().childProcess;
    ASSERT_GT(child, 0);
    accounts.scheduler->advance(1);
    main->settle();
    untilGone(child);
    EXPECT_FALSE(WorldChildLink::alive(child)) << "at rest no child lives";
    EXPECT_TRUE(scene->asleep());
    EXPECT_TRUE(view->isDormant());
    EXPECT_EQ(view->renderer(), nullptr);
    EXPECT_TRUE(view->isPaused());
    EXPECT_TRUE(view->showsStillFrame());
    EXPECT_EQ(stage(), awake) << "the backdrop looks the same to the rider";
    grabBothLooks(QStringLiteral("sign-in-live-course-asleep"));
    // The feed goes on meanwhile: the pill still tells who rides there.
    backend->get<localbackend::LocalWorldLive>().place(courseID, 2);
    accounts.scheduler->advance(3);
    waitFor([&] { return logic->riders().size() == 2; });
    EXPECT_EQ(main->text("liveCourseName"), QStringLiteral("Live on ") + QString::fromStdString(RouteCatalog::displayName(courseID)));
    EXPECT_EQ(view->renderer(), nullptr);

    // The rider moves the mouse: a new world is made, and until it has drawn, the still frame shows.
    moveMouse();
    EXPECT_FALSE(scene->asleep());
    EXPECT_FALSE(view->isDormant());
    ASSERT_NE(view->renderer(), nullptr);
    EXPECT_EQ(stage(), awake) << "no gap while the new world builds";
    untilReady(*view);
    const auto frame = draw(2);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(view->showsStillFrame());
    EXPECT_FALSE(view->lastFailure());
    EXPECT_EQ(view->renderer()->probe().lastRemotes.size(), 2u) << "the new world has the riders of the last answer";

    // And it sleeps again a period after its own first frames.
    accounts.scheduler->advance(period);
    main->settle();
    EXPECT_TRUE(view->isDormant());
    EXPECT_EQ(view->renderer(), nullptr);
}

TEST_F(LiveCourseBackdrop, AChildThatDiesLeavesTheRouteLineAndTheWorldComesBackAfterAWait)
{
    open();
    int child = 0;
    // Each loss doubles the wait before the next world, from its first one.
    double wait = DesktopLiveCourseLogic::worldRetrySeconds;
    for (int loss = 0; loss < 2; ++loss, wait *= 2) {
        VelmoraWorldView* view = worldView();
        ASSERT_NE(view, nullptr) << "loss " << loss;
        untilReady(*view);
        const int drawing = view->renderer()->probe().childProcess;
        ASSERT_GT(drawing, 0);
        EXPECT_NE(drawing, child) << "a new child draws the world";
        child = drawing;
        EXPECT_EQ(main->visibleItem("liveCourseLine"), nullptr);
        ::kill(child, SIGKILL);
        // Ticks until the view has gone for the route line.
        tickUntil(
            view, [] { return false; }, true);
        main->settle();
        EXPECT_EQ(scene->failure(), "world child ended");
        EXPECT_FALSE(logic->showsWorld());
        EXPECT_EQ(worldView(), nullptr);
        ASSERT_NE(main->visibleItem("liveCourseLine"), nullptr);
        EXPECT_EQ(main->text("liveCourseName"),
                  QStringLiteral("Live on ") + QString::fromStdString(RouteCatalog::displayName(courseID)));
        untilGone(child);
        EXPECT_FALSE(WorldChildLink::alive(child));
        // The route line stands in for the whole wait, then the world is made anew.
        accounts.scheduler->advance(wait - 0.5);
        main->settle();
        EXPECT_EQ(worldView(), nullptr) << "loss " << loss << ": still waiting";
        accounts.scheduler->advance(0.5);
        main->settle();
        EXPECT_TRUE(logic->showsWorld()) << "loss " << loss;
    }
    VelmoraWorldView* view = worldView();
    ASSERT_NE(view, nullptr);
    untilReady(*view);
    ASSERT_TRUE(draw(2)) << "the world draws again";
    EXPECT_EQ(main->visibleItem("liveCourseLine"), nullptr);
    EXPECT_FALSE(view->lastFailure());
    grabBothLooks(QStringLiteral("sign-in-live-course-again"));
}

TEST_F(LiveCourseBackdrop, AChildThatStopsAnsweringIsTakenForDeadAndReplaced)
{
    // The render thread's clock is the test's: the silence is virtual time.
    std::atomic<double> clock {1000};
    RideWorldScene::Settings settings = RideWorldScene::liveCourseSettings();
    settings.renderer.clock = [&clock] { return clock.load(); };
    open(settings);
    VelmoraWorldView* view = worldView();
    ASSERT_NE(view, nullptr);
    untilReady(*view);
    ASSERT_TRUE(draw(2));
    const int child = view->renderer()->probe().childProcess;
    ASSERT_GT(child, 0);
    ::kill(child, SIGSTOP);
    view->renderer()->stepNow(); // a tick it will not answer
    clock = clock + WorldRenderer::childStallSeconds - 1;
    view->renderer()->stepNow();
    main->settle();
    EXPECT_EQ(worldView(), view) << "a drawing child has a few seconds for a tick";
    EXPECT_FALSE(view->lastFailure());
    clock = clock + 2;
    tickUntil(
        view, [] { return false; }, true);
    main->settle();
    EXPECT_EQ(scene->failure(), "world child does not answer");
    EXPECT_EQ(worldView(), nullptr);
    ASSERT_NE(main->visibleItem("liveCourseLine"), nullptr);
    // Stopped, it would never end by itself: it is killed and reaped.
    untilGone(child);
    EXPECT_FALSE(WorldChildLink::alive(child));

    accounts.scheduler->advance(DesktopLiveCourseLogic::worldRetrySeconds);
    main->settle();
    VelmoraWorldView* again = worldView();
    ASSERT_NE(again, nullptr);
    untilReady(*again);
    EXPECT_NE(again->renderer()->probe().childProcess, child);
    ASSERT_TRUE(draw(2));
    EXPECT_EQ(main->visibleItem("liveCourseLine"), nullptr);
}

TEST_F(LiveCourseBackdrop, AChildThatCannotStartLeavesTheRouteLine)
{
    RideWorldScene::Settings missing = RideWorldScene::liveCourseSettings();
    missing.renderer.childProgram = "/nonexistent/tarvik-world-child";
    open(missing);
    draw(3);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->failure().find("world child not started"), std::string::npos) << scene->failure();
    EXPECT_FALSE(logic->showsWorld());
    ASSERT_NE(main->visibleItem("liveCourseLine"), nullptr);
}

TEST_F(LiveCourseBackdrop, WhereNoWorldCanBeMadeTheRouteLineStandsIn)
{
    // A world library of another interface cannot draw here, as without a graphics device.
    RideWorldScene::Settings settings = RideWorldScene::liveCourseSettings();
    settings.renderer.abiVersion = anotherInterface;
    open(settings);
    draw(3);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->failure().empty());
    EXPECT_FALSE(logic->showsWorld());
    EXPECT_EQ(worldView(), nullptr);
    ASSERT_NE(main->visibleItem("liveCourseLine"), nullptr);
    EXPECT_EQ(main->items("liveRider").size(), 3);
    EXPECT_EQ(main->text("liveCourseName"), QStringLiteral("Live on ") + QString::fromStdString(RouteCatalog::displayName(courseID)));
    grabBothLooks(QStringLiteral("sign-in-live-course-line"));
}

} // namespace
} // namespace tarvik::testing
