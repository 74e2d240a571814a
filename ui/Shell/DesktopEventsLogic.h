#pragma once

#include "DesktopHomeLogic.h"

#include "foundation/CancelToken.h"
#include "foundation/ScheduledWork.h"
#include "stubs/events/DeskEvent.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvik {

// The events page of the home: its kind filter, its shelves ("Your rides", then "Upcoming" with
// one column per day) built from the shared events lists at the home's clock, each card's
// sign-up control by the rider's sign-up and the start pen, and a press on that control joining
// through the shell. While on screen it keeps the lists fresh. Main thread only.
class DesktopEventsLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(tarvik::DesktopHomeLogic* home READ home WRITE setHome NOTIFY homeChanged)
    // "", "groupRide", "workoutTogether" or "race".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // [{title, kind}]: "All", "Group rides", "Workouts", "Races".
    Q_PROPERTY(QVariantList filters READ filters CONSTANT)
    // Signed out, or nothing ahead at all (whatever the filter).
    Q_PROPERTY(bool empty READ empty NOTIFY shelvesChanged)
    // [{title, days: [{day, events: [card]}]}]; a card is {id, title, kind, when, host, going,
    // action: {title, icon, kind, enabled, help, joins}}.
    Q_PROPERTY(QVariantList shelves READ shelves NOTIFY shelvesChanged)

public:
    // Seconds between looks at the clock, so a pen that opens changes its card.
    static constexpr double tickSeconds = 1.0;

    explicit DesktopEventsLogic(QObject* parent = nullptr);
    ~DesktopEventsLogic() override;

    void classBegin() override {}
    void componentComplete() override;

    DesktopHomeLogic* home() const { return homeLogic.data(); }
    void setHome(DesktopHomeLogic* value);
    QString filter() const { return kindFilter; }
    void setFilter(const QString& value);
    QVariantList filters() const;
    bool empty() const { return isEmpty; }
    QVariantList shelves() const { return built; }

    // The card's control: joins the pen or the ride, or goes back to it.
    Q_INVOKABLE void press(const QString& eventID);
    // The "Calendar" button.
    Q_INVOKABLE void openCalendar();

signals:
    void homeChanged();
    void filterChanged();
    void shelvesChanged();

private:
    void start();
    void rebuild();
    QVariantMap card(const DeskEvent& event, Date now) const;
    QVariantMap action(const DeskEvent& event, Date now) const;

    QPointer<DesktopHomeLogic> homeLogic;
    QString kindFilter;
    bool complete = false;
    bool isEmpty = true;
    QVariantList built;
    CancelSource fresh;
    ScheduledWork ticking;
};

} // namespace tarvik
