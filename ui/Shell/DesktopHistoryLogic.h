#pragma once

#include "ride/history/RideHistoryScreen.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

class AppModel;

// The history section's screen, made once for the rider's app model: the list of finished rides
// over the rider's history and account, and the ride pages opened from it, each with the ride
// page services of that rider. Main thread.
class DesktopHistoryLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY modelChanged)
    Q_PROPERTY(tarvik::RideHistoryScreen* screen READ screen NOTIFY modelChanged)

public:
    explicit DesktopHistoryLogic(QObject* parent = nullptr);
    ~DesktopHistoryLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    RideHistoryScreen* screen() const { return history.get(); }

signals:
    void modelChanged();

private:
    std::shared_ptr<AppModel> app;
    std::unique_ptr<RideHistoryScreen> history;
};

} // namespace tarvik
