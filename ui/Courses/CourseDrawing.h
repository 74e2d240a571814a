#pragma once

#include "desktop/courses/DeskCourses.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace tarvik {

// What the course drawings share: the course they draw, looked up by id in the courses model
// (or handed over), and an optional distance window (`spanFrom` < 0: the whole course). Redrawn when any changes.
class CourseDrawing : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(tarvik::DeskCourses* courses READ courses WRITE setCourses NOTIFY drawingChanged)
    Q_PROPERTY(QString routeID READ routeID WRITE setRouteID NOTIFY drawingChanged)
    // A course handed over as it is (a Route in a variant), for a page that holds the course
    // itself; it wins over `routeID`.
    Q_PROPERTY(QVariant course READ course WRITE setCourse NOTIFY drawingChanged)
    Q_PROPERTY(qreal spanFrom READ spanFrom WRITE setSpanFrom NOTIFY drawingChanged)
    Q_PROPERTY(qreal spanTo READ spanTo WRITE setSpanTo NOTIFY drawingChanged)
    // The drawing is clipped to a rounded rectangle of this corner radius (0: square); with
    // `bottomCornersOnly` only its lower corners are rounded (a strip along a card's foot), with
    // `topCornersOnly` only its upper ones (a picture across a card's or a sheet's head).
    Q_PROPERTY(qreal corner READ corner WRITE setCorner NOTIFY drawingChanged)
    Q_PROPERTY(bool bottomCornersOnly READ bottomCornersOnly WRITE setBottomCornersOnly NOTIFY drawingChanged)
    Q_PROPERTY(bool topCornersOnly READ topCornersOnly WRITE setTopCornersOnly NOTIFY drawingChanged)
    QML_ANONYMOUS

public:
    explicit CourseDrawing(QQuickItem* parent = nullptr);

    DeskCourses* courses() const { return model; }
    void setCourses(DeskCourses* value);
    QString routeID() const { return id; }
    void setRouteID(const QString& value);
    QVariant course() const { return given; }
    void setCourse(const QVariant& value);
    qreal spanFrom() const { return from; }
    void setSpanFrom(qreal value);
    qreal spanTo() const { return to; }
    void setSpanTo(qreal value);
    qreal corner() const { return cornerRadius; }
    void setCorner(qreal value);
    bool bottomCornersOnly() const { return onlyBelow; }
    void setBottomCornersOnly(bool value);
    bool topCornersOnly() const { return onlyAbove; }
    void setTopCornersOnly(bool value);

    std::optional<Route> route() const;
    std::optional<std::pair<double, double>> span() const;

signals:
    void drawingChanged();

protected:
    // Clips what follows to the rounded rectangle of `corner`, when it has one.
    void clipToCorners(QPainter* painter) const;

private:
    QPointer<DeskCourses> model;
    QMetaObject::Connection modelConnection;
    QString id;
    QVariant given;
    qreal from = -1;
    qreal to = -1;
    qreal cornerRadius = 0;
    bool onlyBelow = false;
    bool onlyAbove = false;
};

} // namespace tarvik
