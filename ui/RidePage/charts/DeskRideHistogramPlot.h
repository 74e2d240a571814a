#pragma once

#include "DeskRideChartItem.h"

#include "ride/page/RideHistogram.h"

namespace tarvik {

// The bars of a power, heart-rate or cadence distribution: one bar per band, split into the
// seconds of each zone it holds, the selection's bar in front of the faint whole ride. Hovering a
// band shows its card and lights every stretch of the ride spent in it.
class DeskRideHistogramPlot : public tarvik::DeskRideChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString caption READ caption NOTIFY contentChanged)

public:
    explicit DeskRideHistogramPlot(QQuickItem* parent = nullptr);
    QString caption();

protected:
    void draw(QPainter& painter) override;
    void pointerChanged() override;
    void pageFocusChanged() override;
    void rebuild() override;

private:
    DeskRideSeriesMemo memo;
    std::optional<int> hovered;

    std::optional<RideHistogram> model();
    static RideChartPlot plotOf(double width, double height);
};

} // namespace tarvik
