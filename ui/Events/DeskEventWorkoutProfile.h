#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "training/Workout.h"

namespace tarvik {

// The power profile of an event's workout, read from its ZWO text: one block per step, its height
// the target as a share of FTP, coloured by the power zone of the rider's FTP; free-ride steps as
// a low dash. A text that does not read draws nothing (`valid` false).
class DeskEventWorkoutProfile : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString zwo READ zwo WRITE setZwo NOTIFY changed)
    Q_PROPERTY(int ftp READ ftp WRITE setFtp NOTIFY changed)
    Q_PROPERTY(QVariantList zoneColors READ zoneColors WRITE setZoneColors NOTIFY changed)
    Q_PROPERTY(QColor freeColor READ freeColor WRITE setFreeColor NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)

public:
    explicit DeskEventWorkoutProfile(QQuickItem* parent = nullptr);

    QString zwo() const { return text; }
    void setZwo(const QString& value);
    int ftp() const { return riderFTP; }
    void setFtp(int value);
    QVariantList zoneColors() const { return colors; }
    void setZoneColors(const QVariantList& value);
    QColor freeColor() const { return free; }
    void setFreeColor(const QColor& value);
    bool valid() const { return workout.has_value(); }

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QString text;
    std::optional<Workout> workout;
    int riderFTP = 250;
    QVariantList colors;
    QColor free = QColor(128, 128, 128, 90);
};

} // namespace tarvik
