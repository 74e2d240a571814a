#pragma once

#include "desktop/DesktopSection.h"
#include "desktop/SettingsPane.h"
#include "desktop/courses/DeskCourses.h"
#include "events/ride/DeskEventRide.h"
#include "foundation/Clock.h"
#include "foundation/KeyValueStore.h"
#include "ride/courses/LocalRiderProfileRepository.h"
#include "training/CatalogWorkout.h"
#include "training/FirstRideExit.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class ActiveRideController;
class DeskSocial;

// Which page the home page shows and the moves between pages: the ride page while it shows,
// else the course step for its workout, else the selected section (with its settings pane).
// Main thread only; it lives with the home page.
class DesktopShellModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString section READ sectionName NOTIFY sectionChanged)
    Q_PROPERTY(QString settingsPane READ settingsPaneName WRITE setSettingsPaneName NOTIFY settingsPaneChanged)
    Q_PROPERTY(bool hasCourseStep READ hasCourseStep NOTIFY courseStepChanged)
    Q_PROPERTY(bool rideShowing READ rideShowing WRITE setRideShowing NOTIFY rideShowingChanged)
    Q_PROPERTY(QString analyticsScreen READ analyticsScreenName NOTIFY analyticsScreenChanged)
    Q_PROPERTY(bool rideUnderway READ rideUnderway NOTIFY analyticsScreenChanged)
    // The course step's courses, kept for the shell's life; null until the home gives them.
    Q_PROPERTY(tarvik::DeskCourses* courses READ courses NOTIFY coursesChanged)

public:
    DesktopShellModel(ActiveRideController& ride, DesktopSection section,
                      std::optional<CatalogWorkout> courseStep = std::nullopt, QObject* parent = nullptr);

    DesktopSection section() const { return current; }
    const std::optional<SettingsPane>& settingsPane() const { return pane; }
    // The settings pane to open inside the settings section; only right after `select(settings)`.
    void setSettingsPane(std::optional<SettingsPane> value);
    const std::optional<CatalogWorkout>& courseStep() const { return step; }
    bool hasCourseStep() const { return step.has_value(); }
    bool rideShowing() const { return showing; }
    // Written by the home page from the ride layer's visibility.
    void setRideShowing(bool value);
    ActiveRideController& activeRide() const { return ride; }
    bool rideUnderway() const;

    // A section change drops the course step and the settings pane; a shown ride stays on top.
    void select(DesktopSection section);
    Q_INVOKABLE bool select(const QString& sectionName);
    std::string analyticsScreen() const;
    // The rider goes on to choose a course for `workout`; refused while a ride is underway.
    bool chooseCourse(const CatalogWorkout& workout);
    // The course step's start: refused while a ride is underway; otherwise a completed ride is
    // returned to idle and the course step ends.
    Q_INVOKABLE bool beginRide();
    // How the first-ride onboarding was left, taken by the home (which clears it on the app
    // model): searching or looking around the library selects the library section; `ride` leaves
    // the section as it is. Returns the exit.
    std::optional<FirstRideExit> takeFirstRideExit(std::optional<FirstRideExit> exit);
    // Whether the home closes the first-ride warm-up (given by whether it started its ride): only
    // one that has not started, and not while a ride is underway.
    bool closesWarmUp(std::optional<bool> warmUpStarted) const;
    DeskCourses* courses() const { return deskCourses.get(); }
    // Reads the course catalogue and the rider's own courses now, for pages that draw courses
    // before the course step has ever opened (the events page).
    void loadCourses();
    // Keeps `courses` for the shell's life; it is synced with the rider's `profile` each time a
    // course step opens (now, when one is held).
    void setCourses(std::unique_ptr<DeskCourses> courses, LocalRiderProfileRepository profile);
    // Riding an event: the shell's one controller, never replaced.
    DeskEventRide& eventRide() { return events; }
    // What a join reads besides the event: the clock of the pen and the install's settings, where
    // the ridden events are kept. Without a clock no event can be joined.
    void setEventServices(std::shared_ptr<const Clock> clock, std::shared_ptr<KeyValueStore> defaults);
    // Enters an event's ride from its start pen or the events page. Riding it already: `reveal`.
    // Otherwise only an event the rider signed up for that is no race, while its pen is open or
    // its count-down runs (or, for a group ride of known length, until its end), with no ride
    // busy and its course rideable: the event is kept in the ridden events and, when the ride
    // can begin, `open` gets the event's workout and the event is entered. Both actions run
    // before this returns, if at all.
    void join(const DeskEvent& event, const DeskSocial& lists, const std::function<void()>& reveal,
              const std::function<void(const CatalogWorkout&)>& open);

    // Ends the course step without a ride (a new workout, for example).
    Q_INVOKABLE void clearCourseStep() { setCourseStep(std::nullopt); }

    QString sectionName() const { return QString::fromStdString(toString(current)); }
    // The QML face names a pane by its case ("updates", "friends"); any other name opens none.
    QString settingsPaneName() const { return pane ? QString::fromStdString(tarvik::name(*pane)) : QString(); }
    void setSettingsPaneName(const QString& value);
    QString analyticsScreenName() const { return QString::fromStdString(analyticsScreen()); }

signals:
    void sectionChanged();
    void settingsPaneChanged();
    void courseStepChanged();
    void rideShowingChanged();
    void analyticsScreenChanged();
    void coursesChanged();

private:
    void setCourseStep(std::optional<CatalogWorkout> value);

    ActiveRideController& ride;
    DesktopSection current;
    std::optional<SettingsPane> pane;
    std::optional<CatalogWorkout> step;
    bool showing = false;
    std::unique_ptr<DeskCourses> deskCourses;
    std::optional<LocalRiderProfileRepository> riderProfile;
    DeskEventRide events;
    std::shared_ptr<const Clock> clock;
    std::shared_ptr<KeyValueStore> defaults;
};

} // namespace tarvik
