#pragma once

#include "CourseDrawing.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace tarvik {

struct Route;

// Behind the route profile scrub: the hovered distance from the pointer, and the marker there (its
// line, the dot on the profile in the colour of the local grade, the tooltip's two lines and on
// which side of the line it sits).
class DeskRouteProfileScrubLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::DeskCourses* courses READ courses WRITE setCourses NOTIFY changed)
    Q_PROPERTY(QString routeID READ routeID WRITE setRouteID NOTIFY changed)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY changed)
    // The hovered distance in metres; negative: the pointer is elsewhere.
    Q_PROPERTY(qreal hover READ hover WRITE setHover NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(qreal markerX READ markerX NOTIFY changed)
    Q_PROPERTY(qreal dotY READ dotY NOTIFY changed)
    Q_PROPERTY(QString where READ where NOTIFY changed)
    Q_PROPERTY(QString what READ what NOTIFY changed)
    Q_PROPERTY(QColor gradeColor READ gradeColor NOTIFY changed)

public:
    // The marker at a distance on a profile of that size.
    struct Marker {
        double x = 0;
        double y = 0;
        std::string where; // "12.3 km"
        std::string what;  // "240 m · 4.5 %"
        double grade = 0;
    };

    explicit DeskRouteProfileScrubLogic(QObject* parent = nullptr);

    // The distance under a pointer at `x` of a profile `width` wide: the share of the width (the
    // raw x when the profile is 1 pt wide or less), clamped to the course.
    static double distanceAt(double x, double width, double lengthMeters);
    // None for a course without length. `span` is the bands' shared vertical scale.
    static std::optional<Marker> marker(const Route& route, double distance, double width, double height, double span);
    // The tooltip's left edge: 10 pt right of the line, or its right edge 10 pt left of the line
    // when it would not fit.
    Q_INVOKABLE static double tooltipX(double markerX, double tooltipWidth, double width);
    // Sets `hover` from a pointer position.
    Q_INVOKABLE void point(double x);
    Q_INVOKABLE void leave() { setHover(-1); }

    DeskCourses* courses() const { return model; }
    void setCourses(DeskCourses* value);
    QString routeID() const { return id; }
    void setRouteID(const QString& value);
    qreal width() const { return w; }
    void setWidth(qreal value);
    qreal height() const { return h; }
    void setHeight(qreal value);
    qreal hover() const { return hovered; }
    void setHover(qreal value);
    bool shown() const { return current.has_value(); }
    qreal markerX() const { return current ? current->x : 0; }
    qreal dotY() const { return current ? current->y : 0; }
    QString where() const { return current ? QString::fromStdString(current->where) : QString(); }
    QString what() const { return current ? QString::fromStdString(current->what) : QString(); }
    QColor gradeColor() const;

signals:
    void changed();

private:
    void update();
    std::optional<Route> route() const;

    QPointer<DeskCourses> model;
    QMetaObject::Connection modelConnection;
    QString id;
    qreal w = 0;
    qreal h = 0;
    qreal hovered = -1;
    std::optional<Marker> current;
};

} // namespace tarvik
