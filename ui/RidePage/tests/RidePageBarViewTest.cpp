/*
 * Drives the ride page's top bar with real clicks and keys and checks both what the bar shows and
 * what the host holds afterwards. The tests load the page through the shared fixture, act on the
 * tabs, the editing row or the menus, and then read items by name. Menus and popovers open outside
 * the page, so they are looked up in the whole window, not under the page's root. The file chooser
 * of the export is replaced by a function and put back after each test.
 */
#include "RidePageViewFixture.h"

#include "DeskFITExport.h"

#include "ride/recording/FITExporter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tarvik::testing {
namespace {

// Adds to the page fixture what menus need: a right click, the titles of the entries on show, and
// a search through the window.
class RidePageBarViewTest : public RidePageViewFixture {
protected:
    // The choosers set in the export test capture that test's local variables by reference, so
    // none may stay behind once it ends.
    void TearDown() override { DeskFITExport::setChooser({}); }
    void rightClick(QQuickItem* item)
    {
        // The click is sent to the window, so the middle of the item is first mapped from its own
        // coordinates to the scene's.
        QTest::mouseClick(view.window(), Qt::RightButton, Qt::NoModifier, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
        view.settle();
    }
    // Walks the item tree from top to bottom and collects the visible entries in that order. The
    // prefix "ride.menuItem." is 14 characters long, so "ride.menuItem.Remove tab" adds "Remove
    // tab".
    static void menuItems(QQuickItem* under, QStringList& out)
    {
        for (auto* child : under->childItems()) {
            if (child->objectName().startsWith("ride.menuItem.") && child->isVisible())
                out << child->objectName().mid(14);
            menuItems(child, out);
        }
    }
    QStringList menuTitles() const
    {
        QStringList out;
        // Starts at the window's content item, because an open menu is not a child of the page.
        menuItems(view.window()->contentItem(), out);
        return out;
    }
    QQuickItem* inOverlay(const char* name) const { return inWindow(QString::fromUtf8(name)); }
};

TEST_F(RidePageBarViewTest, TabsSwitchThePageAndTheBarFollowsTheScroll)
{
    ASSERT_TRUE(load());
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString();
    EXPECT_FALSE(find("ride.barHairline")->isVisible());
    EXPECT_FALSE(find("ride.compactTitle")->isVisible());
    view.click(find("ride.presetTab.analysis"));
    EXPECT_EQ(host->selectedID(), "analysis");
    EXPECT_TRUE(find("ride.widget.powerCurve"));
    auto* scroll = find("ride.pageScroll");
    // The page's scroll indicator is the platform's automatic one.
    auto* indicator = scroll->findChild<QObject*>("ride.pageScrollBar");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->property("policy").toInt(), Qt::ScrollBarAsNeeded);
    // 300 lies well past the point where the bar counts as scrolled, so the hairline and the
    // compact title must both show.
    scroll->setProperty("contentY", 300);
    view.settle();
    // The size is the part of the content in view, from 0 to 1. Below 1 there is something to
    // scroll.
    EXPECT_LT(indicator->property("size").toDouble(), 1) << "the page is taller than its view";
    EXPECT_GT(indicator->property("position").toDouble(), 0) << "and the indicator follows its scroll";
    EXPECT_TRUE(find("ride.barHairline")->isVisible());
    EXPECT_TRUE(find("ride.compactTitle")->isVisible());
    EXPECT_TRUE(find("ride.newPreset")->isVisible());
    keepPicture(view.grab(), "ride-bar-scrolled-light");
    // Beta features off: no preset controls and the release tabs.
    host->setBeta(false);
    view.settle();
    // The two buttons still exist but are hidden, while the workout tab is no longer found at all;
    // hence the different checks.
    EXPECT_FALSE(find("ride.newPreset")->isVisible());
    EXPECT_FALSE(find("ride.customize")->isVisible());
    EXPECT_FALSE(find("ride.presetTab.workout"));
}

// "New preset" and "Customize" say what they do as the pointer rests on them, Customize with
// its sliders; below 1040 pt only their icons show. The undo button of a built-in preset tells
// where it goes back to.
TEST_F(RidePageBarViewTest, TheBarsPlainButtonsCarryTheirIconsAndHelpTexts)
{
    ASSERT_TRUE(load());
    QQuickItem* newPreset = find("ride.newPreset");
    QQuickItem* customize = find("ride.customize");
    ASSERT_TRUE(newPreset && customize);
    EXPECT_EQ(restingTip(view, newPreset), "New preset");
    EXPECT_EQ(restingTip(view, customize), "Customize");
    QQuickItem* sliders = KitView::items(customize, "ride.barLabelIcon").first();
    EXPECT_EQ(sliders->property("symbol").toString(), "slider.horizontal.3");
    EXPECT_TRUE(sliders->property("known").toBool()) << "the sliders symbol is drawn";
    EXPECT_TRUE(KitView::items(customize, "ride.barLabelTitle").first()->isVisible());
    keepPicture(view.grab(), "ride-bar-wide-light");

    // The page has a width of its own, so the window and the root are both resized. 1000 lies
    // below the limit of 1040 at which the titles go.
    view.window()->resize(1000, 900);
    view.root()->setWidth(1000);
    view.settle();
    EXPECT_FALSE(KitView::items(customize, "ride.barLabelTitle").first()->isVisible()) << "icon only below 1040 pt";
    EXPECT_FALSE(KitView::items(newPreset, "ride.barLabelTitle").first()->isVisible());
    // With the title hidden, the tip is what still names the button.
    EXPECT_EQ(restingTip(view, customize), "Customize");
    keepPicture(view.grab(), "ride-bar-compact-light");
    view.appearance().setChoice("dark");
    view.settle();
    keepPicture(view.grab(), "ride-bar-compact-dark");
    view.appearance().setChoice("light");
    // Back to the wide layout, so the undo button is checked with the bar at full width.
    view.window()->resize(1600, 1500);
    view.root()->setWidth(1600);
    view.settle();

    // A built-in preset's undo: "Reset to default", with where it leads as its tip.
    view.click(customize);
    ASSERT_TRUE(host->editing());
    QQuickItem* undo = find("ride.undoEdit");
    ASSERT_TRUE(undo);
    EXPECT_EQ(host->undoButton().title, "Reset to default");
    EXPECT_EQ(restingTip(view, undo), "Back to the widgets it came with, once you click Done.");
}

// The bar takes its hairline and the ride's compact title only once the grid has gone 180 pt up;
// the grid stands 8 pt below the bar's edge.
TEST_F(RidePageBarViewTest, TheBarCountsAsScrolledOnceTheGridIsWellUp)
{
    ASSERT_TRUE(load());
    auto* scroll = find("ride.pageScroll");
    auto* grid = find("ride.grid");
    EXPECT_DOUBLE_EQ(grid->mapToItem(scroll, QPointF(0, 0)).y(), 8.0);
    // At rest the grid stands at 8, so a scroll of 188 puts it at -180, which does not count yet;
    // 189 puts it at -181 and does. The pair around the limit pins down that the comparison is
    // strict.
    for (const auto& [contentY, scrolled] : std::vector<std::pair<double, bool>> {{1, false}, {100, false}, {188, false}, {189, true}, {400, true}}) {
        scroll->setProperty("contentY", contentY);
        view.settle();
        EXPECT_EQ(find("ride.barHairline")->isVisible(), scrolled) << contentY;
        EXPECT_EQ(find("ride.compactTitle")->isVisible(), scrolled) << contentY;
    }
    // Customising, 26 pt of room above the grid.
    scroll->setProperty("contentY", 0);
    host->startEditing(false);
    view.settle();
    // The scroll went back to 0 above, so this position is the room above the grid and nothing
    // else.
    EXPECT_DOUBLE_EQ(grid->mapToItem(scroll, QPointF(0, 0)).y(), 26.0);
}

// A built-in tab is removed from the menu at once, while a preset of the rider's own asks for
// confirmation, as it is deleted for good from the store.
TEST_F(RidePageBarViewTest, TabMenusRemoveAndDeleteWithConfirmation)
{
    ASSERT_TRUE(load());
    rightClick(find("ride.presetTab.summary"));
    EXPECT_EQ(menuTitles(), (QStringList {"Customize", "Remove tab"}));
    view.click(inOverlay("ride.menuItem.Remove tab"));
    EXPECT_FALSE(find("ride.presetTab.summary"));

    // A preset of the rider's own: made from the gallery's copy row, then deleted.
    view.click(find("ride.newPreset"));
    auto* copy = inOverlay("ride.presetCopy");
    ASSERT_TRUE(copy);
    // The popover's arrow points up at the button: its tip on the button's bottom edge, centred.
    {
        QQuickItem* button = find("ride.newPreset");
        auto* arrow = inOverlay("ride.newPresetArrow");
        ASSERT_TRUE(button && arrow && arrow->isVisible());
        // The tip is taken one unit below the arrow's top edge, at its middle; the tolerance of
        // 1.5 in height allows for that.
        const QPointF tip = arrow->mapToScene(QPointF(arrow->width() / 2, 1));
        const QPointF buttonBottom = button->mapToScene(QPointF(button->width() / 2, button->height()));
        EXPECT_NEAR(tip.x(), buttonBottom.x(), 0.5);
        EXPECT_NEAR(tip.y(), buttonBottom.y(), 1.5);
    }
    keepPicture(view.grab(), "ride-new-preset-light");
    view.click(copy);
    ASSERT_TRUE(host->editing());
    // Put in upper case before comparing, so the check holds however the text itself is cased.
    EXPECT_EQ(find("ride.editorEyebrow")->property("text").toString().toUpper(), "NEW PRESET, BASED ON WORKOUT");
    view.click(find("ride.done"));
    const auto presets = host->presets();
    // The new preset is the last in the list. Its id is made at run time, so the test reads it
    // here and builds the tab's name from it.
    const QString own = presets.back().id;
    ASSERT_TRUE(own.startsWith("custom-"));
    rightClick(find(("ride.presetTab." + own).toStdString()));
    EXPECT_EQ(menuTitles(), (QStringList {"Customize", "Delete preset"}));
    // This press only opens the confirmation; the preset goes when the confirming button is
    // pressed.
    view.click(inOverlay("ride.menuItem.Delete preset"));
    auto* confirm = inOverlay("ride.confirmAction");
    ASSERT_TRUE(confirm && confirm->isVisible());
    EXPECT_EQ(confirm->property("title").toString(), "Delete My workout");
    keepPicture(view.grab(), "ride-delete-preset-light");
    view.click(confirm);
    EXPECT_FALSE(find(("ride.presetTab." + own).toStdString()));
    // The tab could vanish while the preset stayed stored, so both are checked.
    EXPECT_FALSE(storedCustom(own.toStdString()));
}

TEST_F(RidePageBarViewTest, EditingRowNamesResetsAndRefusesABlankName)
{
    ASSERT_TRUE(load());
    // Makes the copy directly through the host, without the gallery, and goes straight into
    // editing.
    host->copySelected();
    view.settle();
    auto* name = find("ride.presetName");
    ASSERT_TRUE(name && name->isVisible());
    EXPECT_EQ(name->property("text").toString(), "My workout");
    // A copy nobody has changed has nothing to undo. The button becomes enabled once the name
    // differs.
    EXPECT_FALSE(host->undoButton().enabled);
    name->forceActiveFocus();
    // Moves the cursor behind the existing text, so the typed letters are added to "My workout"
    // and do not land inside it.
    QTest::keyClick(view.window(), Qt::Key_End);
    for (const char c : std::string(" hills"))
        QTest::keyClick(view.window(), c);
    view.settle();
    EXPECT_EQ(host->editorName(), "My workout hills");
    EXPECT_TRUE(host->undoButton().enabled);
    view.click(find("ride.undoEdit"));
    EXPECT_EQ(host->editorName(), "My workout");
    // Three spaces are not empty but still count as no name, so Done is refused.
    host->setEditorName("   ");
    view.settle();
    EXPECT_FALSE(find("ride.done")->isEnabled());
    keepPicture(view.grab(), "ride-bar-editing-light");
    view.appearance().setChoice("dark");
    view.settle();
    keepPicture(view.grab(), "ride-bar-editing-dark");
    // Escape leaves editing even though the name is blank and Done is disabled.
    view.key(Qt::Key_Escape);
    EXPECT_FALSE(host->editing());
}

TEST_F(RidePageBarViewTest, ExportWritesTheFITFileOrSaysWhyNot)
{
    ASSERT_TRUE(load());
    // The process id in the folder's name keeps test runs going on at the same time out of each
    // other's files.
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("fit-view-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "export.fit";
    QString proposed;
    // Stands in for the save dialog: it notes the name the page proposes and answers with a path
    // of the test's own, so the two may differ.
    DeskFITExport::setChooser([&](const QString& name) {
        proposed = name;
        return QString::fromStdString(file.string());
    });
    view.click(find("ride.moreButton"));
    view.click(inOverlay("ride.menuItem.Export FIT…"));
    EXPECT_EQ(proposed, "Threshold_5x5.fit");
    // Opened as binary, so that no byte is changed on the way in before the comparison.
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file must match, byte for byte, what the exporter makes of the same records and
    // distance.
    EXPECT_EQ(bytes, *FITExporter::encode(host->ctx()->ride.records, host->ctx()->ride.summary.distanceKM));

    // The folder "gone" is never created, so the file cannot be opened for writing and the page
    // has to report the failure.
    DeskFITExport::setChooser([&](const QString&) { return QString::fromStdString((folder / "gone" / "x.fit").string()); });
    view.click(find("ride.moreButton"));
    view.click(inOverlay("ride.menuItem.Export FIT…"));
    auto* detail = inOverlay("ride.exportAlertDetail");
    ASSERT_TRUE(detail && detail->isVisible());
    // Only the fixed beginning is compared; the reason after it may differ between systems.
    EXPECT_TRUE(detail->property("text").toString().startsWith("Could not write FIT file: "));
    keepPicture(view.grab(), "ride-export-failed-light");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tarvik::testing
