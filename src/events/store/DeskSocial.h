#pragma once

// Qt first: moc reads the standard headers of the records below only after Qt's own.
#include <QObject>

#include "account/VelmoraSession.h"
#include "events/DeskAPIClub.h"
#include "events/DeskAPIEvent.h"
#include "events/DeskClub.h"
#include "events/DeskClubMember.h"
#include "events/DeskClubMonth.h"
#include "events/DeskClubOverview.h"
#include "events/DeskClubRide.h"
#include "events/DeskClubRole.h"
#include "events/DeskEvent.h"
#include "events/DeskEventsHome.h"
#include "events/DeskHostDraft.h"
#include "events/store/DeskEventReminder.h"
#include "foundation/Calendar.h"
#include "foundation/CancelToken.h"
#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "training/Workout.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

class DeskSocialService;

// The rider's events and clubs, kept in step with the account backend: the events home, the
// rider's clubs with their overviews, the clubs hosting listed events, cached club months and
// events opened through links. It refreshes while a page keeps it fresh, shows every change at
// once and takes it back when the backend refuses, and drops every reply that belongs to an
// earlier account. A preview store holds sample lists and never sends anything. Main thread. Not
// final: QML knows it by name, and its registration derives from a type it could make.
class DeskSocial : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ hasLoaded NOTIFY loadedChanged)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY loadedChanged)
    friend struct DeskSocialInternals;
    // No service, or no rider signed in.
    Q_PROPERTY(bool isSignedOut READ isSignedOut NOTIFY signedInChanged)
    // The last refresh's failure; empty once a refresh has gone through.
    Q_PROPERTY(QString loadError READ loadErrorText NOTIFY loadErrorChanged)
    // Why a change just made was taken back; empty for none. Goes by itself after a while.
    Q_PROPERTY(QString notice READ noticeText WRITE setNoticeText NOTIFY noticeChanged)

public:
    // Seconds between the refreshes of a live page.
    static constexpr double refreshSeconds = 60.0;
    // A page shown again this soon after the last reload starts none.
    static constexpr double staleSeconds = 30.0;
    // Seconds a notice shows before it goes by itself.
    static constexpr double noticeSeconds = 6.0;
    // The seconds of past club rides an opened club shows: 60 days.
    static constexpr double recentSeconds = 5'184'000.0;
    // The join-code alphabet: no I, L, O, 0 or 1.
    static constexpr const char* codeLetters = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
    // The two letters of the preview rider.
    static constexpr const char* previewInitials = "AB";

    using SessionSource = std::function<std::optional<VelmoraSession>()>;

    explicit DeskSocial(QObject* parent = nullptr) : QObject(parent) {}

    // The backend's social calls, the signed-in session (none: signed out) and the clock of the
    // refreshes; `scheduler` outlives the store. Preview stores fill themselves from samples.
    void setService(std::shared_ptr<const DeskSocialService> service, SessionSource sync, std::shared_ptr<Scheduler> scheduler);
    void setPreview(std::shared_ptr<Scheduler> scheduler);
    bool isPreview() const { return preview; }
    // Both social sections are closed in this build: nothing is loaded from the backend.
    void setSectionsClosed(bool closed) { allClosed = closed; }

    // --- State, loading and refresh.
    const DeskEventsHome& home() const { return homeValue; }
    const std::vector<DeskClubOverview>& clubs() const { return clubList; }
    const std::optional<std::string>& selectedClubID() const { return chosenClub; }
    void setSelectedClubID(std::optional<std::string> id);
    bool loaded() const { return loadedOnce; }
    bool hasLoaded() const { return complete; }
    const std::optional<std::string>& loadError() const { return failure; }
    QString loadErrorText() const { return failure ? QString::fromStdString(*failure) : QString(); }
    const std::map<std::string, DeskClub>& hostClubs() const { return hostClubList; }
    const std::map<std::string, DeskClubMonth>& months() const { return monthList; }
    const std::map<std::string, DeskEvent>& linked() const { return linkedList; }
    const std::optional<std::string>& linkedError() const { return linkFailure; }
    int64_t accountGeneration() const { return generation; }
    const std::optional<std::string>& accountID() const { return account; }
    std::optional<Date> lastRefresh() const { return lastReload; }
    bool isSignedOut() const;
    bool hasService() const { return service != nullptr; }
    // The due reminders of the events the store holds, at the current time.
    std::vector<DeskEventReminder> reminders() const;

    // One-time setup, then a refresh in the background when the last reload began over 30 s ago.
    void load();
    // Loads, then refreshes every minute until the token is cancelled.
    QCoro::Task<> keepFresh(CancelToken token);
    // Brings the lists in step with the signed-in account; concurrent callers share one reload.
    QCoro::Task<> refresh();
    // Loads, refreshes, then waits until the lists have loaded or failed (or the token is cancelled).
    QCoro::Task<bool> whenLoaded(CancelToken token = {});
    // A different rider signed in (or out): the lists of the old one go and a refresh starts.
    void accountDidChange();
    // Forgets everything of the current account; replies under way are dropped.
    void reset();
    // A reply obtained with this session and generation may still be applied.
    bool isCurrent(const VelmoraSession& session, int64_t atGeneration) const;
    // Turns the replies of a reload into the lists.
    void apply(const std::vector<DeskAPIClub>& clubs, const std::vector<DeskAPIEvent>& events);
    // The lists hold these events and clubs, as a preview or a page test shows them.
    void fill(const std::vector<DeskEvent>& events, std::vector<DeskClubOverview> clubs);

    // --- Preview samples: a fixed set of events, clubs, members and past club rides placed
    // relative to `now` in `calendar`, reaching every state the pages draw. `quiet` gives the
    // sparse home (two featured rides, three upcoming). `logoURL`: the sample club logo, when
    // the app's resources have one.
    struct Sample {
        DeskEventsHome home;
        std::vector<DeskClubOverview> clubs;
    };
    static Sample sample(Date now, bool quiet, const Calendar& calendar, const std::optional<std::string>& logoURL);
    // The same, with the rider's calendar and the app's sample logo.
    static Sample sample(Date now, bool quiet);
    // The one preview store behind the coming-soon pages: made and loaded on first use, on the
    // clock of the scheduler the first call gives.
    static DeskSocial& comingSoonPreview(const std::shared_ptr<Scheduler>& scheduler);
    // The workout of the sample workouts together.
    static const Workout& sweetSpot();

    // --- Local edits and lookups, across every list that holds a copy.
    std::optional<DeskEvent> event(const std::string& id) const;
    void update(const std::string& id, const std::function<void(DeskEvent&)>& change);
    void insert(const DeskEvent& event);
    void remove(const std::string& id);
    void restore(const DeskClubOverview& overview, std::optional<std::size_t> at = std::nullopt);
    void updateMember(const std::string& clubID, const std::string& memberID, const std::function<void(DeskClubMember&)>& change);
    // The special event of the page's hero (the backend sends none; sample lists have one).
    void setSpecial(std::optional<DeskEvent> event);
    // The host's name as the event texts write it.
    std::string hostName(const DeskEvent& event) const;

    // --- Optimistic requests. `Work` runs with the service and the session and may answer a
    // follow-up that applies the backend's reply; a failure undoes and shows why in `notice`.
    using FollowUp = std::function<void()>;
    using Work = std::function<QCoro::Task<FollowUp>(std::shared_ptr<const DeskSocialService>, VelmoraSession)>;
    std::optional<QCoro::Task<>> send(std::function<void()> undo, Work work);

    // Signs up for the event or leaves it at once, then asks the backend. None when nothing was
    // sent: no such event, a full one to join, a pending one, a request for it under way, a
    // preview, or no rider signed in (then the change is undone at once, without a notice).
    std::optional<QCoro::Task<>> toggleGoing(const std::string& eventID);
    // Hosts a ride from the draft: shown at once under a pending id, replaced by the backend's
    // event. None when the draft names no course.
    std::optional<DeskEvent> host(const DeskHostDraft& draft);
    // Hosts the club's newest past ride again, weekly, at its first weekly time after `now`;
    // nothing for a club the lists lack or one without past rides.
    void repeatLast(const std::string& clubID, Date now);
    // The ride's date moved on by whole weeks until it lies after `now` (the date a repeat gets).
    static Date nextRepeatDate(const DeskClubRide& ride, Date now, const Calendar& calendar);
    // Changes a hosted event (editing it) or cancels it, shown at once.
    // True when the store took the change: the draft edits a held event and makes a request.
    bool saveEdit(const DeskHostDraft& draft);
    std::optional<QCoro::Task<>> cancel(const std::string& eventID);

    const std::optional<std::string>& notice() const { return noticeValue; }
    QString noticeText() const { return noticeValue ? QString::fromStdString(*noticeValue) : QString(); }
    // None hides; a text stays until it is dismissed or its time, which a page showing it starts
    // (`expireNotice`), runs out.
    void setNotice(std::optional<std::string> text);
    void setNoticeText(const QString& value) { setNotice(value.isEmpty() ? std::nullopt : std::optional(value.toStdString())); }
    Q_INVOKABLE void dismissNotice() { setNotice(std::nullopt); }
    // The time of `text` as a page shows it: after `noticeSeconds` the notice goes when it still
    // reads `text`. Dropping the work (the text changed, the page went) leaves the notice alone.
    ScheduledWork expireNotice(const std::string& text);

    // --- Club changes.
    // Starts a club from what the rider typed (trimmed; an empty about is none), lists it in name
    // order and selects it. Fails with a text for the rider: "Sign in to create a club." without
    // a service or a rider, else the refusal's or the transport's.
    QCoro::Task<> createClub(std::string name, std::string place, std::optional<std::string> about, uint32_t color);
    struct JoinOutcome {
        bool requested = false;
        std::string text; // the club's name when requested, else why not
        bool operator==(const JoinOutcome&) const = default;
    };
    // Asks to join with a code as typed (the dash form too). Never fails.
    QCoro::Task<JoinOutcome> join(std::string code);
    std::optional<QCoro::Task<>> answerRequest(const std::string& clubID, const std::string& memberID, bool accept);
    std::optional<QCoro::Task<>> setRole(const std::string& clubID, const std::string& memberID, DeskClubRole role);
    std::optional<QCoro::Task<>> transferOwnership(const std::string& clubID, const std::string& memberID);
    std::optional<QCoro::Task<>> removeMember(const std::string& clubID, const std::string& memberID);
    std::optional<QCoro::Task<>> leave(const std::string& clubID);
    // Sets the club's logo from PNG data (kept in `logoCache`), or removes it. Throws when the
    // cached file cannot be written, changing nothing.
    std::optional<QCoro::Task<>> setLogo(const std::string& clubID, std::optional<QByteArray> png);
    void setLogoCache(std::filesystem::path folder) { logoFolder = std::move(folder); }
    // The member popover's chosen action on a member row of a club.
    void perform(DeskClubMember::Action action, const DeskClubMember& member, const DeskClub& club);

    // --- Club detail and months.
    // Loads the club's detail, members and rides of the last 60 days into its overview.
    QCoro::Task<> openClub(std::string clubID);
    // Requests the club's events of the month holding `month` and caches them.
    QCoro::Task<> loadMonth(std::string clubID, Date month, Calendar calendar);
    std::optional<DeskClubMonth> month(const std::string& clubID, Date month, const Calendar& calendar) const;
    static std::string monthKey(const std::string& clubID, Date monthStart);
    // A club by id among the rider's clubs, else the host clubs.
    std::optional<DeskClub> club(const std::string& id) const;
    const DeskClubOverview* overview(const std::string& id) const;
    // The club chosen by `selectedClubID`, else the first; none without clubs.
    const DeskClubOverview* selectedClub() const;

    // --- Events opened through links.
    // Loads an event by id into `linked` unless the lists hold it; a refusal leaves no trace.
    QCoro::Task<> loadLinked(std::string eventID);

signals:
    void loadedChanged();
    void selectedClubChanged();
    void eventsChanged();
    void clubsChanged();
    void monthsChanged();
    void signedInChanged();
    void loadErrorChanged();
    void noticeChanged();
    void reloadEnded();

private:
    std::optional<VelmoraSession> session() const { return sync ? sync() : std::nullopt; }
    // The service and session when a change may be sent for the account the lists hold.
    bool canSend() const;
    Date now() const;
    void setHome(DeskEventsHome value);
    void setClubs(std::vector<DeskClubOverview> value);
    void setFailure(std::optional<std::string> value);
    void setLinked(std::map<std::string, DeskEvent> value);
    void setMonths(std::map<std::string, DeskClubMonth> value);
    void setComplete(bool value);
    void startRefresh();
    QCoro::Task<> reload(std::shared_ptr<const DeskSocialService> service, VelmoraSession session);
    QCoro::Task<> sending(std::function<void()> undo, Work work, std::shared_ptr<const DeskSocialService> service,
                          VelmoraSession session, int64_t atGeneration);
    DeskClubOverview* editable(const std::string& clubID);

    std::shared_ptr<const DeskSocialService> service;
    SessionSource sync;
    std::shared_ptr<Scheduler> clock;
    bool preview = false;
    bool allClosed = false;

    DeskEventsHome homeValue;
    std::vector<DeskClubOverview> clubList;
    std::optional<std::string> chosenClub;
    bool loadedOnce = false;
    bool complete = false;
    std::optional<std::string> failure;
    std::map<std::string, DeskClub> hostClubList;
    std::map<std::string, DeskClubMonth> monthList;
    std::map<std::string, DeskEvent> linkedList;
    std::optional<std::string> linkFailure;
    int64_t generation = 0;
    std::optional<std::string> account;
    bool refreshing = false;
    std::optional<Date> lastReload;
    std::set<std::string> opened;
    std::set<std::string> sendingGoing;
    std::optional<std::string> noticeValue;
    std::filesystem::path logoFolder;
};

} // namespace tarvik
