#pragma once

#include "DeskRideChartItem.h"

namespace tarvik {

// The spark of the fitness widget: fatigue and fitness over the days up to the ride, a rule and
// two rings on the hovered day, whose card it hands to its view. It lights nothing on the page.
class DeskRideFitnessPlot : public tarvik::DeskRideChartItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DeskRideFitnessPlot(QQuickItem* parent = nullptr);

protected:
    void draw(QPainter& painter) override;
    void pointerChanged() override;
    void pageFocusChanged() override {}
};

} // namespace tarvik
