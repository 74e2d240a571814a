#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The R of the first-ride badge, 7 points tall, centred in the square of the item's width, in
// `color` (non-zero fill, so the counter stays open).
class RookieShapeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RookieShape)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit RookieShapeItem(QQuickItem* parent = nullptr);

    QColor color() const { return colorValue; }
    void setColor(const QColor& c);
    void paint(QPainter* painter) override;

    // The letter's path in `rect`.
    static QPainterPath path(const QRectF& rect);

signals:
    void colorChanged();

private:
    QColor colorValue = Qt::white;
};

} // namespace tarvik
