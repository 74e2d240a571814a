#pragma once

#include "DeskRideChartItem.h"

#include "ride/analysis/RidePowerCurveComparison.h"

namespace tarvik {

// The ride's best average power at every duration on a logarithmic time axis, over the shaded
// 90-day best when there is one, with marks at 5 s, 1, 5 and 20 min and at a new 90-day best.
// Hovering marks the nearest duration and shows its card; it lights nothing on the page.
class DeskRidePowerCurvePlot : public tarvik::DeskRideChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasBest READ hasBest NOTIFY contentChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY contentChanged)

public:
    explicit DeskRidePowerCurvePlot(QQuickItem* parent = nullptr);

    // The comparison the page shows: the insights' one with beta features on, else the ride's
    // own curve against no best.
    static RidePowerCurveComparison comparisonOf(const DeskRideContext& ctx);
    bool hasBest() const;
    QString caption() const;

protected:
    void draw(QPainter& painter) override;
    void pointerChanged() override;
    void pageFocusChanged() override {}

private:
    std::optional<int> hovered;
};

} // namespace tarvik
