#pragma once

#include <QPointF>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A library artwork, drawn rather than shipped: a rolling landscape with a road for the day or
// the night, filling its frame around a focus point (aspect fill, the focus kept in view). An
// unknown name draws nothing. Decoration: hidden from assistive technology by the view.
class DeskLibraryArt : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QPointF focusPoint READ focusPoint WRITE setFocusPoint NOTIFY changed)
    // The artwork is clipped to a rounded rectangle of this corner radius (0: square).
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)

public:
    explicit DeskLibraryArt(QQuickItem* parent = nullptr);

    QString name() const { return artName; }
    void setName(const QString& value);
    bool dark() const { return night; }
    void setDark(bool value);
    QPointF focusPoint() const { return point; }
    void setFocusPoint(QPointF value);
    qreal cornerRadius() const { return corner; }
    void setCornerRadius(qreal value);

    // The size the artwork is drawn at before it is fitted to the frame.
    static QSizeF canvas() { return {1200, 800}; }
    // Where the canvas lands in a frame of that size: covering it, shifted by the focus.
    static QRectF placement(QSizeF frame, QPointF focus);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QString artName;
    bool night = false;
    QPointF point {0.5, 0.5};
    qreal corner = 0;
};

} // namespace tarvik
