// The card of this computer's profile: the PIN row, the removal warning and removal, and the
// tile statistic menus.

#include "DesktopAccountViewFixture.h"

#include "RiderTileStatPickerLogic.h"

namespace tarvik::testing {
namespace {

// Sets the PIN on the accounts rather than through the page, so the row can only change if the
// logic notices a change made elsewhere. Removal then goes through the page's own button, and the
// accounts are read to see that the PIN is really gone.
TEST_F(DesktopAccountViewTest, ThePINRowFollowsThePINAndRemovingItClearsIt)
{
    open();
    EXPECT_EQ(shown("removePIN"), nullptr);
    EXPECT_EQ(logic->pinButton(), "Set PIN…");
    EXPECT_EQ(textOf(shown("pinNote")), "Anyone on this computer can open your profile.");
    riders->setPIN("1234", "ana");
    settle();
    EXPECT_EQ(logic->pinButton(), "Change…");
    EXPECT_EQ(textOf(shown("pinNote")), "Asked for when someone opens your profile.");
    reach(shown("removePIN"));
    EXPECT_EQ(logic->errorText().toStdString(), "");
    EXPECT_FALSE(riders->active()->pin.has_value());
    EXPECT_EQ(shown("removePIN"), nullptr);
    // With no PIN left the same button must still work, now opening the setup.
    reach(shown("setPIN"));
    EXPECT_NE(shown("pinSetup"), nullptr);
}

TEST_F(DesktopAccountViewTest, TheRemovalWarningNamesTheRiderAndCancelKeepsTheProfile)
{
    open();
    reach(shown("removeProfile"));
    QQuickItem* dialog = shown("removalConfirmation");
    ASSERT_NE(dialog, nullptr);
    // Title and message are looked up under the dialog, so an item of the same name elsewhere on
    // the page cannot match.
    EXPECT_EQ(textOf(child(dialog, "confirmTitle")), "Remove Ana Berg from this computer?");
    EXPECT_TRUE(textOf(child(dialog, "confirmMessage")).startsWith("You'll be signed out"));
    grab("account-removal");
    click(child(dialog, "confirmKeep"));
    // Searched for again instead of asking `dialog`, because the click settles the page and may
    // already have deleted that item.
    EXPECT_EQ(shown("removalConfirmation"), nullptr);
    EXPECT_EQ(riders->registry().riders.size(), 1u);
}

TEST_F(DesktopAccountViewTest, AConfirmedRemovalTakesTheProfileOffThisComputer)
{
    open();
    reach(shown("removeProfile"));
    click(child(shown("removalConfirmation"), "confirmConfirm"));
    // The removal finishes later than the click, so the registry is read only once the logic
    // reports it is no longer removing.
    settleUntil([&] { return !logic->isRemoving(); });
    // An empty registry passes as well: ana was its only rider.
    for (const RiderProfile& row : riders->registry().riders)
        EXPECT_NE(row.id, "ana");
    EXPECT_EQ(shown("removalConfirmation"), nullptr);
}

// Needs no window: two menu logics share one set of accounts, `first` left at its initial index
// and `second` moved to index 1. What one of them chooses must therefore show in the other.
TEST_F(DesktopAccountViewTest, TileStatMenusShowTheDefaultsAndAChoiceNeverListsAStatisticTwice)
{
    RiderTileStatPickerLogic first;
    RiderTileStatPickerLogic second;
    for (auto* menu : {&first, &second}) {
        menu->setAccounts(riders);
        menu->setRiderID(QStringLiteral("ana"));
    }
    second.setIndex(1);
    EXPECT_EQ(first.selectedTitle(), "Time this week");
    EXPECT_EQ(second.selectedTitle(), "Distance this year");
    EXPECT_EQ(first.entries().size(), 13);

    // The statistic of slot 0 chosen for slot 1 moves there: one line is left, read back in slot 0.
    second.choose(QStringLiteral("week.time"));
    EXPECT_EQ(first.selectedKey(), "week.time");
    EXPECT_EQ(second.selectedKey(), "off");
    // The optional is dereferenced below, so a missing list has to end the test here.
    ASSERT_TRUE(riders->active()->tileStats.has_value());
    EXPECT_EQ(riders->active()->tileStats->size(), 1u);

    first.choose(QStringLiteral("off"));
    EXPECT_EQ(first.selectedTitle(), "Off");
    // Switching the last statistic off leaves a stored list with no entries, and that reads as
    // "Off" instead of bringing the default back.
    EXPECT_TRUE(riders->active()->tileStats->empty());
}

TEST_F(DesktopAccountViewTest, ATileStatMenuInAShortWindowStaysInsideItScrollsAndClosesOnEscape)
{
    open();
    QQuickItem* button = shown("tileStatButton");
    ASSERT_NE(button, nullptr);
    // Only the window shrinks. The page keeps the 1000 by 1500 that `open` gave it, so the button
    // may now lie below the visible 300.
    window->resize(window->width(), 300);
    settle();
    click(button);
    // A short window would hide the button itself: opened as its click does, then.
    if (!shown("tileStatList")) {
        QObject* menu = nullptr;
        // Searches by QObject parentage, since the menu object itself need not be an item in the
        // visual tree that `shown` walks.
        for (QObject* object : root->findChildren<QObject*>())
            if (object->objectName() == QLatin1String("tileStatMenu"))
                menu = object;
        ASSERT_NE(menu, nullptr);
        QMetaObject::invokeMethod(menu, "open");
        settle();
    }
    QQuickItem* list = shown("tileStatList");
    ASSERT_NE(list, nullptr);
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    EXPECT_GE(sceneRect(list).top(), 0);
    EXPECT_LE(sceneRect(list).bottom(), window->height()) << "the menu ends inside the window";
    const double contentHeight = list->property("contentHeight").toDouble();
    ASSERT_GT(contentHeight, list->height()) << "shortened to fit, it scrolls";
    // The furthest scroll position is content height minus visible height: 400 of content in a
    // list of 260 would give 140. The assertion above keeps it positive.
    list->setProperty("contentY", contentHeight - list->height());
    settle();
    grab("account-tile-menu-short-window");
    QList<QQuickItem*> entries;
    std::vector<QQuickItem*> stack {list};
    while (!stack.empty()) {
        QQuickItem* at = stack.back();
        stack.pop_back();
        if (at->objectName().startsWith(QLatin1String("tileStat-")))
            entries.push_back(at);
        for (QQuickItem* child : at->childItems())
            stack.push_back(child);
    }
    // The walk yields entries in stack order, not top to bottom, so they are sorted by scene
    // position to make `back()` the lowest line.
    std::sort(entries.begin(), entries.end(), [&](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    ASSERT_FALSE(entries.isEmpty());
    // Half a pixel is allowed for fractional layout positions.
    EXPECT_LE(sceneRect(entries.back()).bottom(), sceneRect(list).bottom() + 0.5) << "the last line scrolls into the menu";

    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(shown("tileStatList"), nullptr);
}

} // namespace
} // namespace tarvik::testing
