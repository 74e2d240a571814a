// The host item offscreen: it starts its renderer when it enters a window, sizes the world from its
// own size and the pixel ratio, pauses while the window is hidden, and shows the newest frame.
#include "VelmoraWorldView.h"
#include "WorldTestRoute.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRectangleNode>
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
        for (int i = 0; i < 400 && view->renderer()->probe().hasWorld && !view->renderer()->probe().ready; ++i)
            view->renderer()->stepNow();
        QCoreApplication::processEvents();
    }
    // The small loop's world shown in the window, its first frames in.
    void showWorld()
    {
        view->setWorld(testing::smallLoop(), nullptr, VelmoraWorldStyle {});
        window->show();
        QCoreApplication::processEvents();
        frames(4);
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
    // Held at half scale, the world hands over a scene of half the view's size. Stretched straight
    // into the window as it repaints, stretched by the view into a picture the software scene
    // graph copies, or stretched by the scene graph as it draws, the same picture covers the
    // whole view; only the second keeps a picture of the window's size.
    qputenv("TARVIK_WORLD_RENDER_SCALE", "0.5");
    view->setWorld(testing::smallLoop(), nullptr, VelmoraWorldStyle {});
    window->show();
    QCoreApplication::processEvents();
    struct Case {
        const char* stretch;
        const char* straight;
    };
    for (const Case& c : {Case {"on", "on"}, Case {"on", "off"}, Case {"off", "on"}}) {
        const std::string what = std::string("stretch ") + c.stretch + ", straight " + c.straight;
        qputenv("TARVIK_WORLD_STRETCH", c.stretch);
        qputenv("TARVIK_WORLD_STRAIGHT", c.straight);
        // A new renderer reads the switches.
        view->setDormant(true);
        view->setDormant(false);
        frames(4);
        const auto frame = view->renderer()->newestFrame();
        ASSERT_TRUE(frame) << what;
        EXPECT_EQ(frame->size(), testing::sceneSize(QSize(320, 180), 0.5)) << what;
        const QImage shot = window->grabWindow();
        keep(shot, QStringLiteral("world-view-stretch-%1-straight-%2").arg(QLatin1String(c.stretch), QLatin1String(c.straight)));
        ASSERT_EQ(shot.size(), QSize(320, 180) * window->effectiveDevicePixelRatio()) << what;
        EXPECT_LE(largestDifference(shot, paintedOver(*frame, shot.size())), 4) << what;
    }
    qunsetenv("TARVIK_WORLD_STRAIGHT");
    qunsetenv("TARVIK_WORLD_STRETCH");
    qunsetenv("TARVIK_WORLD_RENDER_SCALE");
}

TEST_F(VelmoraWorldViewTest, AFrameOfTheShapeBeforeANarrowingShowsAsItDidCutToTheViewUntilTheNextFrame)
{
    // A view narrowed about its centre (the ride's world once it has slid back from a warm-up)
    // still holds frames of its wider shape until the world draws at the new size: drawn straight
    // into the window, they show as they did, cut to the view, rather than squeezed into it.
    qputenv("TARVIK_WORLD_RENDER_SCALE", "0.5");
    qputenv("TARVIK_WORLD_STRETCH", "on");
    qputenv("TARVIK_WORLD_STRAIGHT", "on");
    view->setDormant(true);
    view->setDormant(false);
    showWorld();
    const auto frame = view->renderer()->newestFrame();
    ASSERT_TRUE(frame);
    const QImage wide = paintedOver(*frame, QSize(320, 180) * window->effectiveDevicePixelRatio());
    view->setX(60);
    view->setSize(QSizeF(200, 180));
    QCoreApplication::processEvents();
    ASSERT_EQ(view->renderer()->newestFrame(), frame) << "no frame of the new shape yet";
    const QImage shot = window->grabWindow();
    keep(shot, QStringLiteral("world-view-narrowed-before-its-frame"));
    const qreal ratio = window->effectiveDevicePixelRatio();
    const QRect inside(QPoint(int(60 * ratio), 0), QSize(int(200 * ratio), int(180 * ratio)));
    EXPECT_LE(largestDifference(shot.copy(inside), wide.copy(inside)), 4);
    qunsetenv("TARVIK_WORLD_STRAIGHT");
    qunsetenv("TARVIK_WORLD_STRETCH");
    qunsetenv("TARVIK_WORLD_RENDER_SCALE");
}

// A plain opaque card over the world, as the ride's HUD cards are.
class Card : public QQuickItem {
public:
    Card(QQuickItem* parent, QColor colour) : QQuickItem(parent), colour(colour) { setFlag(ItemHasContents, true); }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<QSGRectangleNode*>(old);
        if (!node)
            node = window()->createRectangleNode();
        node->setRect(boundingRect());
        node->setColor(colour);
        return node;
    }

private:
    QColor colour;
};

// What the window shows now, as its last repaints left it (not a repaint of its own).
QImage onScreen(QQuickWindow& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The window repaints now what changed since it last did, as it does on its next frame.
void repaint(QQuickWindow& window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

int largestDifferenceOutside(const QImage& a, const QImage& b, const QRegion& skipped)
{
    int worst = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (skipped.contains(QPoint(x, y)))
                continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

TEST_F(VelmoraWorldViewTest, AReducedSceneRepaintedUnderAMovedCardShowsTheWorldThereAndLeavesTheRestAlone)
{
    // The window repaints only what a card moving over the world uncovers: the world is drawn
    // there as in a full repaint, while a card that stayed put keeps its colour.
    qputenv("TARVIK_WORLD_RENDER_SCALE", "0.5");
    auto* still = new Card(window->contentItem(), QColor(200, 30, 160));
    still->setPosition({20, 120});
    still->setSize({60, 40});
    auto* moved = new Card(window->contentItem(), QColor(30, 200, 90));
    moved->setPosition({150, 30});
    moved->setSize({50, 30});
    // The view sits inside the window, not at its corner.
    view->setPosition({12, 10});
    view->setSize({296, 160});
    view->setWorld(testing::smallLoop(), nullptr, VelmoraWorldStyle {});
    window->show();
    QCoreApplication::processEvents();
    frames(4);
    repaint(*window);
    const auto frame = view->renderer()->newestFrame();
    ASSERT_TRUE(frame);
    const double dpr = window->effectiveDevicePixelRatio();
    const auto pixels = [dpr](QQuickItem* item) {
        return QRectF(item->position() * dpr, item->size() * dpr).toAlignedRect();
    };
    const QImage before = onScreen(*window);
    ASSERT_EQ(before.size(), QSize(320, 180) * dpr);
    // The world as the scene graph's own stretch lays it over the view, the window's colour around.
    const QRect viewAt = pixels(view);
    QImage world = onScreen(*window);
    {
        QPainter painter(&world);
        painter.drawImage(viewAt.topLeft(), paintedOver(*frame, viewAt.size()));
    }
    const QRect stillAt = pixels(still), firstAt = pixels(moved);
    EXPECT_EQ(before.pixelColor(stillAt.center()), QColor(200, 30, 160));
    EXPECT_EQ(before.pixelColor(firstAt.center()), QColor(30, 200, 90));

    moved->setPosition({230, 100});
    repaint(*window);
    ASSERT_EQ(view->renderer()->newestFrame(), frame) << "no new world frame came in between";
    const QImage after = onScreen(*window);
    keep(after, "world-view-partial-repaint");
    const QRect nowAt = pixels(moved);
    // Where the card was, the world, as a full repaint draws it.
    EXPECT_LE(largestDifference(after.copy(firstAt), world.copy(firstAt)), 4);
    EXPECT_EQ(after.pixelColor(nowAt.center()), QColor(30, 200, 90));
    EXPECT_EQ(after.pixelColor(stillAt.center()), QColor(200, 30, 160));
    EXPECT_EQ(after.pixelColor(stillAt.topLeft()), QColor(200, 30, 160));
    // Everywhere but under the cards, the world.
    EXPECT_LE(largestDifferenceOutside(after, world, QRegion(stillAt) + nowAt), 4);
    // Around the view, the window's own background.
    EXPECT_EQ(after.pixelColor(viewAt.left() - 2, viewAt.center().y()), before.pixelColor(2, 2));
    EXPECT_EQ(after.pixelColor(viewAt.right() + 3, viewAt.bottom() + 3), before.pixelColor(2, 2));
    qunsetenv("TARVIK_WORLD_RENDER_SCALE");
}

TEST_F(VelmoraWorldViewTest, AFadedReducedSceneShowsTheWorldThroughTheWindowsBackground)
{
    // Half faded, the stretched world is blended over what lies under it rather than written
    // over it.
    qputenv("TARVIK_WORLD_RENDER_SCALE", "0.5");
    window->setColor(QColor(250, 20, 20));
    view->setOpacity(0.5);
    showWorld();
    const auto frame = view->renderer()->newestFrame();
    ASSERT_TRUE(frame);
    const QImage shot = window->grabWindow();
    keep(shot, "world-view-faded");
    QImage expected(shot.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(QColor(250, 20, 20));
    {
        QPainter painter(&expected);
        painter.setOpacity(0.5);
        painter.drawImage(0, 0, paintedOver(*frame, shot.size()));
    }
    EXPECT_LE(largestDifference(shot, expected), 4);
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
