#pragma once

#include "DeskRideChartItem.h"

#include "ride/page/DeskRideProfileData.h"
#include "ride/page/RideProfileDrawing.h"

#include <QImage>

namespace tarvik {

// The canvas of the ride profile chart: planned blocks, power, heart-rate and cadence traces,
// step markers, the FTP line, the lit ranges and the cursor on one time axis. Hovering writes
// the page's hovered second; with `tools`, a drag selects a range, a click picks a planned block
// and a double click clears the selection. `card` is the readout at the cursor second.
class DeskRideProfilePlot : public tarvik::DeskRideChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int smoothing READ smoothing WRITE setSmoothing NOTIFY seriesChanged)
    Q_PROPERTY(bool showPower READ isShowPower WRITE setShowPower NOTIFY seriesChanged)
    Q_PROPERTY(bool showHeartRate READ isShowHeartRate WRITE setShowHeartRate NOTIFY seriesChanged)
    Q_PROPERTY(bool showCadence READ isShowCadence WRITE setShowCadence NOTIFY seriesChanged)
    Q_PROPERTY(bool showPlan READ isShowPlan WRITE setShowPlan NOTIFY seriesChanged)
    Q_PROPERTY(bool tools READ isTools WRITE setTools NOTIFY seriesChanged)
    Q_PROPERTY(bool compact READ isCompact WRITE setCompact NOTIFY seriesChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY cardChanged)
    Q_PROPERTY(int seriesBuilt READ seriesBuilt NOTIFY painted)

public:
    explicit DeskRideProfilePlot(QQuickItem* parent = nullptr);

    int smoothing() const { return smooth; }
    void setSmoothing(int seconds);
    bool isShowPower() const { return showPower; }
    void setShowPower(bool on) { setFlag(showPower, on); }
    bool isShowHeartRate() const { return showHeartRate; }
    void setShowHeartRate(bool on) { setFlag(showHeartRate, on); }
    bool isShowCadence() const { return showCadence; }
    void setShowCadence(bool on) { setFlag(showCadence, on); }
    bool isShowPlan() const { return showPlan; }
    void setShowPlan(bool on) { setFlag(showPlan, on); }
    bool isTools() const { return tools; }
    void setTools(bool on) { setFlag(tools, on); }
    bool isCompact() const { return compact; }
    void setCompact(bool on) { setFlag(compact, on); }
    bool dragging() const { return drag.has_value(); }
    int seriesBuilt() const { return memo.seriesBuilt(); }

    // The gesture by hand, for tests and the keyboard: press, move and release at x.
    Q_INVOKABLE void pressAt(double x);
    Q_INVOKABLE void dragTo(double x);
    Q_INVOKABLE void releaseAt(double x, bool doubleClick = false);
    // The page second under an x of the chart.
    Q_INVOKABLE int secondAt(double x);

    // Paints into any painter at this size (benchmarks); `forgetLayers` drops the kept images of
    // the still layers, so the next paint draws everything.
    void drawAt(QPainter& painter, double width, double height);
    void forgetLayers();

signals:
    void seriesChanged();

protected:
    void draw(QPainter& painter) override;
    void pointerChanged() override;
    void pageFocusChanged() override;
    void rebuild() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    int smooth = 30;
    bool showPower = true;
    bool showHeartRate = true;
    bool showCadence = false;
    bool showPlan = true;
    bool tools = false;
    bool compact = false;
    DeskRideProfileMemo memo;
    std::optional<RideProfileGesture> gesture;
    std::optional<RideProfileGesture::Drag> drag;
    bool doubled = false;

    enum Layer { below = 1, outline = 2, above = 4, focusLayers = 8 };
    struct Layers {
        double width = -1, height = 0, ratio = 0;
        bool dark = false;
        int smoothing = 0, series = 0, built = -1;
        bool operator==(const Layers&) const = default;
    };
    Layers layersKey;
    QImage belowImage;
    QImage aboveImage;

    void drawLayers(QPainter& painter, double width, double height, int layers);
    void setFlag(bool& flag, bool on);
    const DeskRideProfileData* data();
    DeskRidePlotFrame frame(const DeskRideProfileData& data, double width, double height) const;
    void updateCard();
};

} // namespace tarvik
