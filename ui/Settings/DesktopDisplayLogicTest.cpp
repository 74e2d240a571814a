/*
 * Drives a real zoom controller and reads the page's texts and flags back through the logic, with
 * both stores in memory. A table runs displays, windows and steps through the size section; the
 * other tests cover the reset, the ride text size with its warning, and the spoken shortcuts. Each
 * case builds a page of its own, so no level or setting carries over.
 */
#include "DesktopDisplayLogic.h"

#include "Testing/TestAccounts.h"
#include "desktop/DeskZoomRules.h"
#include "foundation/InMemoryKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The Display page over a tracker of its own: a display, a window size, the rider's steps.
struct Page {
    explicit Page(std::optional<DeskZoomDisplay> display, DeskZoomState::Size window)
        : zoom(store, std::nullopt, [](const auto&) {})
    {
        testing::testAccountsApplication();
        zoom.update(display);
        zoom.update(window);
        // Replaces the standard store that the constructor picked, so the sizes written here stay
        // in memory.
        logic.setDefaults(settings);
        logic.setZoom(&zoom);
    }
    // Declared ahead of the controller, which is built over it: members are constructed in this
    // order and destroyed in reverse, so the logic goes first and the store outlives its user.
    InMemoryKeyValueStore store;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    DeskZoomController zoom;
    DesktopDisplayLogic logic;
};

// The height in points follows from a 16:9 screen: 2560 wide gives 1440, 1920 gives 1080. The
// automatic zoom comes from the real rules, not from a number written into the test.
DeskZoomDisplay display(std::string name, double widthMM, double heightMM, double widthPoints)
{
    return {name + "-id", name, DeskZoomRules::automaticZoom(widthMM, heightMM, widthPoints, widthPoints * 9 / 16)};
}

TEST(DesktopDisplayLogic, ThePageFollowsTheDisplayAndTheWindow)
{
    struct Case {
        const char* what;
        std::optional<DeskZoomDisplay> display;
        DeskZoomState::Size window;
        int stepsIn;
        int stepsOut;
        const char* title;
        bool reset;
        const char* resetTitle;
        const char* value;
        bool canZoomIn;
        bool canZoomOut;
        const char* note;
    };
    // The Studio packs 2560 points into 597 mm, about 0.23 mm each, and stays at 100%; the TV
    // spreads 1920 over 1439 mm, about 0.75 mm each, and starts at 120%. Two rows take a step that
    // must have no effect: in the small window and without a screen the value stays 100% and no
    // reset is offered.
    const Case cases[] = {
        {"desk display, untouched", display("Studio", 597, 336, 2560), {1600, 1000}, 0, 0, "Size on Studio", false, "Reset", "100%", true, true, ""},
        {"desk display, one step up", display("Studio", 597, 336, 2560), {1600, 1000}, 1, 0, "Size on Studio", true, "Reset", "110%", true, true, ""},
        {"television, untouched", display("TV", 1439, 809, 1920), {2560, 1600}, 0, 0, "Size on TV", false, "Reset to 120%", "120%", true, true, ""},
        {"television, one step down", display("TV", 1439, 809, 1920), {2560, 1600}, 0, 1, "Size on TV", true, "Reset to 120%", "110%", true, true, ""},
        {"small window at 100%", display("Studio", 597, 336, 2560), {1000, 700}, 1, 0, "Size on Studio", false, "Reset", "100%", false, true, ""},
        {"150% in a 1600 x 1000 window", display("Studio", 597, 336, 2560), {1600, 1000}, 0, 0, "Size on Studio", true, "Reset", "122%", false, true, "This window is too small for 150%, so it shows at 122%. Make the window larger to see 150%."},
        {"smallest step", display("Studio", 597, 336, 2560), {1600, 1000}, 0, 2, "Size on Studio", true, "Reset", "75%", true, false, ""},
        {"no screen", std::nullopt, {1600, 1000}, 1, 0, "Size", false, "Reset", "100%", true, true, ""},
    };
    for (const Case& c : cases) {
        Page page(c.display, c.window);
        for (int i = 0; i < c.stepsIn; ++i)
            page.zoom.zoomIn();
        for (int i = 0; i < c.stepsOut; ++i)
            page.zoom.zoomOut();
        // The level of this row is set directly, not reached by steps. The row is recognised by
        // the start of its description, so that text has to keep beginning with "150%".
        if (std::string(c.what).starts_with("150%"))
            page.zoom.set(1.5);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(page.logic.sizeTitle().toStdString(), c.title);
        EXPECT_EQ(page.logic.resetShown(), c.reset);
        EXPECT_EQ(page.logic.resetTitle().toStdString(), c.resetTitle);
        EXPECT_EQ(page.logic.value().toStdString(), c.value);
        EXPECT_EQ(page.zoom.canZoomIn(), c.canZoomIn);
        EXPECT_EQ(page.zoom.canZoomOut(), c.canZoomOut);
        EXPECT_EQ(page.logic.limitedNote().toStdString(), c.note);
    }
}

TEST(DesktopDisplayLogic, ResettingATelevisionRestoresItsAutomaticZoom)
{
    // The television's automatic zoom is 120%, which tells a return to the automatic level apart
    // from a return to 100%.
    Page page(display("TV", 1439, 809, 1920), {2560, 1600});
    page.zoom.zoomIn();
    ASSERT_TRUE(page.logic.resetShown());
    page.zoom.resetLevel();
    EXPECT_FALSE(page.logic.resetShown());
    EXPECT_EQ(page.logic.value(), "120%");
}

TEST(DesktopDisplayLogic, TheRideTextSizeIsStoredAndWarnsWhenTheWindowIsTooSmall)
{
    Page page(display("Studio", 597, 336, 2560), {1320, 800});
    // Nothing has been stored yet, so this is the default size.
    EXPECT_EQ(page.logic.rideTextSize(), "large");
    EXPECT_EQ(page.logic.rideTextSizeTitle("extraLarge"), "Extra large");
    EXPECT_FALSE(page.logic.rideNote().isEmpty()) << "1320 x 800 shows the ride at 100%, not 120%";
    page.logic.setRideTextSize("normal");
    EXPECT_EQ(page.settings->read("ride.hud.textSize"), "normal");
    EXPECT_TRUE(page.logic.rideNote().isEmpty());
    page.logic.setRideTextSize("extraLarge");
    EXPECT_FALSE(page.logic.rideNote().isEmpty());
    // The window is 1.4 times 1320 x 800 on both sides, just what the largest text needs, and the
    // note goes without the size being set again.
    page.zoom.update(DeskZoomState::Size {1848, 1120});
    EXPECT_TRUE(page.logic.rideNote().isEmpty()) << "large enough for 140%";
    // An unknown name must leave the stored size alone.
    page.logic.setRideTextSize("huge");
    EXPECT_EQ(page.logic.rideTextSize(), "extraLarge");
}

// A screen reader says each shortcut's keys and then what it does.
TEST(DesktopDisplayLogic, EachShortcutIsSpokenAsItsKeysAndTitle)
{
    Page page(display("TV", 1439, 809, 1920), {2560, 1600});
    const QList<DeskShortcutRow> shortcuts = page.logic.shortcuts();
    // Stops here on a wrong count, as the lines below index the list.
    ASSERT_EQ(shortcuts.size(), 3);
    EXPECT_EQ(shortcuts[0].keys, (QStringList {QStringLiteral("Ctrl"), QStringLiteral("+")}));
    EXPECT_EQ(shortcuts[0].spoken, QStringLiteral("Ctrl + Larger"));
    EXPECT_EQ(shortcuts[2].spoken, QStringLiteral("Ctrl 0 Reset"));
}

} // namespace
} // namespace tarvik
