#pragma once

#include "DeskCalendarWeekRow.h"
#include "library/calendar/DeskCalendarPage.h"
#include "library/page/DeskLibraryHost.h"
#include "library/page/DeskLibraryPageModel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class AppModel;

// The calendar section's page: the month's rows of day cells (each with its first entry as a
// chip) and week summaries, the header, the notices, and the chips' open and remove actions,
// over the page model made once for the rider's app model. Main thread.
class DesktopCalendarLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY modelChanged)
    // The home pages' FTP, from the rider's FTP history.
    Q_PROPERTY(int ftp READ ftp NOTIFY ftpChanged)
    Q_PROPERTY(QString monthName READ monthName NOTIFY changed)
    Q_PROPERTY(QString yearText READ yearText NOTIFY changed)
    Q_PROPERTY(QStringList weekdays READ weekdays NOTIFY changed)
    // The month's rows: seven day cells (each with its first entry as a chip) and the week's summary.
    Q_PROPERTY(QList<tarvik::DeskCalendarWeekRow> weeks READ weeks NOTIFY changed)
    Q_PROPERTY(QString intervalsNotice READ intervalsNotice NOTIFY changed)
    // The library page whose workout sheet shows a clicked plan; without one the plan is only
    // announced through `openWorkout`.
    Q_PROPERTY(QObject* library READ libraryObject WRITE setLibraryObject NOTIFY libraryChanged)
    Q_PROPERTY(QString schedulingNotice READ schedulingNotice NOTIFY changed)
    // The home's library: a ride's chip draws its workout's targets when the ride was ridden from
    // one of its workouts (the one "Ride again" would start).
    Q_PROPERTY(QObject* libraryHost READ libraryHostObject WRITE setLibraryHostObject NOTIFY libraryChanged)

public:
    explicit DesktopCalendarLogic(QObject* parent = nullptr);
    ~DesktopCalendarLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    int ftp() const { return riderFTP; }
    void setFtp(int value);
    QString monthName() const;
    QString yearText() const;
    QStringList weekdays() const;
    QList<DeskCalendarWeekRow> weeks() const { return rows; }
    QString intervalsNotice() const;
    QString schedulingNotice() const;
    DeskCalendarPage* page() const { return model.get(); }
    QObject* libraryObject() const;
    void setLibraryObject(QObject* value);
    QObject* libraryHostObject() const;
    void setLibraryHostObject(QObject* value);

    // The page came on screen.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void step(int months);
    Q_INVOKABLE void goToday();
    // A chip was clicked: a ride opens its page, a plan its workout (nothing without one).
    Q_INVOKABLE void activate(const QString& key);
    Q_INVOKABLE void remove(const QString& key);
    // A ride opened from the calendar was changed or deleted: the month reads the rides again.
    Q_INVOKABLE void ridesChanged();

signals:
    void modelChanged();
    void ftpChanged();
    void changed();
    void libraryChanged();
    void openRide(const QString& rideID);
    void openWorkout(const QString& workoutID, const QString& name);

private:
    std::shared_ptr<AppModel> app;
    QPointer<DeskLibraryPageModel> libraryPage;
    QPointer<DeskLibraryHost> libraryHost;
    std::unique_ptr<DeskCalendarPage> model;
    int riderFTP = 200;
    QList<DeskCalendarWeekRow> rows;
    std::map<std::string, RideCalendarEntry> chips;
    std::optional<TaskHandle<>> monthTask;
    bool appearedOnce = false;

    void rebuild();
    void startMonthLoad();
};

} // namespace tarvik
