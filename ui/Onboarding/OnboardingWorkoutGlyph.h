#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The first-ride workout's power profile in the ride step's workout option: one block per step
// coloured by the power zone it reaches at the preview FTP (the rider's zones at that FTP).
class OnboardingWorkoutGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The AppModel whose training zones colour the blocks; standard zones without one.
    Q_PROPERTY(QObject* appModel READ appModel WRITE setAppModel NOTIFY changed)
    Q_PROPERTY(int ftp READ ftp WRITE setFtp NOTIFY changed)
    Q_PROPERTY(QVariantList zoneColors READ zoneColors WRITE setZoneColors NOTIFY changed)
    Q_PROPERTY(QColor freeColor READ freeColor WRITE setFreeColor NOTIFY changed)

public:
    explicit OnboardingWorkoutGlyph(QQuickItem* parent = nullptr);

    QObject* appModel() const { return model.data(); }
    void setAppModel(QObject* value);
    int ftp() const { return previewFTP; }
    void setFtp(int value);
    QVariantList zoneColors() const { return colors; }
    void setZoneColors(const QVariantList& value);
    QColor freeColor() const { return free; }
    void setFreeColor(const QColor& value);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QPointer<QObject> model;
    int previewFTP = 200;
    QVariantList colors;
    QColor free = QColor(128, 128, 128, 90);
};

} // namespace tarvik
