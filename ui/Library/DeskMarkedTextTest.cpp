#include "DeskMarkedText.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeskMarkedTextTest, MarksTheRunsAndEscapesEverythingElse)
{
    const QColor sun(0xff, 0x8a, 0x00);
    EXPECT_EQ(DeskMarkedText::styled(QStringLiteral("Sweet <spot> & tempo"), {0, 5, 15, 20}, sun, false),
              QStringLiteral("<font color=\"#ff8a00\">Sweet</font> &lt;spot&gt; &amp; <font color=\"#ff8a00\">tempo</font>"));
    EXPECT_EQ(DeskMarkedText::styled(QStringLiteral("…hill repeats"), {1, 5}, sun, true),
              QStringLiteral("…<font color=\"#ff8a00\"><b>hill</b></font> repeats"));
    // Marks past the end, backwards or overlapping the one before are left out; none: the text.
    EXPECT_EQ(DeskMarkedText::styled(QStringLiteral("Ramp"), {2, 9, 3, 1, 0, 2, 1, 3}, sun, false),
              QStringLiteral("<font color=\"#ff8a00\">Ra</font>mp"));
    EXPECT_EQ(DeskMarkedText::styled(QStringLiteral("a<b"), {}, sun, true), QStringLiteral("a&lt;b"));
}

} // namespace
} // namespace tarvik
