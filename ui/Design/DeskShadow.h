#pragma once

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarvik {

// A soft shadow or glow of a rounded shape, drawn without shader effects (the kit also runs on
// the software renderer). Place it behind the shape with `anchors.fill: shape` and
// `anchors.margins: -spread`: it draws the shape (filled, or stroked when lineWidth > 0) blurred
// by `radius` and moved by the offsets, in the room `spread` leaves around it.
//
// With a `source` the shadow is that item's own silhouette instead (the letters of a text, a
// painted mark): its texts, painted items and rectangles, with their descendants, by their
// coverage. Place it the same way, filling the source. It follows changes of the source's tree.
class DeskShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY changed)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY changed)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed)
    // Its own signal, sent only when the room itself changes: a corner bound to the size (`width /
    // 2`) must not re-run the margins that set that size.
    Q_PROPERTY(qreal spread READ spread NOTIFY spreadChanged)
    Q_PROPERTY(QQuickItem* source READ source WRITE setSource NOTIFY changed)

public:
    explicit DeskShadow(QQuickItem* parent = nullptr);
    ~DeskShadow() override;

    QColor color() const { return colorValue; }
    void setColor(const QColor& c) { set(colorValue, c); }
    qreal radius() const { return radiusValue; }
    void setRadius(qreal r) { set(radiusValue, r); }
    qreal cornerRadius() const { return cornerValue; }
    void setCornerRadius(qreal r) { set(cornerValue, r); }
    qreal offsetX() const { return offsetXValue; }
    void setOffsetX(qreal x) { set(offsetXValue, x); }
    qreal offsetY() const { return offsetYValue; }
    void setOffsetY(qreal y) { set(offsetYValue, y); }
    qreal lineWidth() const { return lineWidthValue; }
    void setLineWidth(qreal w) { set(lineWidthValue, w); }
    QQuickItem* source() const { return sourceItem; }
    void setSource(QQuickItem* item);

    // The room the blur and offsets need on each side of the shape.
    qreal spread() const;

    void paint(QPainter* painter) override;

signals:
    void changed();
    void spreadChanged();

private slots:
    void sourceChanged();
    void sourceTreeChanged();

private:
    void watchSource();
    void unwatchSource();
    template<class T>
    void set(T& member, const T& value)
    {
        if (member == value)
            return;
        const qreal room = spread();
        member = value;
        emit changed();
        if (spread() != room)
            emit spreadChanged();
        update();
    }

    QColor colorValue = QColor(0, 0, 0, 80);
    qreal radiusValue = 4;
    qreal cornerValue = 0;
    qreal offsetXValue = 0;
    qreal offsetYValue = 0;
    qreal lineWidthValue = 0;
    QPointer<QQuickItem> sourceItem;
    std::vector<QMetaObject::Connection> watches;
};

} // namespace tarvik
