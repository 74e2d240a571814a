#pragma once

// Qt first: moc reads the standard headers of the record below only after Qt's own.
#include <QObject>

#include "foundation/CancelToken.h"
#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "events/DeskAPIEvent.h"
#include "events/DeskClubMember.h"
#include "events/DeskClubOverview.h"
#include "events/DeskEvent.h"
#include "events/DeskEventsHome.h"
#include "stubs/events/DeskSocialFeed.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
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

// The events and clubs lists the home shares between its pages. Stand-in until the events and
// clubs store (issue 55) arrives: it loads the events and the rider's clubs through its feed
// over the social service, and the store's own load replaces it behind the same operations.
// Main thread.
class DeskSocial final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool hasLoaded READ loaded NOTIFY loadedChanged)
    // No service, or no rider signed in.
    Q_PROPERTY(bool isSignedOut READ isSignedOut NOTIFY signedInChanged)
    // The last load's failure; empty once a load has gone through.
    Q_PROPERTY(QString loadError READ loadErrorText NOTIFY loadErrorChanged)
    // Why a change just made was taken back; empty for none. Goes by itself after a while.
    Q_PROPERTY(QString notice READ noticeText WRITE setNoticeText NOTIFY noticeChanged)

public:
    static constexpr double refreshSeconds = 60.0;

    explicit DeskSocial(QObject* parent = nullptr) : QObject(parent) {}

    // The service and the clock of the refreshes; `scheduler` outlives the loads.
    void setService(DeskSocialFeed value, std::shared_ptr<Scheduler> scheduler);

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
    // One entry per repeating series, each at its earliest occurrence.
    static std::vector<DeskAPIEvent> collapsingSeries(std::vector<DeskAPIEvent> events)
    {
        return DeskAPIEvent::collapsingSeries(std::move(events));
    }
    // The name of a club by id among the rider's clubs; none when unknown.
    std::optional<std::string> clubName(const std::string& id) const;
    // The host's name as the event texts write it.
    std::string hostName(const DeskEvent& event) const;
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

    DeskSocialFeed service;
    std::shared_ptr<Scheduler> clock;
    // Bumped when the account changes, so a load under way for the old one is dropped.
    int generation = 0;
    std::optional<std::string> failure;
    bool isLoaded = false;
    std::vector<DeskEvent> eventList;
    std::vector<DeskClubName> clubList;
    std::optional<std::string> selectedClub;

    // The rider's clubs, loaded with the events by each refresh.
public:
    // In the order the service sends them.
    const std::vector<DeskClubOverview>& clubOverviews() const { return overviewList; }
    // The club chosen by `selectedClubID`, else the first; none without clubs.
    const DeskClubOverview* shownClub() const;
    // The club of that id, none when the rider is not in it.
    const DeskClubOverview* club(const std::string& id) const;
    // The clubs have loaded as these (their names join the named clubs).
    void fillClubs(std::vector<DeskClubOverview> clubs);
    // The asking rider leaves the club's requests at once and, accepted, joins its members; the
    // service is told after, and a refusal puts the club back as it was under a notice. Without
    // a service or a rider signed in the change is taken back at once.
    void answerRequest(const std::string& clubID, const std::string& memberID, bool accept);

    // A new text shows for its full time; the same text again keeps its first time; empty hides.
    void setNoticeText(const QString& value) { setNotice(value.isEmpty() ? std::nullopt : std::optional(value.toStdString())); }

    // Starts a club from what the rider typed (trimmed; an empty about is none), adds it and
    // shows it. Fails with a text for the rider: "Sign in to create a club." without a service
    // or a rider, else the refusal's or the transport's.
    QCoro::Task<> createClub(std::string name, std::string place, std::string about, uint32_t color);
    // What asking to join came to: the club's name, or why not.
    struct JoinOutcome {
        bool requested = false;
        std::string text;
        bool operator==(const JoinOutcome&) const = default;
    };
    // Asks to join with a code as typed (the dash form too). Never fails: a code that is not 8
    // letters and numbers, no rider, an unknown code, already in or already asked each say so.
    QCoro::Task<JoinOutcome> join(std::string code);

    // A member's role changes, ownership moves (the rider stays on as an admin), a member goes,
    // or the rider leaves: shown at once, sent after, put back under a notice when refused.
    void setRole(const std::string& clubID, const std::string& memberID, DeskClubRole role);
    void transferOwnership(const std::string& clubID, const std::string& memberID);
    void removeMember(const std::string& clubID, const std::string& memberID);
    void leave(const std::string& clubID);
    // The member popover's chosen action on a member row of a club.
    void perform(DeskClubMember::Action action, const DeskClubMember& member, const DeskClub& club);

signals:
    void clubsChanged();

private:
    QCoro::Task<> refreshClubs();
    QCoro::Task<> sendAnswer(DeskClubOverview before, std::string memberID, bool accept);
    void putBack(const DeskClubOverview& before);
    // Sends a club change made already; a failure puts `before` back (or the club back into the
    // list when it had gone) and says why.
    QCoro::Task<> sendClubChange(DeskClubOverview before, std::function<QCoro::Task<>()> work);
    DeskClubOverview* editable(const std::string& clubID);

    std::vector<DeskClubOverview> overviewList;

    // Signing up and leaving, shown at once and confirmed by the service afterwards.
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
