#pragma once

#include "ride/page/qt/RidePageHost.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

class AppModel;
class RideExecutionModel;

// The ride page of the ride that just ended, for the ride screen's completion: made from the
// ride controller's finished ride with the rider's ride page services, its insights loaded in
// the background, and its hero's status line following whether the ride is kept. Main thread.
class DesktopRideSummaryLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY hostChanged)
    Q_PROPERTY(QObject* rideScreen READ rideScreenObject WRITE setRideScreenObject NOTIFY hostChanged)
    Q_PROPERTY(tarvik::RidePageHost* host READ host NOTIFY hostChanged)
    // The shown ride's start, from which the riders met on it are asked for.
    Q_PROPERTY(QDateTime rideStart READ rideStart NOTIFY hostChanged)

public:
    explicit DesktopRideSummaryLogic(QObject* parent = nullptr);
    ~DesktopRideSummaryLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    QObject* rideScreenObject() const;
    void setRideScreenObject(QObject* value);
    RidePageHost* host() const { return page.get(); }
    QDateTime rideStart() const { return start; }

signals:
    void hostChanged();

private:
    std::shared_ptr<AppModel> app;
    QPointer<RideExecutionModel> screen;
    std::unique_ptr<RidePageHost> page;
    std::string shownID;
    QDateTime start;

    void refresh();
};

} // namespace tarvik
