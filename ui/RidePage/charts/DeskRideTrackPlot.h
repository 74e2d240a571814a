#pragma once

#include "DeskRideChartItem.h"
#include "DeskRideMapView.h"

#include "ride/page/RidePageSelection.h"
#include "ride/page/RideTrack.h"
#include "ride/page/RideTrackCamera.h"

#include <QVariantAnimation>

namespace tarvik {

// The map of the ridden track beside the profile chart, drawn by us on a plain dark ground (no
// tiles): the casing and the track, translucent bands along the timed climbs with their badges,
// the lit stretches over a dimmed track, start and finish marks and the page's cursor. Hovering
// writes the ride second under the pointer; the full-size map pans and zooms and flies to the
// selected stretch.
class DeskRideTrackPlot : public tarvik::DeskRideChartItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selects READ selects WRITE setSelects NOTIFY optionsChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY optionsChanged)
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY trackChanged)
    Q_PROPERTY(tarvik::DeskRideMapView camera READ cameraMap NOTIFY cameraChanged)
    Q_PROPERTY(tarvik::DeskRideMapView goal READ goalMap NOTIFY cameraChanged)

public:
    explicit DeskRideTrackPlot(QQuickItem* parent = nullptr);

    bool selects() const { return selecting; }
    void setSelects(bool on);
    bool interactive() const { return active; }
    void setInteractive(bool on);
    bool hasTrack() const { return track.has_value(); }
    DeskRideMapView cameraMap() const;
    DeskRideMapView goalMap() const;

    Q_INVOKABLE void zoomBy(double factor, double x, double y);
    Q_INVOKABLE void panBy(double dx, double dy);

    // Whether a ride's records give a track to draw.
    static bool drawable(const DeskRideContext& ctx);

signals:
    void optionsChanged();
    void trackChanged();
    void cameraChanged();

protected:
    void draw(QPainter& painter) override;
    void pointerChanged() override;
    void pageFocusChanged() override;
    void rebuild() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend struct DeskRideTrackPlotInternals;
    // The view point of a recorded second; the origin without a track.
    QPointF pointOf(int second) const;
    struct Climb {
        RideTrack::ClimbMark mark;
        std::vector<RideTrack::Point> line;
    };
    bool selecting = false;
    bool active = true;
    std::optional<RideTrack> track;
    std::vector<Climb> climbs;
    RideTrackCamera view;
    RideTrackCamera from;
    RideTrackCamera to;
    QVariantAnimation flight;
    std::optional<RidePageSelection> shownSelection;
    std::optional<QPointF> grab;

    std::optional<RideSecondRange> framedRange() const;
    void setView(const RideTrackCamera& camera);
};

} // namespace tarvik
