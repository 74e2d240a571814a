#pragma once

#include "CourseDrawing.h"

#include <QColor>
#include <QImage>
#include <QRectF>

namespace tarvik {

// A course as a still map with its route, from the shared snapshot cache: the ground colour
// until the still is ready, then the still stretched over the whole item. A change of course,
// size (to the whole point) or look asks the cache again.
class DeskRouteSnapshot : public tarvik::CourseDrawing {
    Q_OBJECT
    QML_ELEMENT
    // Where the route goes, in fractions of the still.
    Q_PROPERTY(QRectF routeBox READ routeBox WRITE setRouteBox NOTIFY drawingChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY drawingChanged)
    // Shown while there is no still.
    Q_PROPERTY(QColor ground READ ground WRITE setGround NOTIFY drawingChanged)
    // The route line and the start ring.
    Q_PROPERTY(QColor line READ line WRITE setLine NOTIFY drawingChanged)
    // The top corners are rounded by this much, for a still along the top of a rounded card.
    Q_PROPERTY(qreal topRadius READ topRadius WRITE setTopRadius NOTIFY drawingChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit DeskRouteSnapshot(QQuickItem* parent = nullptr);

    QRectF routeBox() const { return box; }
    void setRouteBox(const QRectF& value);
    bool dark() const { return isDark; }
    void setDark(bool value);
    QColor ground() const { return groundColor; }
    void setGround(const QColor& value);
    QColor line() const { return lineColor; }
    void setLine(const QColor& value);
    qreal topRadius() const { return radius; }
    void setTopRadius(qreal value);
    bool ready() const { return !shown.isNull(); }

    void paint(QPainter* painter) override;

signals:
    void readyChanged();

protected:
    void geometryChange(const QRectF& next, const QRectF& old) override;

private:
    void load();
    QString identity() const;

    QRectF box {0.1, 0.26, 0.8, 0.5};
    bool isDark = false;
    qreal radius = 0;
    QColor groundColor = QColor(0xEE, 0xEE, 0xEE);
    QColor lineColor = QColor(0xF5, 0xA6, 0x23);
    QString loaded;
    int generation = 0;
    QImage shown;
};

} // namespace tarvik
