/*
 * Checks the state choice on plain values and then the whole record on a real window that is never
 * shown.
 */
#include "DeskWindowFacts.h"

#include "ShellFixture.h"

namespace tarvik::testing {
namespace {

TEST(DeskWindowFacts, FullScreenWinsOverMaximized)
{
    using State = VelmoraDisplay::WindowState;
    EXPECT_EQ(DeskWindowFacts::state(QWindow::FullScreen, Qt::WindowMaximized | Qt::WindowFullScreen), State::fullscreen);
    EXPECT_EQ(DeskWindowFacts::state(QWindow::Maximized, Qt::WindowMaximized), State::maximized);
    EXPECT_EQ(DeskWindowFacts::state(QWindow::Windowed, Qt::WindowNoState), State::normal);
}

TEST(DeskWindowFacts, AWindowOnAScreenDescribesItselfForTheBackend)
{
    // A QWindow needs the GUI application to exist first, which also supplies its screen.
    shellApplication();
    QWindow window;
    window.resize(1200, 800);
    const auto facts = DeskWindowFacts::of(&window);
    ASSERT_TRUE(facts.has_value());
    const auto header = facts->header();
    ASSERT_TRUE(header.has_value());
    // The hidden window has no maximized or full-screen flag, so it reports normal.
    EXPECT_NE(header->find("; window=1200x800; state=normal"), std::string::npos) << *header;
    EXPECT_FALSE(DeskWindowFacts::of(nullptr).has_value());
}

} // namespace
} // namespace tarvik::testing
