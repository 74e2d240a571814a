// An event's going count alone in a window: secondary text in the second ink with equal-width
// digits, so a count keeps its width as riders sign up; nothing for an event without one.

#include "Testing/QmlViewHost.h"
#include "Design/KitColor.h"
#include "design/Desk.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(DeskGoingCountView, ACountKeepsItsWidthAsItsDigitsChangeAndNoneShowsNothing)
{
    QmlViewHost view;
    ASSERT_TRUE(view.load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Events
        Rectangle {
            width: 300; height: 100
            color: Desk.bg
            Column {
                DeskGoingCount { objectName: "ones"; going: "11 going" }
                DeskGoingCount { objectName: "eights"; going: "88 going" }
                DeskGoingCount { objectName: "capped"; going: "1 of 20 going" }
                DeskGoingCount { objectName: "cappedFull"; going: "8 of 20 going" }
                DeskGoingCount { objectName: "none"; going: "" }
            }
        })",
                          {300, 100}))
        << view.errors.toStdString();
    view.settle();
    const auto width = [&](const char* name) { return view.item(name)->implicitWidth(); };
    EXPECT_GT(width("ones"), 0);
    EXPECT_NEAR(width("ones"), width("eights"), 0.5);
    EXPECT_NEAR(width("capped"), width("cappedFull"), 0.5);
    EXPECT_FALSE(view.item("none")->isVisible());
    EXPECT_EQ(view.item("ones")->property("color").value<QColor>().rgb(), toQColor(Desk::ink2, false).rgb());
}

} // namespace
} // namespace tarvik::testing
