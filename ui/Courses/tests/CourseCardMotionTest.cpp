// The course card's hover look on virtual time, frame by frame: the pointer over an open course
// brings its border and its 1 % growth in on a 0.15 s ease-out, most of the way in the first half.

#include "Testing/TimedViewTest.h"

namespace tarvik::testing {
namespace {

class CourseCardMotion : public TimedViewTest {};

TEST_F(CourseCardMotion, HoveringAnOpenCourseEasesItsBorderAndGrowthIn)
{
    ASSERT_TRUE(load("import QtQuick\nimport Tarvik.Courses\n", R"(Item {
        DeskCourseCard {
            objectName: "card"
            x: 100; y: 100; width: 360; height: 270
            courses: null
            course: ({ id: "open-coast", name: "Coast Road", open: true, loop: false, shortLength: "9 km",
                       gainMeters: 40, facts: "9 km, 40 m" })
        }
        // A beat that never stops keeps the animation driver running, so every animation starts
        // counting from the virtual frame it starts on.
        Item { NumberAnimation on x { from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }
    })"));
    run(0.1);
    QQuickItem* border = find("cardBorder");
    ASSERT_TRUE(border);
    const auto alpha = [&] { return border->property("border").value<QObject*>()->property("color").value<QColor>().alphaF(); };
    const auto scale = [&] { return border->parentItem()->scale(); };
    ASSERT_DOUBLE_EQ(alpha(), 0.0);

    QTest::mouseMove(&window, QPoint(280, 235));
    run(0.064);
    const double partway = alpha(), grown = scale();
    run(0.2);
    const double full = alpha();
    ASSERT_GT(full, 0.0);
    // Past half way at under half the time: an ease-out (a linear change would stand at 0.43).
    EXPECT_GT(partway / full, 0.55) << "the border comes in fast, then settles";
    EXPECT_GT((grown - 1) / 0.01, 0.55) << "and so does the growth";
    EXPECT_DOUBLE_EQ(scale(), 1.01);
}

} // namespace
} // namespace tarvik::testing
