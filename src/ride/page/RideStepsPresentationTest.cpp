/*
 * Pins how a steps widget is shown, as a list, a table or cards, from its size, its stored style
 * and the number of intervals.
 */
#include "ride/page/RideStepsPresentation.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RideStepsPresentationTest, SideListTableOnRequestOrFromNineIntervalsElseCards)
{
    using P = RideStepsPresentation;
    using S = RideWidget::StepsStyle;
    struct Case {
        RideWidgetSize size;
        S style;
        std::size_t intervals;
        P shown;
    };
    // At medium size nine intervals override a request for cards, while eight at large size do
    // not; no intervals at all still expects cards.
    const Case cases[] = {
        {RideWidgetSize::side, S::table, 3, P::list},
        {RideWidgetSize::side, S::cards, 12, P::list},
        {RideWidgetSize::large, S::table, 2, P::table},
        {RideWidgetSize::large, S::cards, 8, P::cards},
        {RideWidgetSize::medium, S::cards, 9, P::table},
        {RideWidgetSize::small, S::cards, 0, P::cards},
    };
    for (const auto& c : cases) {
        RideWidget w;
        w.kind = RideWidgetKind::steps;
        w.size = c.size;
        w.stepsStyle = c.style;
        EXPECT_EQ(stepsPresentation(w, c.intervals), c.shown) << static_cast<int>(c.size) << " " << c.intervals;
    }
}

} // namespace
} // namespace tarvik
