#pragma once

#include "library/page/DeskLibraryPageModel.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

struct TrainingZoneSet;
struct Workout;

// The power profile along the bottom of a workout card, drawn as its shape lays it out: one
// block per step coloured by the rider's zone, free-ride steps as a low dash.
class DeskCardProfile : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::DeskLibraryPageModel* page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(QString workoutID READ workoutID WRITE setWorkoutID NOTIFY changed)
    Q_PROPERTY(QVariantList zoneColors READ zoneColors WRITE setZoneColors NOTIFY changed)
    Q_PROPERTY(QColor freeColor READ freeColor WRITE setFreeColor NOTIFY changed)
    // The card's corner radius: the profile keeps to the card's rounded bottom corners.
    Q_PROPERTY(qreal bottomCornerRadius READ bottomCornerRadius WRITE setBottomCornerRadius NOTIFY changed)

public:
    explicit DeskCardProfile(QQuickItem* parent = nullptr);

    DeskLibraryPageModel* page() const;
    void setPage(DeskLibraryPageModel* value);
    QString workoutID() const { return id; }
    void setWorkoutID(const QString& value);
    QVariantList zoneColors() const { return colors; }
    void setZoneColors(const QVariantList& value);
    QColor freeColor() const { return free; }
    void setFreeColor(const QColor& value);
    qreal bottomCornerRadius() const { return corner; }
    void setBottomCornerRadius(qreal value);

    void paint(QPainter* painter) override;
    // The profile of `workout` drawn into `size`, its blocks in the colours of the rider's zones
    // (`zones` at `ftp`); the event sheet's workout card draws the same picture.
    static void paintProfile(QPainter* painter, const Workout& workout, const TrainingZoneSet& zones, int ftp,
                             QSizeF size, const QVariantList& zoneColors, const QColor& freeColor);

signals:
    void changed();

private:
    QPointer<DeskLibraryPageModel> model;
    QString id;
    QVariantList colors;
    QColor free = QColor(128, 128, 128, 90);
    qreal corner = 0;
};

} // namespace tarvik
