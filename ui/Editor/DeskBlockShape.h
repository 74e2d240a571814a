#pragma once

#include "editor/page/DeskShapeSegment.h"

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The small profile drawing of a preset, a starter or a block: its silhouette filled with
// horizontal zone gradients, free rides as a dashed line near the bottom. `bounds` are the zone
// upper bounds in watts, `zoneColors` the palette's zone colours.
class DeskBlockShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<tarvik::DeskShapeSegment> segments MEMBER segments NOTIFY changed)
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
    QList<DeskShapeSegment> segments;
    int ftp = 200;
    QVariantList bounds;
    QVariantList zoneColors;
    QColor dashColor = Qt::gray;
};

} // namespace tarvik
