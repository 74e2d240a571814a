#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class RideActivityOverviewModel;

// The canvas of the overview's "Ride profile": the target blocks in their zone colours, the
// dashed FTP line, then the heart-rate and power lines over a halo in the card colour. One
// painting pass at the item's size.
class RideOverviewChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A RideActivityOverviewModel.
    Q_PROPERTY(QObject* overview READ overview WRITE setOverview NOTIFY changed)
    Q_PROPERTY(QColor powerColor MEMBER powerInk NOTIFY changed)
    Q_PROPERTY(QColor heartRateColor MEMBER heartRateInk NOTIFY changed)
    Q_PROPERTY(QColor ftpColor MEMBER ftpInk NOTIFY changed)
    Q_PROPERTY(QColor surfaceColor MEMBER surfaceInk NOTIFY changed)

public:
    explicit RideOverviewChartItem(QQuickItem* parent = nullptr);

    QObject* overview() const;
    void setOverview(QObject* value);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QPointer<RideActivityOverviewModel> model;
    QColor powerInk = QColor(0xFF, 0x95, 0x00);
    QColor heartRateInk = QColor(0xFF, 0x2D, 0x55);
    QColor ftpInk = Qt::gray;
    QColor surfaceInk = Qt::white;
};

} // namespace tarvik
