#pragma once

// Qt first: moc reads the standard headers of the record below only after Qt's own.
#include <QObject>

#include "foundation/CancelToken.h"
#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "stubs/events/DeskEvent.h"
#include "stubs/events/DeskEventsHome.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// A club as the home reads it: its id and name.
struct DeskClubName {
    std::string id;
    std::string name;

    bool operator==(const DeskClubName&) const = default;
};

// Where the lists come from: whether a rider is signed in, and the rider's view of the events not
// over by a moment (failing with an error whose text a rider may read).
struct DeskSocialService {
    std::function<bool()> signedIn;
    std::function<QCoro::Task<std::vector<DeskEvent>>(Date from)> events;
    // Signs the rider up for an event (true) or leaves it: the event as the service then shows
    // it, or none when the rider no longer sees it; fails with a DeskSocialRefusal when refused.
    std::function<QCoro::Task<std::optional<DeskEvent>>(std::string eventID, bool going)> setGoing;
};

// The events and clubs lists the home shares between its pages. Stand-in until the events and
// clubs store arrives: it loads the events through its service (clubs only through `fill`), and
// the store's own load replaces it behind the same operations. Main thread.
class DeskSocial final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool hasLoaded READ loaded NOTIFY loadedChanged)
    // No service, or no rider signed in.
    Q_PROPERTY(bool isSignedOut READ isSignedOut NOTIFY signedInChanged)
    // The last load's failure; empty once a load has gone through.
    Q_PROPERTY(QString loadError READ loadErrorText NOTIFY loadErrorChanged)

public:
    static constexpr double refreshSeconds = 60.0;

    explicit DeskSocial(QObject* parent = nullptr) : QObject(parent) {}

    // The service and the clock of the refreshes; `scheduler` outlives the loads.
    void setService(DeskSocialService value, std::shared_ptr<Scheduler> scheduler);

    bool loaded() const { return isLoaded; }
    bool isSignedOut() const { return !service.signedIn || !service.events || !service.signedIn(); }
    const std::optional<std::string>& loadError() const { return failure; }
    QString loadErrorText() const { return failure ? QString::fromStdString(*failure) : QString(); }
    // The rider signed in or out: the lists of the old account go.
    void sessionDidChange();

    // Loads the events now, when a rider is signed in.
    QCoro::Task<> refresh();
    // Loads now, then every minute while the token holds.
    QCoro::Task<> keepFresh(CancelToken token);

    const std::vector<DeskEvent>& events() const { return eventList; }
    const std::vector<DeskClubName>& clubs() const { return clubList; }
    const std::optional<std::string>& selectedClubID() const { return selectedClub; }
    void setSelectedClubID(std::optional<std::string> id);

    // The lists have loaded with these events and clubs (a failure before is over).
    void fill(std::vector<DeskEvent> events, std::vector<DeskClubName> clubs);
    // One event by id among the loaded ones.
    std::optional<DeskEvent> event(const std::string& id) const;
    // The signed-in account changed: every list is dropped until the next load.
    void accountDidChange();

signals:
    void loadedChanged();
    void selectedClubChanged();
    void eventsChanged();
    void signedInChanged();
    void loadErrorChanged();

private:
    void setFailure(std::optional<std::string> value);

    DeskSocialService service;
    std::shared_ptr<Scheduler> clock;
    // Bumped when the account changes, so a load under way for the old one is dropped.
    int generation = 0;
    std::optional<std::string> failure;
    bool isLoaded = false;
    std::vector<DeskEvent> eventList;
    std::vector<DeskClubName> clubList;
    std::optional<std::string> selectedClub;

    // Signing up and leaving, shown at once and confirmed by the service afterwards.
    Q_PROPERTY(QString notice READ noticeText NOTIFY noticeChanged)

public:
    // Seconds a notice shows before it goes by itself.
    static constexpr double noticeSeconds = 6.0;

    // The events page's sections over the loaded events and the rider's clubs.
    DeskEventsHome home() const;
    // The special event of the page's hero (the service sends none; sample lists have one).
    void setSpecial(std::optional<DeskEvent> event);

    // Signs up for the event or leaves it at once, then asks the service; a refusal or failure
    // puts the event back and says why in `notice` ("started" and "full" show the event as it
    // now stands and reload). None when nothing was sent: no such event, a full one to join, a
    // pending one, a request for it under way, or no rider signed in (then the change is undone
    // at once, without a notice).
    std::optional<QCoro::Task<>> toggleGoing(const std::string& eventID);
    bool isSendingGoing(const std::string& eventID) const { return sendingGoing.contains(eventID); }
    // The text of the last change that failed and was undone; cleared after `noticeSeconds`.
    const std::optional<std::string>& notice() const { return noticeValue; }
    QString noticeText() const { return noticeValue ? QString::fromStdString(*noticeValue) : QString(); }
    void setNotice(std::optional<std::string> text);
    Q_INVOKABLE void dismissNotice() { setNotice(std::nullopt); }

signals:
    void noticeChanged();

private:
    // The event (by id) in the lists is now `event`; an id no longer held goes from them.
    void update(const DeskEvent& event);
    void remove(const std::string& eventID);
    // Runs `work` with the service unless no rider is signed in (then `undo` runs at once): a
    // reply for the same account runs the follow-up `work` gives; a failure undoes and notices.
    using Work = std::function<QCoro::Task<std::function<void()>>()>;
    std::optional<QCoro::Task<>> send(std::function<void()> undo, Work work);
    QCoro::Task<> sending(std::function<void()> undo, Work work, int atGeneration);
    QCoro::Task<std::function<void()>> goingRequest(std::string eventID, bool going, DeskEvent before, int atGeneration);

    std::optional<DeskEvent> specialEvent;
    std::set<std::string> sendingGoing;
    std::optional<std::string> noticeValue;
    ScheduledWork noticeExpiry;
};

} // namespace tarvik
