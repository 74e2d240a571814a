#pragma once

#include "desktop/DesktopShellModel.h"
#include "desktop/courses/DeskCourses.h"
#include "foundation/KeyValueStore.h"
#include "ride/recording/RideHistoryRepository.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tarvik {

// The course step between choosing a workout and riding it: which course is focused, the lap
// estimate of the workout on it, the ride view of an own course, the own-course import by file
// or drop, and the start, which selects the focused course and only then reports `started`.
// The home view gives it the shell's courses model, the shell model (the workout and whether a
// ride may start) and the rider's app model (the rider's settings, FTP and ride history).
class DesktopCourseStepLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::DeskCourses* courses READ courses WRITE setCourses NOTIFY changed)
    Q_PROPERTY(tarvik::DesktopShellModel* shell READ shell WRITE setShell NOTIFY changed)
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY changed)
    Q_PROPERTY(QString focusedID READ focusedID WRITE setFocusedID NOTIFY changed)
    // The focused course as the courses model describes it; empty without courses.
    Q_PROPERTY(tarvik::DeskCourseRow focused READ focused NOTIFY changed)
    Q_PROPERTY(bool hasFocus READ hasFocus NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskCourseRow> cards READ cards NOTIFY changed)
    // "≈ 3.5", empty without an estimate above 0.
    Q_PROPERTY(QString lapsText READ lapsText NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(bool isFreeRide READ isFreeRide NOTIFY changed)
    Q_PROPERTY(bool ownIn3D READ ownIn3D NOTIFY changed)
    // "map" or "world": the view the ride-mode picker shows for the focused own course.
    Q_PROPERTY(QString rideView READ rideView NOTIFY changed)
    Q_PROPERTY(QString startTooltip READ startTooltip NOTIFY changed)
    Q_PROPERTY(int ftp READ ftp WRITE setFTP NOTIFY changed)

public:
    explicit DesktopCourseStepLogic(QObject* parent = nullptr);
    ~DesktopCourseStepLogic() override;

    DeskCourses* courses() const { return model; }
    void setCourses(DeskCourses* value);
    DesktopShellModel* shell() const { return shellModel; }
    void setShell(DesktopShellModel* value);
    QObject* appModelObject() const { return app; }
    void setAppModelObject(QObject* value);
    // What the app model would give; tests set them directly.
    void setSettings(std::shared_ptr<KeyValueStore> store);
    void setHistory(std::shared_ptr<RideHistoryRepository> history);
    void setWorkout(std::optional<Workout> workout);

    QString focusedID() const { return focus; }
    void setFocusedID(const QString& value);
    std::optional<Route> focusedRoute() const;
    DeskCourseRow focused() const;
    bool hasFocus() const { return focusedRoute().has_value(); }
    QList<DeskCourseRow> cards() const;
    QString lapsText() const;
    std::optional<double> laps() const { return lapCount; }
    bool canStart() const;
    bool isFreeRide() const;
    bool ownIn3D() const;
    QString rideView() const;
    QString startTooltip() const;
    int ftp() const { return ftpWatts; }
    void setFTP(int value);

    // The page came on screen: follow the riders, time the fastest laps, estimate the laps.
    // The rider's fastest time on a course as its key figure: a clock below an hour, hours and
    // minutes from an hour on.
    Q_INVOKABLE static QString fastestText(double seconds);
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // "Start ride" and Return: selects the focused course; true (and `started`) when accepted.
    Q_INVOKABLE bool start();
    Q_INVOKABLE void back() { emit wentBack(); }
    Q_INVOKABLE void pickRideView(const QString& view);
    // "Upload GPX": the modal open panel for one GPX file (or, where the system has no GPX type,
    // any XML file); a chosen file is imported at once.
    Q_INVOKABLE void chooseGPX();
    // A file from the open panel; true when it became the focused own course.
    Q_INVOKABLE bool importFile(const QUrl& file);
    // Dropped URLs in drop order: false (refused) without any file URL; otherwise the first file
    // URL is taken, and imported only when its extension is "gpx" in any letter case.
    Q_INVOKABLE bool dropFiles(const QList<QUrl>& urls);
    Q_INVOKABLE void removeFocused();

signals:
    void changed();
    void started();
    void wentBack();

private:
    void estimate();
    std::optional<Workout> workoutOf() const;

    QPointer<DeskCourses> model;
    QPointer<DesktopShellModel> shellModel;
    QObject* app = nullptr;
    std::shared_ptr<KeyValueStore> settings;
    std::shared_ptr<RideHistoryRepository> history;
    std::optional<Workout> workout;
    QString focus;
    std::optional<double> lapCount;
    std::string lapsKey;
    int ftpWatts = 200;
    bool shown = false;
    QMetaObject::Connection modelConnection;
    QMetaObject::Connection shellConnection;
};

} // namespace tarvik
