#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A pictogram drawn at any square size in a given colour: `Icon { name: "heart-fill" }` for a
// desktop icon, or `Icon { symbol: "bolt.fill" }` for a platform symbol name. The fill path is
// filled, the outline stroked with a width that grows with the size (round caps and joins).
// A name that is neither draws nothing but still takes its space.
class IconItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Icon)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Whether the name or symbol has a drawing.
    Q_PROPERTY(bool known READ known NOTIFY knownChanged)

public:
    explicit IconItem(QQuickItem* parent = nullptr);

    QString name() const { return nameValue; }
    void setName(const QString& name);
    QString symbol() const { return symbolValue; }
    void setSymbol(const QString& symbol);
    qreal size() const { return sizeValue; }
    void setSize(qreal size);
    QColor color() const { return colorValue; }
    void setColor(const QColor& color);
    bool known() const { return !file.isEmpty(); }

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void symbolChanged();
    void sizeChanged();
    void colorChanged();
    void knownChanged();

private:
    void resolveFile();

    QString nameValue;
    QString symbolValue;
    QString file;
    qreal sizeValue = 16;
    QColor colorValue = Qt::black;
};

} // namespace tarvik
