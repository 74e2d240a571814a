#pragma once

#include "DeskRideChartItem.h"
#include "DeskRideLegendItem.h"

#include "ride/page/RideRepChart.h"

namespace tarvik {

// Heart rate per work interval (average and highest against the first interval's average) or
// its fall a minute after each interval (the band between the two lines), one slot per repeat.
// Hovering a slot marks it, shows its card and lights the interval's seconds.
class DeskRideRepPlot : public tarvik::DeskRideChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<tarvik::DeskRideLegendItem> legend READ legend NOTIFY contentChanged)

public:
    explicit DeskRideRepPlot(QQuickItem* parent = nullptr);
    QList<DeskRideLegendItem> legend() const;

protected:
    void draw(QPainter& painter) override;
    void pointerChanged() override;
    void rebuild() override;
    void pageFocusChanged() override {}

private:
    std::optional<RideRepChart> chart;
    std::optional<int> hovered;
};

} // namespace tarvik
