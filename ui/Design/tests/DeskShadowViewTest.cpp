// The kit's soft shadow: of a rounded shape, or of what an item draws (the letters of a text, a
// painted mark), following that item as it changes.

#include "KitFixture.h"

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

} // namespace
} // namespace tarvik::testing
