#pragma once

#include "library/page/DeskLibraryHost.h"
#include "ride/history/RideHistoryScreen.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tarvik {

class AppModel;
class DeskSocial;

// The history section's screen, made once for the rider's app model: the list of finished rides
// over the rider's history and account, and the ride pages opened from it, each with the ride
// page services of that rider. A ride's "Ride again" finds the workout it was ridden from among
// the library's workouts and opens that workout's preview in the library. Main thread.
class DesktopHistoryLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY modelChanged)
    Q_PROPERTY(tarvik::RideHistoryScreen* screen READ screen NOTIFY modelChanged)
    // The home's library: its workouts and its preview; none: no ride is offered again.
    Q_PROPERTY(tarvik::DeskLibraryHost* library READ library WRITE setLibrary NOTIFY libraryChanged)
    // The home's events and clubs store (DeskSocial): a ride page asks it for an event that this
    // install never joined; none: only the install's ridden events answer.
    Q_PROPERTY(QObject* social READ socialObject WRITE setSocialObject NOTIFY socialChanged)

public:
    explicit DesktopHistoryLogic(QObject* parent = nullptr);
    ~DesktopHistoryLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    RideHistoryScreen* screen() const { return history.get(); }
    DeskLibraryHost* library() const { return libraryHost.data(); }
    void setLibrary(DeskLibraryHost* value);
    QObject* socialObject() const;
    void setSocialObject(QObject* value);

    // The library workout a past ride was ridden from, or none.
    std::optional<CatalogWorkout> rerunTarget(const RideSummary& ride) const;

signals:
    void modelChanged();
    void libraryChanged();
    void socialChanged();
    // "Ride again" has opened the workout's preview in the library; the page has closed.
    void rideAgain();

private:
    std::shared_ptr<AppModel> app;
    QPointer<DeskLibraryHost> libraryHost;
    QMetaObject::Connection libraryChanges;
    QPointer<DeskSocial> socialStore;
    std::unique_ptr<RideHistoryScreen> history;
};

} // namespace tarvik
