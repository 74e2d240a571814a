#include "DeskFullScreen.h"

#include "ShellFixture.h"

#include <QCoreApplication>

namespace tarvik {
namespace {

TEST(DeskFullScreen, RestoresFullScreenOnceAndKeepsTheWindowsState)
{
    testing::shellApplication();
    auto store = std::make_shared<InMemoryKeyValueStore>();
    store->write(DeskFullScreen::key, "true");
    DeskFullScreen fullScreen(store);
    fullScreen.launch(nullptr);
    EXPECT_FALSE(fullScreen.launched());

    QWindow window;
    window.resize(400, 300);
    window.show();
    fullScreen.launch(&window);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.visibility(), QWindow::FullScreen);

    window.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(store->read(DeskFullScreen::key), std::optional<std::string>("false"));

    // Later calls do nothing, also with another window.
    store->write(DeskFullScreen::key, "true");
    QWindow other;
    other.show();
    fullScreen.launch(&other);
    QCoreApplication::processEvents();
    EXPECT_NE(other.visibility(), QWindow::FullScreen);
}

} // namespace
} // namespace tarvik
