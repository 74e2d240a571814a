#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace tarvik {

struct Route;

// The course on show behind the signed-out window: one rideable course of the catalogue drawn at
// random once per backdrop, its display name and its route line in fractions of a square. The
// live riders feed and the 3D world come with the world view, which takes over this backdrop.
class DesktopLiveCourseLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString routeID READ routeID CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QVariantList points READ points CONSTANT)

public:
    explicit DesktopLiveCourseLogic(QObject* parent = nullptr);

    QString routeID() const { return id; }
    QString name() const { return displayName; }
    QVariantList points() const { return line; }

    // The route as {"x", "y"} points within 0...1, north up, its longer side filling the square.
    static QVariantList outline(const Route& route);

private:
    QString id;
    QString displayName;
    QVariantList line;
};

} // namespace tarvik
