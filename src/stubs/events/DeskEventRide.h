#pragma once

// Qt first: moc reads the standard headers of the record below only after Qt's own.
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "events/DeskEvent.h"

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

class ActiveRideController;
class DeskSocial;

// Riding an event: the event being ridden, the ride it is linked to and the join action that the
// events pages' sign-up buttons call. Stand-in until the events and clubs store arrives, which
// replaces this body (with its cancellation notices and line spot) behind the same operations.
// Main thread; the shell model owns it.
class DeskEventRide final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasEvent READ hasEvent NOTIFY eventChanged)
    Q_PROPERTY(QString eventID READ eventIDText NOTIFY eventChanged)

public:
    // The ride's social state as far as events go: which event it rides, and telling it one.
    struct Social {
        std::function<std::optional<std::string>()> eventID;
        std::function<void(const std::string&)> setEventID;
    };

    explicit DeskEventRide(QObject* parent = nullptr) : QObject(parent) {}

    const std::optional<DeskEvent>& event() const { return current; }
    bool hasEvent() const { return current.has_value(); }
    void setEvent(std::optional<DeskEvent> value);
    ActiveRideController* ride() const;
    const std::optional<std::string>& cancelled() const { return cancelledText; }
    const std::function<void(const DeskEvent&)>& join() const { return joinAction; }

    // Links the ride (held weakly) and its social state, keeps the join action, and forbids
    // skipping workout steps while a workout-together event is ridden.
    void connect(ActiveRideController* ride, Social social, std::function<void(const DeskEvent&)> join);
    // This event (by id) is held and its ride is active or saving.
    bool isRiding(const DeskEvent& event) const;
    // Rides `event`: no cancellation notice, and the ride's social state names it.
    void enter(const DeskEvent& event);
    // After a relaunch: the event the restored ride (or its social state) names is entered once
    // the lists have loaded, while the ride is still active or saving.
    void resume(DeskSocial& lists);

signals:
    void eventChanged();

private:
    QString eventIDText() const;
    void resumeNow(const DeskSocial& lists, const std::string& id);

    std::optional<DeskEvent> current;
    std::optional<std::string> cancelledText;
    std::optional<Date> cancelledAt;
    QPointer<ActiveRideController> linked;
    Social social;
    std::function<void(const DeskEvent&)> joinAction;
    QMetaObject::Connection waiting;
};

} // namespace tarvik
