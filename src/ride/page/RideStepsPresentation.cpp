/*
 * Picks the layout by first match, so a side widget stays a list even with the table style or 12
 * intervals.
 */
#include "ride/page/RideStepsPresentation.h"

namespace tarvik {

RideStepsPresentation stepsPresentation(const RideWidget& widget, std::size_t intervals)
{
    if (widget.size == RideWidgetSize::side)
        return RideStepsPresentation::list;
    if (widget.stepsStyle == RideWidget::StepsStyle::table || intervals >= 9)
        return RideStepsPresentation::table;
    return RideStepsPresentation::cards;
}

} // namespace tarvik
