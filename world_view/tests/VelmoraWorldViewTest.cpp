// The host item offscreen: it starts its renderer when it enters a window, sizes the world from its
// own size and the pixel ratio, pauses while the window is hidden, and shows the newest frame.
#include "VelmoraWorldView.h"
#include "WorldTestRoute.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tarvik {
namespace {

QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "world";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return *a;
}

void keep(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A frame as the scene graph's own smooth stretch lays it over `size`.
QImage paintedOver(const QImage& frame, QSize size)
{
    QImage into(size, QImage::Format_ARGB32_Premultiplied);
    into.fill(Qt::transparent);
    QPainter painter(&into);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), frame);
    return into;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

class VelmoraWorldViewTest : public ::testing::Test {
protected:
    // Declared first, so it goes last: the renderers the test's world views let go end here,
    // before the process tears down the driver their threads may still be using.
    struct JoinsRetired {
        ~JoinsRetired() { WorldRenderer::joinRetired(); }
    } joinsRetired;
    void SetUp() override
    {
        app();
        window = std::make_unique<QQuickWindow>();
        window->resize(320, 180);
        view = new VelmoraWorldView(window->contentItem());
        view->setSize(QSizeF(320, 180));
        WorldRenderer::Options options;
        options.timer = false;
        view->setRendererOptions(options);
        view->setStateProvider([] {
            VelmoraWorldRideState s;
            s.distanceMeters = 120;
            s.paused = false;
            return s;
        });
    }
    void TearDown() override
    {
        delete view;
        window.reset();
    }
    // Ticks until a new frame is in (or n ticks when the world cannot show any).
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            view->renderer()->stepNow();
        if (view->renderer()->probe().hasWorld)
            testing::tickUntilFrame(*view->renderer(), view->renderer()->newestFrame());
        for (int i = 0; i < 400 && view->renderer()->probe().hasWorld && view->renderer()->probe().presentedFrames < 2; ++i)
            view->renderer()->stepNow();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QQuickWindow> window;
    VelmoraWorldView* view = nullptr;
};

TEST_F(VelmoraWorldViewTest, ShowsTheWorldOnceInAShownWindow)
{
    int readies = 0;
    view->onReady = [&] { ++readies; };
    view->setWorld(testing::smallLoop(), nullptr, VelmoraWorldStyle {});
    ASSERT_TRUE(view->renderer());
    window->show();
    QCoreApplication::processEvents();
    const double dpr = window->effectiveDevicePixelRatio();
    EXPECT_EQ(view->drawableSize(), std::make_pair(uint32_t(std::lround(320 * std::min(2.0, dpr))),
                                                   uint32_t(std::lround(180 * std::min(2.0, dpr)))));
    EXPECT_FALSE(view->isPaused());
    EXPECT_TRUE(view->renderer()->probe().linked);
    frames(4);
    EXPECT_TRUE(view->isReady());
    EXPECT_EQ(readies, 1);
    EXPECT_FALSE(view->lastFailure()) << *view->lastFailure();
    const QImage shot = window->grabWindow();
    keep(shot, "world-view-light");
    // The sky fills the top of the picture: not the window's empty background.
    const QColor sky = shot.pixelColor(shot.width() / 2, 4);
    EXPECT_NE(sky, QColor(Qt::white));
    EXPECT_NE(sky, QColor(Qt::black));
    // Mouse presses go to what is behind.
    EXPECT_EQ(view->acceptedMouseButtons(), Qt::NoButton);
}

TEST_F(VelmoraWorldViewTest, AReducedSceneFillsTheViewAsTheSceneGraphsOwnStretchWould)
{
    // Held at half scale, the world hands over a scene of half the view's size. Stretched by the
    // view before the software scene graph gets it, or by the scene graph as it draws, the same
    // picture covers the whole view.
    qputenv("TARVIK_WORLD_RENDER_SCALE", "0.5");
    view->setWorld(testing::smallLoop(), nullptr, VelmoraWorldStyle {});
    window->show();
    QCoreApplication::processEvents();
    for (const char* stretch : {"on", "off"}) {
        qputenv("TARVIK_WORLD_STRETCH", stretch);
        // A new renderer reads the switch.
        view->setDormant(true);
        view->setDormant(false);
        frames(4);
        const auto frame = view->renderer()->newestFrame();
        ASSERT_TRUE(frame) << stretch;
        EXPECT_EQ(frame->size(), testing::sceneSize(QSize(320, 180), 0.5)) << stretch;
        const QImage shot = window->grabWindow();
        keep(shot, QStringLiteral("world-view-stretch-") + QLatin1String(stretch));
        ASSERT_EQ(shot.size(), QSize(320, 180) * window->effectiveDevicePixelRatio()) << stretch;
        EXPECT_LE(largestDifference(shot, paintedOver(*frame, shot.size())), 4) << stretch;
    }
    qunsetenv("TARVIK_WORLD_STRETCH");
    qunsetenv("TARVIK_WORLD_RENDER_SCALE");
}

TEST_F(VelmoraWorldViewTest, ResizeHideAndScale)
{
    view->setWorld(testing::smallLoop(), nullptr, VelmoraWorldStyle {});
    window->show();
    QCoreApplication::processEvents();
    frames(2);
    view->setMaximumScale(0.5);
    EXPECT_EQ(view->drawableSize(), std::make_pair(160u, 90u));
    view->setSize(QSizeF(200, 100));
    EXPECT_EQ(view->drawableSize(), std::make_pair(100u, 50u));
    frames(3);
    // The frame in hand may still be one begun before the resize, or drawn at a scale the
    // governor has left since (a loaded machine moves it): the next frames are at the new size.
    const auto expected = [&] { return testing::sceneSize(QSize(100, 50), view->renderer()->probe().renderScale); };
    for (int i = 0; i < 400 && view->renderer()->newestFrame() && view->renderer()->newestFrame()->size() != expected(); ++i)
        view->renderer()->stepNow();
    ASSERT_TRUE(view->renderer()->newestFrame());
    EXPECT_EQ(view->renderer()->newestFrame()->size(), expected());
    // A view that shrinks to nothing keeps its last size; a tiny one gets one pixel.
    view->setSize(QSizeF(0, 0));
    EXPECT_EQ(view->drawableSize(), std::make_pair(100u, 50u));
    view->setMaximumScale(2);
    view->setSize(QSizeF(0.2, 0.2));
    EXPECT_EQ(view->drawableSize(), std::make_pair(1u, 1u));
    // Hidden windows and hidden items pause; showing again resumes with a step of 0.
    window->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->isPaused());
    EXPECT_TRUE(view->renderer()->probe().paused);
    window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isPaused());
    view->setVisible(false);
    EXPECT_TRUE(view->isPaused());
    view->setVisible(true);
    EXPECT_FALSE(view->isPaused());
    view->renderer()->stepNow();
    EXPECT_EQ(view->renderer()->probe().lastTimeStep, 0);
    // Out of its window: stopped, the world kept.
    view->setParentItem(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->renderer()->probe().linked);
    EXPECT_TRUE(view->renderer()->probe().hasWorld);
}

TEST_F(VelmoraWorldViewTest, ACoveredOrHeldViewKeepsItsLastFrameAndTheWorldItsBudget)
{
    view->setWorld(testing::smallLoop(), nullptr, VelmoraWorldStyle {});
    window->show();
    QCoreApplication::processEvents();
    frames(2);
    WorldRenderer* renderer = view->renderer();
    ASSERT_FALSE(view->isPaused());
    // The world's budget is one frame of the slower of the asked rate and the screen's.
    const int screenRate = int(std::lround(window->screen()->refreshRate()));
    const auto budget = renderer->probe().frameBudget;
    ASSERT_TRUE(budget);
    EXPECT_FLOAT_EQ(*budget, *WorldRenderer::frameBudget(60, screenRate));
    view->setFramesPerSecond(10);
    renderer->stepNow();
    EXPECT_FLOAT_EQ(*renderer->probe().frameBudget, 100.f);

    const auto shown = renderer->newestFrame();
    ASSERT_TRUE(shown);
    QSignalSpy coveredChanges(view, &VelmoraWorldView::coveredChanged);
    view->setCovered(true);
    EXPECT_EQ(coveredChanges.count(), 1);
    EXPECT_TRUE(view->isPaused());
    EXPECT_TRUE(renderer->probe().paused);
    EXPECT_EQ(renderer->newestFrame(), shown) << "the last frame stays on show";
    // Showing the window again does not uncover the view.
    window->hide();
    QCoreApplication::processEvents();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->isPaused());
    view->setCovered(false);
    EXPECT_FALSE(view->isPaused());
    EXPECT_FALSE(renderer->probe().paused);
    // A still scene holds its frame the same way.
    view->setHeld(true);
    EXPECT_TRUE(renderer->probe().paused);
    view->setHeld(false);
    EXPECT_FALSE(renderer->probe().paused);
    renderer->stepNow();
    EXPECT_EQ(renderer->probe().lastTimeStep, 0);
}

TEST_F(VelmoraWorldViewTest, ANewStyleReplacesTheRendererAndAFailureStillReleasesTheCover)
{
    view->setWorld(testing::smallLoop(), nullptr, VelmoraWorldStyle {});
    WorldRenderer* first = view->renderer();
    view->setWorld(testing::smallLoop(), nullptr, VelmoraWorldStyle {});
    EXPECT_EQ(view->renderer(), first);
    VelmoraWorldStyle seeded;
    seeded.seed = 3;
    view->setWorld(testing::smallLoop(), nullptr, seeded);
    EXPECT_NE(view->renderer(), nullptr);

    int readies = 0;
    view->onReady = [&] { ++readies; };
    VelmoraWorldRoute tooShort;
    tooShort.points = {{46, 14, 0}};
    view->setWorld(tooShort, nullptr, VelmoraWorldStyle {});
    window->show();
    QCoreApplication::processEvents();
    frames(2);
    EXPECT_EQ(readies, 1);
    ASSERT_TRUE(view->lastFailure());
    EXPECT_EQ(*view->lastFailure(), "route needs at least two points");
}

} // namespace
} // namespace tarvik
