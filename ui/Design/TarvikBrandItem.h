#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// Draws one of the brand's forms: "mark" (or one of its pieces), "wordmark" or "lockup", at the
// size its own height sets, in the caller's ink and accent. VelmoraMark, TarvikWordmarkView and
// TarvikLockup wrap it.
class TarvikBrandItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString form READ form WRITE setForm NOTIFY changed)
    // "arc", "leaf", "body" or empty for the whole mark.
    Q_PROPERTY(QString piece READ piece WRITE setPiece NOTIFY changed)
    // The mark height of a lockup, the ascender of a wordmark; a mark fills the item.
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)

public:
    explicit TarvikBrandItem(QQuickItem* parent = nullptr);

    QString form() const { return formValue; }
    void setForm(const QString& v) { set(formValue, v); }
    QString piece() const { return pieceValue; }
    void setPiece(const QString& v) { set(pieceValue, v); }
    qreal size() const { return sizeValue; }
    void setSize(qreal v) { set(sizeValue, v); }
    QColor ink() const { return inkValue; }
    void setInk(const QColor& v) { set(inkValue, v); }
    QColor accent() const { return accentValue; }
    void setAccent(const QColor& v) { set(accentValue, v); }

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    template<class T>
    void set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        updateSize();
        emit changed();
        update();
    }
    void updateSize();

    QString formValue = QStringLiteral("mark");
    QString pieceValue;
    qreal sizeValue = 30;
    QColor inkValue = Qt::black;
    QColor accentValue = Qt::black;
};

} // namespace tarvik
