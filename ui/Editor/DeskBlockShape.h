#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The small profile drawing of a preset, a starter or a block: its silhouette filled with
// horizontal zone gradients, free rides as a dashed line near the bottom. `segments` are maps
// {start, end, low, high} (low and high below 0 for a free ride); `bounds` the zone upper bounds.
class DeskBlockShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList segments MEMBER segments NOTIFY changed)
    Q_PROPERTY(int ftp MEMBER ftp NOTIFY changed)
    Q_PROPERTY(QVariantList bounds MEMBER bounds NOTIFY changed)
    Q_PROPERTY(QVariantList zoneColors MEMBER zoneColors NOTIFY changed)
    Q_PROPERTY(QColor dashColor MEMBER dashColor NOTIFY changed)

public:
    explicit DeskBlockShape(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QVariantList segments;
    int ftp = 200;
    QVariantList bounds;
    QVariantList zoneColors;
    QColor dashColor = Qt::gray;
};

} // namespace tarvik
