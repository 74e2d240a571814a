// The in-window modal layer's motion on virtual time, frame by frame: a dialog comes in growing
// from 98 % as it and the backdrop fade in over 0.18 s; as it goes, the backdrop fades out over
// 0.15 s; under reduce motion both happen at once. The fading backdrop takes no click: what lies
// beneath answers the first click after the dialog closed. A dialog's corners stay cut, its head
// band's too, shown and in the picture that fades as it goes.

#include "Testing/CornerPixels.h"
#include "Testing/TimedViewTest.h"

namespace tarvik::testing {
namespace {

const char* const asking = R"(Item {
    id: host
    property bool asking: false
    DeskModalCenter { id: centre }
    DeskModalPresenter {
        center: centre
        presented: host.asking
        onCloseRequested: host.asking = false
        dialog: Component { Rectangle { objectName: "question"; width: 320; height: 160; color: "white" } }
    }
    DeskModalLayer { anchors.fill: parent; center: centre }
    // A beat that never stops keeps the animation driver running, so every animation starts
    // counting from the virtual frame it starts on.
    Item { NumberAnimation on x { from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }
})";

// The same, over a button that counts its clicks, and a dialog that Escape closes.
const char* const overButton = R"(Item {
    id: host
    property bool asking: false
    property int clicks: 0
    DeskModalCenter { id: centre }
    MouseArea { objectName: "beneath"; x: 20; y: 20; width: 120; height: 40; onClicked: host.clicks += 1 }
    DeskModalPresenter {
        center: centre
        presented: host.asking
        onCloseRequested: host.asking = false
        dialog: Component {
            Rectangle {
                objectName: "question"
                width: 320; height: 160; color: "white"
                focus: true
                Keys.onEscapePressed: host.asking = false
            }
        }
    }
    DeskModalLayer { anchors.fill: parent; center: centre }
    Item { NumberAnimation on x { from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }
})";

// A dialog over the page, given as its own QML: `%1`.
const char* const overPage = R"(Rectangle {
    id: host
    color: Desk.bg
    property bool asking: false
    DeskModalCenter { id: centre }
    DeskModalPresenter {
        center: centre
        presented: host.asking
        onCloseRequested: host.asking = false
        dialog: Component { %1 }
    }
    DeskModalLayer { anchors.fill: parent; center: centre }
    Item { NumberAnimation on x { from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }
})";

class ModalLayerMotion : public TimedViewTest {
protected:
    void open()
    {
        ASSERT_TRUE(load("import QtQuick\nimport Tarvik.Design\nimport Tarvik.RideScreen\n", asking));
        run(0.1);
    }
    QQuickItem* panel() const { return find("deskModalFrame"); }
    QQuickItem* picture() const { return find("deskModalPicture"); }
    double backdrop() const { return find("deskModalBackdrop")->opacity(); }
};

TEST_F(ModalLayerMotion, ADialogGrowsInAsItFadesAndItsBackdropFadesOutAfterIt)
{
    open();
    view->setProperty("asking", true);
    run(0.08);
    ASSERT_TRUE(find("question"));
    // Part of the way in: growing from 98 %, half faded in, the backdrop on its way to 50 %.
    EXPECT_GT(panel()->scale(), 0.98);
    EXPECT_LT(panel()->scale(), 1.0);
    EXPECT_GT(panel()->opacity(), 0.1);
    EXPECT_LT(panel()->opacity(), 1.0);
    EXPECT_GT(backdrop(), 0.05);
    EXPECT_LT(backdrop(), 0.5);
    run(0.15);
    EXPECT_DOUBLE_EQ(panel()->scale(), 1.0);
    EXPECT_DOUBLE_EQ(panel()->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(backdrop(), 0.5);
    grab("modal-layer-shown");

    const QRectF at = find("deskModalPanel")->mapRectToScene(QRectF(0, 0, panel()->width(), panel()->height()));
    const QPoint middle = at.center().toPoint();
    EXPECT_EQ(window.grabWindow().pixelColor(middle), QColor(Qt::white)) << "the dialog shows through its picture";

    view->setProperty("asking", false);
    run(0.064);
    EXPECT_GT(backdrop(), 0.05) << "the backdrop fades out";
    EXPECT_LT(backdrop(), 0.5);
    EXPECT_TRUE(find("deskModalLayer")->isVisible());
    // The dialog is gone at once; its last picture fades with the backdrop and takes no input.
    EXPECT_EQ(find("deskModalLayer")->property("center").value<QObject*>()->property("content").value<QObject*>(), nullptr)
        << "the dialog left the layer";
    ASSERT_TRUE(picture()->isVisible());
    EXPECT_GT(picture()->opacity(), 0.05) << "the dialog's picture fades out";
    EXPECT_LT(picture()->opacity(), 1.0);
    window.grabWindow();
    const QImage fading = window.grabWindow();
    EXPECT_GT(fading.pixelColor(middle).lightness(), fading.pixelColor(10, 10).lightness() + 20)
        << "still the white dialog over the fading backdrop: " << fading.pixelColor(middle).name().toStdString();
    grab("modal-layer-fading");
    run(0.12);
    EXPECT_DOUBLE_EQ(backdrop(), 0.0);
    EXPECT_FALSE(picture()->isVisible());
    EXPECT_FALSE(find("deskModalLayer")->isVisible()) << "gone within the hide's 0.15 s";
}

// The dialogs' corners: a plain one and one whose coloured head band fills its upper corners,
// shown and fading out, in both looks; at each corner the dimmed page shows.
TEST_F(ModalLayerMotion, ADialogAndItsHeadBandKeepTheirRoundedCornersShownAndFading)
{
    struct Case {
        const char* name;
        const char* dialog;
    };
    const Case cases[] = {
        {"plain", R"(Rectangle { objectName: "question"; width: 320; height: 160; radius: 16; color: Desk.dayCard })"},
        {"head band", R"(Rectangle {
            objectName: "question"; width: 320; height: 160; radius: 16; color: Desk.dayCard; clip: true
            DeskTopBand { width: parent.width; height: 70; radius: 16; color: "#d02020" }
        })"},
    };
    for (const Case& c : cases) {
        for (const char* look : {"light", "dark"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + look);
            appearance->setChoice(QString::fromLatin1(look));
            delete view; // the last case's page
            ASSERT_TRUE(load("import QtQuick\nimport Tarvik.Design\nimport Tarvik.RideScreen\n",
                             QString::fromLatin1(overPage).arg(QString::fromLatin1(c.dialog)).toUtf8()));
            run(0.1);
            view->setProperty("asking", true);
            run(0.3);
            QQuickItem* shown = find("deskModalPanel");
            {
                SCOPED_TRACE("shown");
                expectCornersCut(window.grabWindow(), shown, 16, true);
            }
            view->setProperty("asking", false);
            run(0.064);
            ASSERT_TRUE(picture()->isVisible());
            window.grabWindow();
            SCOPED_TRACE("fading");
            expectCornersCut(window.grabWindow(), shown, 16, true);
        }
    }
}

// A rider who puts a dialog away with Escape and at once clicks a tab or a button of the page:
// the click lands while the backdrop still fades out, and it acts.
TEST_F(ModalLayerMotion, TheFirstClickAfterADialogClosesReachesThePageWhileTheBackdropFades)
{
    ASSERT_TRUE(load("import QtQuick\nimport Tarvik.Design\nimport Tarvik.RideScreen\n", overButton));
    run(0.1);
    view->setProperty("asking", true);
    run(0.3);
    ASSERT_TRUE(find("question"));
    ASSERT_TRUE(find("question")->hasActiveFocus());
    // A click on the backdrop while the dialog shows closes it and reaches nothing beneath.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(80, 40));
    run(0.3);
    EXPECT_FALSE(view->property("asking").toBool());
    EXPECT_EQ(view->property("clicks").toInt(), 0);

    view->setProperty("asking", true);
    run(0.3);
    QTest::keyClick(&window, Qt::Key_Escape);
    run(0.048);
    ASSERT_FALSE(view->property("asking").toBool()) << "Escape closes the dialog";
    ASSERT_GT(backdrop(), 0.05) << "the backdrop is still fading out";
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(80, 40));
    run(0.016);
    EXPECT_EQ(view->property("clicks").toInt(), 1) << "the first click after Escape did nothing";
    EXPECT_FALSE(view->property("asking").toBool());
}

TEST_F(ModalLayerMotion, UnderReduceMotionADialogComesAndGoesAtOnce)
{
    appearance->setReduceMotion(true);
    open();
    view->setProperty("asking", true);
    run(0.016);
    EXPECT_DOUBLE_EQ(panel()->scale(), 1.0);
    EXPECT_DOUBLE_EQ(panel()->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(backdrop(), 0.5);
    view->setProperty("asking", false);
    run(0.016);
    EXPECT_FALSE(find("deskModalLayer")->isVisible());
}

} // namespace
} // namespace tarvik::testing
