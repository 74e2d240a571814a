// The kit's soft shadow: of a rounded shape, or of what an item draws (the letters of a text, a
// painted mark), following that item as it changes.

#include "KitFixture.h"

#include "testing/qt/QtMessageLog.h"

#include <QQmlExpression>

#include <algorithm>

namespace tarvik::testing {
namespace {

int darkness(const QColor& color)
{
    return 255 - color.lightness();
}

// A white "I" in a wide text box on white: its shadow lies round the letter only, so the box's
// empty ends stay white while beside the stroke it is dark; a longer text darkens the ends too.
TEST(DeskShadowView, ASourcesShadowFollowsItsLettersNotItsBox)
{
    KitView view;
    QQuickItem* root = view.load(R"(Item {
        width: 420; height: 220
        Text {
            id: letters
            objectName: "letters"
            x: 40; y: 40; width: 340; height: 140
            text: "I"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 120
            font.bold: true
            color: "white"
        }
        DeskShadow {
            objectName: "shadow"
            anchors.fill: letters
            anchors.margins: -spread
            z: -1
            source: letters
            color: Qt.rgba(0, 0, 0, 0.4)
            radius: 12
            offsetY: 4
        }
    })",
                                 {420, 220});
    ASSERT_TRUE(root);
    QQuickItem* letters = view.item("letters");
    const double stroke = 170; // the centre of the box, on the I
    double edge = 0;
    // Just left of the stroke: the first column, out from the centre, that is not the white I.
    for (double x = stroke; x > 0 && edge == 0; x -= 1)
        if (darkness(view.pixel(letters, {x, 70})) > 8)
            edge = x;
    ASSERT_GT(edge, 0) << "a shadow shows beside the letter";
    EXPECT_GT(darkness(view.pixel(letters, {edge - 2, 70})), 20);
    EXPECT_LE(darkness(view.pixel(letters, {12, 70})), 2) << "the box's empty end casts nothing";
    EXPECT_LE(darkness(view.pixel(letters, {12, 8})), 2);

    QQmlExpression(qmlContext(root), root, QStringLiteral("children[0].text = 'IIIIIIIIIIII'")).evaluate();
    view.settle();
    int endDarkness = 0;
    for (double x = 2; x < 60; x += 1)
        endDarkness = std::max(endDarkness, darkness(view.pixel(letters, {x, 70})));
    EXPECT_GT(endDarkness, 20) << "the new letters cast their own shadow";
}

// Without a source the shadow is of its rounded shape, as before: dark beyond the card's edge.
TEST(DeskShadowView, WithoutASourceTheShapeCastsIt)
{
    KitView view;
    QQuickItem* root = view.load(R"(Item {
        width: 300; height: 200
        DeskShadow {
            anchors.fill: card
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.4)
            radius: 8
            cornerRadius: 12
        }
        Rectangle { id: card; objectName: "card"; x: 60; y: 50; width: 180; height: 100; radius: 12; color: "white" }
    })",
                                 {300, 200});
    ASSERT_TRUE(root);
    QQuickItem* card = view.item("card");
    EXPECT_GT(darkness(view.pixel(card, {90, -2})), 8);
    EXPECT_LE(darkness(view.pixel(card, {90, 50})), 2) << "under the card nothing shows";
}

// A round badge's glow sized from the badge, as the riders' avatars place theirs: growing the
// badge changes the glow's size, its corner and its margins together, and none of them loops
// back through the room the blur needs. Qt writes the anchors' loop to its log, not the engine's.
TEST(DeskShadowView, AGlowWhoseCornerFollowsItsSizeGrowsWithoutABindingLoop)
{
    QtMessageLog log;
    KitView view;
    QQuickItem* root = view.load(R"(Item {
        width: 300; height: 300
        property real size: 80
        property real ring: 2
        Item {
            id: badge
            x: 100; y: 100; width: parent.size; height: parent.size
            DeskShadow {
                objectName: "glow"
                anchors.fill: parent
                anchors.margins: -spread + parent.parent.ring / 2
                radius: parent.width * 0.14
                cornerRadius: width / 2
                lineWidth: parent.parent.ring
                color: Qt.rgba(0, 0, 0, 0.4)
            }
        }
    })",
                                 {300, 300});
    ASSERT_TRUE(root);
    QQuickItem* glow = view.item("glow");
    for (const auto& [size, ring] : {std::pair {104.0, 6.0}, {56.0, 1.5}, {104.0, 3.0}}) {
        root->setProperty("size", size);
        root->setProperty("ring", ring);
        view.settle();
        const double spread = glow->property("spread").toDouble();
        EXPECT_DOUBLE_EQ(glow->width(), size + 2 * spread - ring) << size;
        EXPECT_DOUBLE_EQ(glow->property("cornerRadius").toDouble(), glow->width() / 2) << size;
    }
    EXPECT_EQ(log.count(QStringLiteral("Binding loop")), 0) << log.messages().join(u'\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
