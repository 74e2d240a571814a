#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A ride's small picture in a history row: the planned targets as zone-coloured bars on device
// pixels, the recorded power as a line with a halo over them, or a dashed base line while the
// trace has not arrived or holds nothing. One painting pass, clipped to a rounded rectangle of
// radius 8; hidden from assistive technologies.
class RideMiniProfile : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A RideMiniProfileData: the trace (none until loaded) and the zone set.
    Q_PROPERTY(QVariant profile READ profile WRITE setProfile NOTIFY changed)
    Q_PROPERTY(QColor powerColor MEMBER powerInk NOTIFY changed)
    Q_PROPERTY(QColor haloColor MEMBER haloInk NOTIFY changed)
    Q_PROPERTY(QColor dashColor MEMBER dashInk NOTIFY changed)
    Q_PROPERTY(bool blocksOnly MEMBER onlyBlocks NOTIFY changed)

public:
    explicit RideMiniProfile(QQuickItem* parent = nullptr);

    QVariant profile() const { return data; }
    void setProfile(const QVariant& value);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QVariant data;
    QColor powerInk = QColor(0xFF, 0x95, 0x00);
    QColor haloInk = Qt::white;
    QColor dashInk = Qt::gray;
    bool onlyBlocks = false;
};

} // namespace tarvik
