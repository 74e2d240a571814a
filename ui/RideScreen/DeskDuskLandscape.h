#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace tarvik {

// The landscape at dusk behind the ride's loading cover: sky, stars (dark) or soft clouds
// (light), the glowing sun, four ridges that slide apart with `drift` and an optional winding
// road. Drawn anew only when an input changes; movement comes from the caller's `drift`.
class DeskDuskLandscape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal sunX READ sunX WRITE setSunX NOTIFY changed)
    Q_PROPERTY(qreal sunY READ sunY WRITE setSunY NOTIFY changed)
    Q_PROPERTY(bool showRoad READ showRoad WRITE setShowRoad NOTIFY changed)
    Q_PROPERTY(qreal drift READ drift WRITE setDrift NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)

public:
    explicit DeskDuskLandscape(QQuickItem* parent = nullptr);

    qreal sunX() const { return sunXValue; }
    void setSunX(qreal v) { set(sunXValue, v); }
    qreal sunY() const { return sunYValue; }
    void setSunY(qreal v) { set(sunYValue, v); }
    bool showRoad() const { return roadValue; }
    void setShowRoad(bool v) { set(roadValue, v); }
    qreal drift() const { return driftValue; }
    void setDrift(qreal v) { set(driftValue, v); }
    bool dark() const { return darkValue; }
    void setDark(bool v) { set(darkValue, v); }

    void paint(QPainter* painter) override;
    // The same picture for any painter and size, so it can be drawn offscreen too.
    static void draw(QPainter& painter, double w, double h, double sunX, double sunY, bool showRoad, double drift,
                     bool dark);
    // The x at which ridge `layer` (0 farthest) starts in a picture w wide for a drift:
    // −w · drift · (layer + 1) · 0.04, so nearer ridges slide further.
    static double ridgeStart(double w, double drift, int layer);

signals:
    void changed();

private:
    template<class T>
    void set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
        update();
    }

    qreal sunXValue = 0.8;
    qreal sunYValue = 0.5;
    bool roadValue = true;
    qreal driftValue = 0;
    bool darkValue = false;
};

} // namespace tarvik
