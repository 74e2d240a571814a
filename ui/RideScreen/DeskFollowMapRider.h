#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The rider marker of the 2D ride map, 60 × 60: a white disc of 34 with a soft shadow and an
// arrowhead in `color` pointing up (the direction of travel). It takes no input.
class DeskFollowMapRider : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit DeskFollowMapRider(QQuickItem* parent = nullptr);

    QColor color() const { return colorValue; }
    void setColor(const QColor& c);
    void paint(QPainter* painter) override;

signals:
    void colorChanged();

private:
    QColor colorValue;
};

} // namespace tarvik
