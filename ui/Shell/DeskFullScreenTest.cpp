/*
 * Drives DeskFullScreen with real windows and an in-memory store. Launch connects the window's
 * visibility changes to the store, and the tests then change the window directly or through the
 * ride calls and compare its state with the kept value. Events are processed between these steps
 * so that pending window changes arrive before the checks.
 */
#include "DeskFullScreen.h"

#include "ShellFixture.h"
#include "Shell/testing/DeskFullScreenInternals.h"

#include <QCoreApplication>

namespace tarvik {
namespace {

TEST(DeskFullScreen, RestoresFullScreenOnceAndKeepsTheWindowsState)
{
    testing::shellApplication();
    auto store = std::make_shared<InMemoryKeyValueStore>();
    store->write(DeskFullScreen::key, "true");
    DeskFullScreen fullScreen(store);
    // A null window must not use up the one launch: nothing is followed yet, so the next call
    // still counts.
    fullScreen.launch(nullptr);
    EXPECT_FALSE(fullScreen.launched());

    QWindow window;
    window.resize(400, 300);
    window.show();
    fullScreen.launch(&window);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.visibility(), QWindow::FullScreen);

    // No ride is on, so this change counts as the rider's own choice and is written.
    window.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(store->read(DeskFullScreen::key), std::optional<std::string>("false"));

    // Later calls do nothing, also with another window.
    store->write(DeskFullScreen::key, "true");
    // The store says "true" again, so only the window already followed keeps this one out of full
    // screen.
    QWindow other;
    other.show();
    fullScreen.launch(&other);
    QCoreApplication::processEvents();
    EXPECT_NE(other.visibility(), QWindow::FullScreen);
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

TEST(DeskFullScreen, OpensInFullScreenUnlessTheRiderLeftItWindowed)
{
    InMemoryKeyValueStore store;
    EXPECT_TRUE(DeskFullScreen::opensFullScreen(store));
    store.write(DeskFullScreen::key, "false");
    EXPECT_FALSE(DeskFullScreen::opensFullScreen(store));
    // Only the exact text "false" means windowed; other text compares unequal and opens full
    // screen.
    store.write(DeskFullScreen::key, "maybe");
    EXPECT_TRUE(DeskFullScreen::opensFullScreen(store));
}

TEST(DeskFullScreen, ARideOnAWindowedWindowGoesFullScreenAndBackWithoutChangingTheChoice)
{
    testing::shellApplication();
    auto store = std::make_shared<InMemoryKeyValueStore>();
    // With "true" or no value, launch would go full screen and enterForRide would return early.
    store->write(DeskFullScreen::key, "false");
    DeskFullScreen fullScreen(store);
    QWindow window;
    window.resize(400, 300);
    window.show();
    fullScreen.launch(&window);
    QCoreApplication::processEvents();
    ASSERT_NE(window.visibility(), QWindow::FullScreen);

    fullScreen.enterForRide(&window);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.visibility(), QWindow::FullScreen);
    // The ride flag is set before the window changes, so the change is not written.
    EXPECT_EQ(store->read(DeskFullScreen::key), std::optional<std::string>("false"));

    fullScreen.leaveAfterRide(&window);
    QCoreApplication::processEvents();
    EXPECT_NE(window.visibility(), QWindow::FullScreen);
    // The flag is cleared before the window goes back, so this change is written, as "false"
    // again.
    EXPECT_EQ(store->read(DeskFullScreen::key), std::optional<std::string>("false"));
    EXPECT_FALSE(DeskFullScreenInternals::enteredForRide(fullScreen));
}

TEST(DeskFullScreen, ARiderAlreadyInFullScreenStaysThereAfterTheRide)
{
    testing::shellApplication();
    // Left empty: launch goes full screen by default, and that change writes the "true" read at
    // the end.
    auto store = std::make_shared<InMemoryKeyValueStore>();
    DeskFullScreen fullScreen(store);
    QWindow window;
    window.show();
    fullScreen.launch(&window);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.visibility(), QWindow::FullScreen);

    // The window is already full screen, so the ride flag stays unset and leaveAfterRide returns
    // at once.
    fullScreen.enterForRide(&window);
    EXPECT_FALSE(DeskFullScreenInternals::enteredForRide(fullScreen));
    fullScreen.leaveAfterRide(&window);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.visibility(), QWindow::FullScreen);
    EXPECT_EQ(store->read(DeskFullScreen::key), std::optional<std::string>("true"));
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

// The window after a ride is the window before it: maximised stays maximised, a windowed one
// keeps the size and place the rider gave it.
TEST(DeskFullScreen, AfterARideTheWindowHasTheStateAndGeometryItHadBefore)
{
    testing::shellApplication();
    // Each pass needs its own object, as one follows only its first window.
    for (const bool maximized : {true, false}) {
        SCOPED_TRACE(maximized ? "maximised" : "windowed");
        auto store = std::make_shared<InMemoryKeyValueStore>();
        store->write(DeskFullScreen::key, "false");
        DeskFullScreen fullScreen(store);
        QWindow window;
        window.setGeometry(QRect(120, 90, 1300, 840));
        maximized ? window.showMaximized() : window.show();
        QCoreApplication::processEvents();
        fullScreen.launch(&window);
        const QWindow::Visibility before = window.visibility();
        // Read back from the window, since a maximised one need not have the size set above.
        const QRect geometry = window.geometry();
        ASSERT_EQ(before, maximized ? QWindow::Maximized : QWindow::Windowed);

        fullScreen.enterForRide(&window);
        QCoreApplication::processEvents();
        ASSERT_EQ(window.visibility(), QWindow::FullScreen);
        fullScreen.leaveAfterRide(&window);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.visibility(), before);
        EXPECT_EQ(window.geometry(), geometry);
        // Maximised and windowed are both kept as "false".
        EXPECT_EQ(store->read(DeskFullScreen::key), std::optional<std::string>("false"));
    }
}

} // namespace
} // namespace tarvik
