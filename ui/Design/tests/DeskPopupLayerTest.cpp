#include "KitFixture.h"

#include "DeskPopupLayer.h"

#include <QQmlEngine>
#include <QTest>

namespace tarvik::testing {
namespace {

// A card that counts its taps under two covering popups; the first has a row of its own over
// the card, answering taps as the rows of the app's pickers and menus do.
const char* const popupsOverACard = R"(Item {
    id: page
    width: 400; height: 300
    property int cardTaps: 0
    property int rowTaps: 0
    property int barTaps: 0
    property alias first: first
    property alias second: second
    property alias sparing: sparing
    Rectangle {
        anchors.fill: parent
        TapHandler { onTapped: page.cardTaps++ }
    }
    Rectangle {
        id: bar
        width: 400; height: 30
        TapHandler { onTapped: page.barTaps++ }
    }
    Popup {
        id: sparing
        DeskPopupLayer.covers: true
        DeskPopupLayer.spares: bar
        x: 50; y: 200; width: 50; height: 50
        closePolicy: Popup.NoAutoClose
    }
    Popup {
        id: first
        DeskPopupLayer.covers: true
        x: 50; y: 50; width: 200; height: 100; padding: 0
        closePolicy: Popup.NoAutoClose
        contentItem: Rectangle {
            objectName: "row"
            TapHandler { onTapped: page.rowTaps++ }
        }
    }
    Popup {
        id: second
        DeskPopupLayer.covers: true
        x: 300; y: 200; width: 50; height: 50
        closePolicy: Popup.NoAutoClose
    }
})";

class DeskPopupLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = view.load(QString::fromLatin1("import QtQuick.Controls\n") + popupsOverACard, {400, 300});
        ASSERT_NE(page, nullptr);
    }
    QObject* popup(const char* name) const { return page->property(name).value<QObject*>(); }
    void show(const char* name, bool shown)
    {
        popup(name)->setProperty("visible", shown);
        view.settle();
    }
    void clickAt(QPointF at)
    {
        QTest::mouseClick(view.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        view.settle();
    }
    int taps(const char* which) const { return page->property(which).toInt(); }

    KitView view;
    QQuickItem* page = nullptr;
};

TEST_F(DeskPopupLayerTest, ARowOfACoveringPopupTakesItsTapAndTheCardBeneathNone)
{
    clickAt({100, 100});
    ASSERT_EQ(taps("cardTaps"), 1);
    show("first", true);
    clickAt({100, 100});
    EXPECT_EQ(taps("rowTaps"), 1);
    EXPECT_EQ(taps("cardTaps"), 1);
    show("first", false);
    clickAt({100, 100});
    EXPECT_EQ(taps("cardTaps"), 2);
}

TEST_F(DeskPopupLayerTest, ThePageTakesClicksAgainOnlyWhenTheLastCoveringPopupCloses)
{
    show("first", true);
    show("second", true);
    show("first", false);
    clickAt({100, 100});
    EXPECT_EQ(taps("cardTaps"), 0);
    show("second", false);
    clickAt({100, 100});
    EXPECT_EQ(taps("cardTaps"), 1);
}

// The page keeps its looks and its keys while covered (a disabled one would dim its buttons);
// it does not clip (what hangs outside it, as a window's menu bar does, stays on show); what
// clip and shape it had before come back.
TEST_F(DeskPopupLayerTest, ThePageKeepsItsLooksAndGetsBackItsShape)
{
    QQuickItem mask;
    mask.setSize({400, 300});
    page->setContainmentMask(&mask);
    show("first", true);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_FALSE(page->clip());
    show("first", false);
    EXPECT_FALSE(page->clip());
    EXPECT_EQ(page->containmentMask(), &mask);
    clickAt({100, 100});
    EXPECT_EQ(taps("cardTaps"), 1);
    page->setContainmentMask(nullptr);
}

TEST_F(DeskPopupLayerTest, APopupGoneWhileShowingUncoversThePage)
{
    show("first", true);
    delete popup("first");
    view.settle();
    clickAt({100, 100});
    EXPECT_EQ(taps("cardTaps"), 1);
}

TEST_F(DeskPopupLayerTest, APopupThatDoesNotCoverLeavesThePageAlone)
{
    auto* layer = qobject_cast<DeskPopupLayer*>(qmlAttachedPropertiesObject<DeskPopupLayer>(popup("second"), false));
    ASSERT_NE(layer, nullptr);
    layer->setCovers(false);
    show("second", true);
    clickAt({100, 100});
    EXPECT_EQ(taps("cardTaps"), 1);
}

// A popup that spares an item (as a menu of the bar spares the bar) leaves that one in reach,
// but only while every covering popup spares it.
TEST_F(DeskPopupLayerTest, AnItemThePopupSparesTakesClicksWhileThePageTakesNone)
{
    show("sparing", true);
    clickAt({200, 15});
    clickAt({200, 100});
    EXPECT_EQ(taps("barTaps"), 1);
    EXPECT_EQ(taps("cardTaps"), 0);
    show("second", true);
    clickAt({200, 15});
    EXPECT_EQ(taps("barTaps"), 1);
    show("second", false);
    clickAt({200, 15});
    EXPECT_EQ(taps("barTaps"), 2);
    show("sparing", false);
    clickAt({200, 100});
    EXPECT_EQ(taps("cardTaps"), 1);
}

// A card under a field that holds the keyboard and answers Escape itself (hidden, as a page's
// overlay that is not on show), and a popover that closes on Escape.
const char* const popoverOverAKeyHolder = R"(Item {
    id: page
    width: 400; height: 300
    property int cardTaps: 0
    property int heldEscapes: 0
    property alias popover: popover
    property alias quiet: quiet
    Rectangle {
        anchors.fill: parent
        TapHandler { onTapped: page.cardTaps++ }
    }
    Item {
        objectName: "keyHolder"
        visible: false
        focus: true
        Keys.onEscapePressed: page.heldEscapes++
    }
    Popup {
        id: popover
        DeskPopupLayer.covers: true
        x: 50; y: 50; width: 100; height: 50
    }
    Popup {
        id: quiet
        DeskPopupLayer.covers: true
        x: 50; y: 50; width: 100; height: 50
        closePolicy: Popup.CloseOnPressOutside
    }
})";

// Escape closes the popover, not what held the keys, and the next click reaches the card; a
// popover that does not close on Escape leaves the keyboard where it was.
TEST(DeskPopupLayerKeysTest, APopoverThatClosesOnEscapeTakesTheKeyboardWhileItShows)
{
    KitView view;
    QQuickItem* page = view.load(QString::fromLatin1("import QtQuick.Controls\n") + popoverOverAKeyHolder, {400, 300});
    ASSERT_NE(page, nullptr);
    auto* popover = page->property("popover").value<QObject*>();
    auto* quiet = page->property("quiet").value<QObject*>();
    const auto key = [&view] {
        QTest::keyClick(view.window(), Qt::Key_Escape);
        view.settle();
    };
    popover->setProperty("visible", true);
    view.settle();
    key();
    EXPECT_FALSE(popover->property("visible").toBool()) << "Escape left the popover open";
    EXPECT_EQ(page->property("heldEscapes").toInt(), 0);
    QTest::mouseClick(view.window(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    view.settle();
    EXPECT_EQ(page->property("cardTaps").toInt(), 1) << "the click after Escape was swallowed";

    QQuickItem* holder = view.window()->activeFocusItem();
    quiet->setProperty("visible", true);
    view.settle();
    EXPECT_EQ(view.window()->activeFocusItem(), holder);
    EXPECT_FALSE(quiet->property("activeFocus").toBool());
    key();
    EXPECT_TRUE(quiet->property("visible").toBool());
}

} // namespace
} // namespace tarvik::testing
