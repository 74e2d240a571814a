#pragma once

#include "overlay/RideOverlaySnapshot.h"

#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

Q_DECLARE_METATYPE(tarvik::RideOverlaySnapshot)

namespace tarvik {

// The overlay's miniature workout: the planned steps as zone-coloured bars (ridden ones dimmed),
// heart rate and power so far as thin traces over them, and the moment now as a white line with
// a dot. Drawn whole from the snapshot at every redraw, in the overlay's dark colours.
class RideOverlayProfileItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant snapshot READ snapshot WRITE setSnapshot NOTIFY snapshotChanged)

public:
    explicit RideOverlayProfileItem(QQuickItem* parent = nullptr);

    QVariant snapshot() const { return QVariant::fromValue(ride); }
    void setSnapshot(const QVariant& value);
    void paint(QPainter* painter) override;

    // The drawing for a canvas of that size; the tests call it directly.
    static void drawProfile(QPainter& painter, const RideOverlaySnapshot& snapshot, QSizeF size);

signals:
    void snapshotChanged();

private:
    RideOverlaySnapshot ride;
};

} // namespace tarvik
