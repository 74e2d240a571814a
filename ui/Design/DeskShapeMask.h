#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The hit area of a rounded shape for `containmentMask`: a point counts only inside the
// rounded rectangle (a circle or capsule when the radius is half the shorter side).
class DeskShapeMask : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal width MEMBER width NOTIFY changed)
    Q_PROPERTY(qreal height MEMBER height NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER radius NOTIFY changed)

public:
    explicit DeskShapeMask(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE bool contains(const QPointF& point) const;

signals:
    void changed();

private:
    qreal width = 0;
    qreal height = 0;
    qreal radius = 0;
};

} // namespace tarvik
