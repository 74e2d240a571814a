#pragma once

#include "DeskShortcutRow.h"
#include "desktop/DeskZoomController.h"
#include "foundation/KeyValueStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

// The Display settings page over the interface zoom tracker and the ride screen's text size
// ("ride.hud.textSize" in the standard settings store): every value read live from the tracker,
// which the view hands in (the app's shared one); without one the page shows the automatic size.
class DesktopDisplayLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::DeskZoomController* zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(QString sizeTitle READ sizeTitle NOTIFY changed)
    Q_PROPERTY(bool resetShown READ resetShown NOTIFY changed)
    Q_PROPERTY(QString resetTitle READ resetTitle NOTIFY changed)
    Q_PROPERTY(QString value READ value NOTIFY changed)
    Q_PROPERTY(QString valueLabel READ valueLabel NOTIFY changed)
    Q_PROPERTY(QString limitedNote READ limitedNote NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskShortcutRow> shortcuts READ shortcuts CONSTANT)
    // "normal", "large" or "extraLarge".
    Q_PROPERTY(QString rideTextSize READ rideTextSize WRITE setRideTextSize NOTIFY rideTextSizeChanged)
    Q_PROPERTY(QString rideNote READ rideNote NOTIFY changed)

public:
    explicit DesktopDisplayLogic(QObject* parent = nullptr);
    // Over another settings store (tests).
    void setDefaults(std::shared_ptr<KeyValueStore> store);

    DeskZoomController* zoom() const { return tracker.data(); }
    void setZoom(DeskZoomController* value);
    QString sizeTitle() const;
    bool resetShown() const;
    QString resetTitle() const;
    QString value() const;
    QString valueLabel() const;
    // Empty while the window shows the chosen zoom.
    QString limitedNote() const;
    QList<DeskShortcutRow> shortcuts() const;
    QString rideTextSize() const;
    void setRideTextSize(const QString& raw);
    // "Normal", "Large", "Extra large".
    Q_INVOKABLE QString rideTextSizeTitle(const QString& raw) const;
    QString rideNote() const;

signals:
    void zoomChanged();
    void changed();
    void rideTextSizeChanged();

private:
    QPointer<DeskZoomController> tracker;
    std::shared_ptr<KeyValueStore> defaults;
};

} // namespace tarvik
