// The number ruler under the rider's pointer: a drag moves the ruler under the marker (right
// lowers the number) in whole columns from where the drag began, held inside the range; the wheel
// steps one whole number a notch and never leaves the range.

#include "KitFixture.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QWheelEvent>

namespace tarvik::testing {
namespace {

constexpr auto rulerBody = R"(
Item {
    width: 400; height: 100
    property int picked: 72
    NumberRuler {
        objectName: "ruler"
        width: 400
        value: parent.picked
        lower: 60
        upper: 80
        label: "Weight"
        unit: "kg"
        onEdited: (v) => parent.picked = v
    }
})";

int picked(const KitView& view)
{
    return view.root()->property("picked").toInt();
}

struct DragCase {
    const char* name;
    std::vector<int> moves; // horizontal offsets from the press, in order
    int value;              // the number when the drag ends
};

class NumberRulerDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(NumberRulerDrag, TheValueFollowsTheDragInWholeColumnsFromWhereItBegan)
{
    const DragCase c = GetParam();
    KitView view;
    ASSERT_TRUE(view.load(QString::fromLatin1(rulerBody), {400, 100}));
    QQuickItem* ruler = view.item("ruler");
    ASSERT_TRUE(ruler);
    const QPointF from {200, 40};
    view.press(ruler, from);
    for (int dx : c.moves)
        view.move(ruler, from + QPointF(dx, 0));
    view.release(ruler, from + QPointF(c.moves.back(), 0));
    EXPECT_EQ(picked(view), c.value);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();

    // A later drag starts from the value the last one left.
    const QPointF again {150, 40};
    view.move(ruler, again);
    view.press(ruler, again);
    view.move(ruler, again + QPointF(12, 0));
    view.move(ruler, again + QPointF(24, 0));
    view.release(ruler, again + QPointF(24, 0));
    EXPECT_EQ(picked(view), std::max(60, c.value - 2));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, NumberRulerDrag,
    ::testing::Values(DragCase {"RightLowers", {10, 20, 36}, 69}, DragCase {"LeftRaises", {-10, -36}, 75},
                      DragCase {"HalfAColumnRoundsAwayFromZero", {3, 6}, 71},
                      DragCase {"LessThanHalfAColumnKeepsTheNumber", {3, 5}, 72},
                      DragCase {"PastTheUpperBoundHoldsAtIt", {-60, -150}, 80},
                      DragCase {"TurningBackUndoesTheClampAtOnce", {-60, -150, -24}, 74},
                      DragCase {"PastTheLowerBoundHoldsAtIt", {100, 199}, 60}),
    [](const auto& info) { return std::string(info.param.name); });

void wheel(KitView& view, QQuickItem* item, int notches)
{
    const QPointF at = item->mapToScene({200, 40});
    QWheelEvent event(at, view.window()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.window(), &event);
    view.settle();
}

TEST(NumberRulerWheel, ANotchStepsOneWholeNumberAndTheRangeHoldsIt)
{
    KitView view;
    ASSERT_TRUE(view.load(QString::fromLatin1(rulerBody), {400, 100}));
    QQuickItem* ruler = view.item("ruler");
    ASSERT_TRUE(ruler);
    wheel(view, ruler, 1);
    const int once = picked(view);
    EXPECT_EQ(std::abs(once - 72), 1);
    wheel(view, ruler, -1);
    EXPECT_EQ(picked(view), 72) << "the other way undoes it";
    // Far on in one direction: the range's bound, never past it.
    for (int i = 0; i < 60; ++i)
        wheel(view, ruler, 1);
    EXPECT_EQ(picked(view), once > 72 ? 80 : 60);
}

// The ruler fades its ends out and keeps the middle third whole: a tick a sixth of the width
// from the centre is as strong as one at the centre would be, one in the outer third fainter.
TEST(NumberRulerLook, TheTicksFadeOnlyInTheOuterThirds)
{
    KitView view;
    QQuickItem* root = view.load(R"(Rectangle {
        width: 400; height: 100
        color: "white"
        NumberRuler { objectName: "ruler"; width: 400; value: 72; lower: 0; upper: 200; tickInk: "black"; numberInk: "black" }
    })",
                                 {400, 100});
    ASSERT_TRUE(root);
    QQuickItem* ruler = view.item("ruler");
    // Twelve points a column: 72 at the centre (200), 70 at 176, 80 at 296; both strong (0.9).
    const int strong = qRound(255 * (1 - 0.9));
    EXPECT_NEAR(view.pixel(ruler, {175, 20}).red(), strong, 3) << "in the middle third: whole";
    const double fade = (400 - 296) / (400 / 3.0);
    EXPECT_NEAR(view.pixel(ruler, {295, 20}).red(), qRound(255 * (1 - 0.9 * fade)), 4) << "in the outer third: fading";
    EXPECT_GT(view.pixel(ruler, {295, 20}).red(), strong + 30);
}

} // namespace
} // namespace tarvik::testing
