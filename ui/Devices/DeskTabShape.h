#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The open slot's tab joined to the sources panel under it: one closed outline through the
// corners of DeskTabOutline, each rounded by its own radius, filled and stroked. It draws from
// `tab` and `panel` (in its own coordinates), whatever its size.
class DeskTabShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF tab READ tab WRITE setTab NOTIFY shapeChanged)
    Q_PROPERTY(QRectF panel READ panel WRITE setPanel NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY shapeChanged)

public:
    explicit DeskTabShape(QQuickItem* parent = nullptr);

    QRectF tab() const { return tabRect; }
    void setTab(const QRectF& value);
    QRectF panel() const { return panelRect; }
    void setPanel(const QRectF& value);
    qreal radius() const { return cornerRadius; }
    void setRadius(qreal value);
    QColor fillColor() const { return fill; }
    void setFillColor(const QColor& value);
    QColor strokeColor() const { return stroke; }
    void setStrokeColor(const QColor& value);
    qreal strokeWidth() const { return width; }
    void setStrokeWidth(qreal value);

    // The outline path, starting and closing at the middle of the tab's top edge.
    static QPainterPath path(const QRectF& tab, const QRectF& panel, qreal radius);
    void paint(QPainter* painter) override;

signals:
    void shapeChanged();

private:
    QRectF tabRect;
    QRectF panelRect;
    qreal cornerRadius = 16;
    QColor fill;
    QColor stroke;
    qreal width = 1.5;
};

} // namespace tarvik
