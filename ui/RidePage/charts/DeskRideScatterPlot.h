#pragma once

#include "DeskRideChartItem.h"

#include "ride/page/RideScatterFrame.h"

namespace tarvik {

// Power against heart rate, one dot per 5 s of riding: grey dots, the selection's dots in the
// accent colour on top, and a ring on the hovered dot, whose 5 s are lit on the page.
class DeskRideScatterPlot : public tarvik::DeskRideChartItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DeskRideScatterPlot(QQuickItem* parent = nullptr);

protected:
    void draw(QPainter& painter) override;
    void pointerChanged() override;
    void rebuild() override;

private:
    std::vector<RideScatterPoint> points;
    std::optional<int> hovered;

    std::optional<RideScatterFrame> frame() const;
};

} // namespace tarvik
