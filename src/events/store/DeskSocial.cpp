/*
 * Keeps one rider's events and clubs in memory and in step with the account backend. A refresh
 * checks the session, runs at most one reload per account generation, and turns both replies into
 * lists through setters that store the value first and then emit the change signal. Resetting for
 * another account raises the generation, so a coroutine resuming with an older one finds its reply
 * outdated and drops it. Since the store can be destroyed while a coroutine is suspended, the
 * long-running ones hold a QPointer to it. A preview has no service, so its lists come from
 * samples and the request paths return early.
 */
#include "events/store/DeskSocial.h"

#include "events/DeskEventFormat.h"
#include "events/live/DeskSocialService.h"
#include "events/store/DeskEventReminders.h"
#include "foundation/Sleep.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <charconv>
#include <exception>
#include <string_view>
#include <system_error>

namespace tarvik {

void DeskSocial::setService(std::shared_ptr<const DeskSocialService> value, SessionSource source,
                            std::shared_ptr<Scheduler> scheduler)
{
    service = std::move(value);
    sync = std::move(source);
    clock = std::move(scheduler);
    emit signedInChanged();
}

void DeskSocial::setPreview(std::shared_ptr<Scheduler> scheduler)
{
    preview = true;
    service.reset();
    sync = nullptr;
    clock = std::move(scheduler);
    emit signedInChanged();
}

bool DeskSocial::isSignedOut() const
{
    // Checked first, because a preview has neither service nor session source and would otherwise
    // count as signed out.
    if (preview)
        return false;
    return !service || !sync || !session();
}

std::vector<DeskEventReminder> DeskSocial::reminders() const { return DeskEventReminders::of(*this, now()); }

// Before a scheduler is set, the system clock answers, so callers need no null check.
Date DeskSocial::now() const { return clock ? clock->now() : Date::systemNow(); }

void DeskSocial::setSelectedClubID(std::optional<std::string> id)
{
    if (id == chosenClub)
        return;
    chosenClub = std::move(id);
    emit selectedClubChanged();
}

void DeskSocial::setHome(DeskEventsHome value)
{
    homeValue = std::move(value);
    emit eventsChanged();
}

void DeskSocial::setClubs(std::vector<DeskClubOverview> value)
{
    clubList = std::move(value);
    emit clubsChanged();
    // Club hosts are named from this list.
    emit eventsChanged();
}

void DeskSocial::setFailure(std::optional<std::string> value)
{
    if (failure == value)
        return;
    failure = std::move(value);
    emit loadErrorChanged();
}

void DeskSocial::setLinked(std::map<std::string, DeskEvent> value)
{
    if (value == linkedList)
        return;
    linkedList = std::move(value);
    emit eventsChanged();
}

void DeskSocial::setMonths(std::map<std::string, DeskClubMonth> value)
{
    if (value == monthList)
        return;
    monthList = std::move(value);
    emit monthsChanged();
}

void DeskSocial::setComplete(bool value)
{
    if (complete == value)
        return;
    complete = value;
    emit loadedChanged();
}

void DeskSocial::load()
{
    // The flag is never cleared, not even by a reset, so the samples are put in at most once.
    if (!loadedOnce) {
        loadedOnce = true;
        // A preview shows the sample lists, placed around this moment.
        if (preview) {
            Sample shown = sample(now(), false);
            setClubs(std::move(shown.clubs));
            setHome(std::move(shown.home));
            setComplete(true);
        }
    }
    // A preview ends here too, having no service.
    if (!service || allClosed)
        return;
    // Exactly 30 s after the last reload began is still fresh.
    if (lastReload && now().secondsSince(*lastReload) <= staleSeconds)
        return;
    // Only the start time of the last reload matters above, so one that failed 10 s ago also holds
    // back a new one until 30 s have passed.
    startRefresh();
}

void DeskSocial::startRefresh()
{
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with the temporary lambda at the first suspension. The task is
    // dropped on purpose and runs on by itself.
    [](QPointer<DeskSocial> self) -> QCoro::Task<> {
        if (self)
            co_await self->refresh();
    }(QPointer<DeskSocial>(this));
}

QCoro::Task<> DeskSocial::keepFresh(CancelToken token)
{
    const QPointer<DeskSocial> self(this);
    load();
    if (!service || !clock || allClosed)
        co_return;
    // A local copy keeps the scheduler alive for the sleep even if the store goes or gets another
    // clock meanwhile.
    const std::shared_ptr<Scheduler> scheduler = clock;
    // The first refresh comes from the load; each next one a minute after the last ended.
    while (true) {
        const bool slept = co_await sleepFor(*scheduler, refreshSeconds, token);
        if (!slept || !self)
            co_return;
        // The token is not passed on: cancelling during a reload lets it finish, and the next
        // sleep ends the loop.
        co_await self->refresh();
        if (!self)
            co_return;
    }
}

QCoro::Task<bool> DeskSocial::whenLoaded(CancelToken token)
{
    const QPointer<DeskSocial> self(this);
    load();
    // For a preview the load above has just filled the lists, so this answers true at once.
    if (!service || !clock || allClosed)
        co_return complete;
    // If the load has started a reload, this joins it; if the lists were still fresh, it forces a
    // new one.
    co_await refresh();
    const std::shared_ptr<Scheduler> scheduler = clock;
    // Polls once a second. Neither flag may be set after the refresh, for instance when no rider
    // is signed in or the account changed midway; a later reload then ends the wait.
    while (self && !self->complete && !self->failure && !token.isCancelled())
        co_await sleepFor(*scheduler, 1.0, token);
    co_return self && self->complete;
}

QCoro::Task<> DeskSocial::refresh()
{
    if (!service || !sync)
        co_return;
    const QPointer<DeskSocial> self(this);
    const std::optional<VelmoraSession> current = session();
    if (!current) {
        if (account)
            reset();
        co_return;
    }
    // Also true on the first refresh, when no account is held yet.
    if (account != current->userID) {
        reset();
        account = current->userID;
    }
    if (refreshing) {
        // One reload at a time: this caller waits for the one under way.
        co_await qCoro(this, &DeskSocial::reloadEnded);
        co_return;
    }
    refreshing = true;
    // Read after the reset above, which raises the generation; taken earlier, it would never match
    // at the end.
    const int64_t atGeneration = generation;
    co_await reload(service, *current);
    if (!self)
        co_return;
    // A reset meanwhile has forgotten this reload; a newer one may be under way.
    if (generation == atGeneration)
        refreshing = false;
    emit reloadEnded();
}

QCoro::Task<> DeskSocial::reload(std::shared_ptr<const DeskSocialService> calls, VelmoraSession current)
{
    const QPointer<DeskSocial> self(this);
    const int64_t atGeneration = generation;
    // Set before the requests go out, so freshness counts from the start of a reload, whether or
    // not it succeeds.
    lastReload = now();
    // Both requests go out at once.
    auto clubsCall = calls->clubs(current);
    auto eventsCall = calls->events(std::nullopt, std::nullopt, std::nullopt, current);
    std::vector<DeskAPIClub> clubReply;
    std::vector<DeskAPIEvent> eventReply;
    std::optional<std::string> error;
    try {
        clubReply = co_await std::move(clubsCall);
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    try {
        // After a failed club list the events' answer is only waited for, never used.
        eventReply = co_await std::move(eventsCall);
    } catch (const std::exception& thrown) {
        if (!error)
            error = thrown.what();
    }
    // Checked before errors are looked at, so a failure of the previous account's request is not
    // shown to the next rider.
    if (!self || !isCurrent(current, atGeneration))
        co_return;
    // The lists keep what they held; only the error text changes.
    if (error) {
        setFailure(error);
        co_return;
    }
    apply(clubReply, eventReply);
    setFailure(std::nullopt);
    // Opened clubs and their cached months come again, one after another.
    const std::set<std::string> open = opened;
    // Walks a copy, since the set may change while a club is loading.
    for (const std::string& clubID : open) {
        co_await openClub(clubID);
        if (!self || !isCurrent(current, atGeneration))
            co_return;
        // The space ends the id: the prefix "c1 " does not match a key of club "c12".
        const std::string prefix = clubID + " ";
        // Start times are gathered before any month loads, because a load may replace the map
        // being walked here.
        std::vector<Date> starts;
        for (const auto& [key, month] : monthList) {
            if (!key.starts_with(prefix))
                continue;
            // Read whatever the process locale, as the key was written; a key whose tail is no
            // number is passed over.
            const std::string_view rest = std::string_view(key).substr(prefix.size());
            double seconds = 0;
            const auto read = std::from_chars(rest.data(), rest.data() + rest.size(), seconds);
            if (read.ec == std::errc() && read.ptr == rest.data() + rest.size())
                starts.push_back(Date::fromUnix(seconds));
        }
        for (const Date start : starts) {
            co_await loadMonth(clubID, start, Calendar::systemLocal(2));
            if (!self || !isCurrent(current, atGeneration))
                co_return;
        }
    }
}

void DeskSocial::apply(const std::vector<DeskAPIClub>& clubs, const std::vector<DeskAPIEvent>& events)
{
    std::map<std::string, DeskClub> hosts;
    for (const DeskAPIEvent& event : events) {
        if (!event.host.club || hosts.contains(event.host.club->id))
            continue;
        const DeskAPIClubRef& ref = *event.host.club;
        DeskClub club;
        club.id = ref.id;
        club.name = ref.name;
        club.logoURL = ref.logoUrl;
        // Keeps the low 24 bits: 0xFF3366CC becomes 0x3366CC, and -1 becomes 0xFFFFFF.
        club.color = static_cast<uint32_t>(ref.color) & 0xFFFFFFu;
        club.role = DeskClubRole::member;
        hosts.emplace(club.id, std::move(club));
    }
    if (hosts != hostClubList) {
        hostClubList = std::move(hosts);
        emit eventsChanged();
    }

    std::vector<DeskEvent> list;
    for (const DeskAPIEvent& event : DeskAPIEvent::collapsingSeries(events))
        list.push_back(DeskEvent::fromAPI(event));

    std::vector<DeskClubOverview> next;
    std::set<std::string> clubIDs;
    for (const DeskAPIClub& wire : clubs) {
        clubIDs.insert(wire.id);
        // Starts from the overview already held, so details the club list does not carry survive a
        // reload. The local name hides the lookup method, hence the explicit `this` below.
        DeskClubOverview overview;
        if (const DeskClubOverview* existing = this->overview(wire.id))
            overview = *existing;
        // Join requests already loaded stay only while the backend still counts at least one; a
        // count of 0 or none empties them.
        const bool keepsRequests = wire.requestCount && *wire.requestCount >= 1;
        overview.club = DeskClub::fromAPI(wire, keepsRequests ? overview.club.requests : std::vector<DeskClubMember> {});
        overview.upcoming.clear();
        for (const DeskEvent& event : list)
            if (event.host.kind == DeskEvent::Host::Kind::club && event.host.id == wire.id)
                overview.upcoming.push_back(event);
        next.push_back(std::move(overview));
    }
    setClubs(std::move(next));
    setHome(DeskEventsHome(list, clubIDs));
    // Clubs the rider no longer belongs to are forgotten here, so the reload does not open them
    // again.
    std::erase_if(opened, [&clubIDs](const std::string& id) { return !clubIDs.contains(id); });
    // Comes last, so whoever reacts to the loaded flag finds clubs and home already filled.
    setComplete(true);
}

void DeskSocial::fill(const std::vector<DeskEvent>& events, std::vector<DeskClubOverview> clubs)
{
    // Ids are collected before the clubs are moved away below.
    std::set<std::string> clubIDs;
    for (const DeskClubOverview& overview : clubs)
        clubIDs.insert(overview.club.id);
    setClubs(std::move(clubs));
    DeskEventsHome sections(events, clubIDs);
    // The hero event is carried over from the current home, as the new sections are about to
    // replace it whole.
    sections.special = homeValue.special;
    setHome(std::move(sections));
    setFailure(std::nullopt);
    setComplete(true);
}

void DeskSocial::accountDidChange()
{
    if (!service)
        return;
    const std::optional<VelmoraSession> current = session();
    const std::optional<std::string> user = current ? std::optional(current->userID) : std::nullopt;
    // Compares user ids only: a renewed session of the same rider keeps the lists.
    if (user == account)
        return;
    reset();
    emit signedInChanged();
    // After a sign-out this refresh finds no session and ends at once.
    if (!allClosed)
        startRefresh();
}

void DeskSocial::reset()
{
    // Marked unloaded first: whoever follows the lists while they count as loaded (the reminder
    // schedule) must never read the previous account's lists under the next one.
    setComplete(false);
    setHome({});
    setClubs({});
    if (!hostClubList.empty()) {
        hostClubList.clear();
        emit eventsChanged();
    }
    setMonths({});
    setLinked({});
    linkFailure.reset();
    setSelectedClubID(std::nullopt);
    setNotice(std::nullopt);
    setFailure(std::nullopt);
    account.reset();
    // Without this, the next account's refresh would wait for the old reload instead of starting
    // its own.
    refreshing = false;
    lastReload.reset();
    opened.clear();
    sendingGoing.clear();
    // Raised before waiters wake, so a reply requested under generation 3 is refused once this
    // reads 4.
    ++generation;
    // Callers waiting for a reload of the old account wait no longer.
    emit reloadEnded();
}

bool DeskSocial::isCurrent(const VelmoraSession& captured, int64_t atGeneration) const
{
    // The generation catches what the session cannot: after a reset, the same rider with an equal
    // session still must not receive the older reply.
    if (!sync || generation != atGeneration)
        return false;
    const std::optional<VelmoraSession> current = session();
    return current && *current == captured;
}

bool DeskSocial::canSend() const
{
    if (!service || !sync)
        return false;
    const std::optional<VelmoraSession> current = session();
    // The held account must match too. Between a change of session and the reset, the lists still
    // belong to the previous rider, and a change made on them must not go out under the new one.
    return current && account && *account == current->userID;
}

std::string DeskSocial::hostName(const DeskEvent& event) const
{
    return DeskEventFormat::hostName(event, [this](const std::string& id) -> std::optional<std::string> {
        // Looks among the rider's own clubs and the host clubs, which is why a change to either
        // list also emits `eventsChanged`.
        if (const auto found = club(id))
            return found->name;
        return std::nullopt;
    });
}

void DeskSocial::setNotice(std::optional<std::string> text)
{
    if (noticeValue == text)
        return;
    noticeValue = std::move(text);
    emit noticeChanged();
}

ScheduledWork DeskSocial::expireNotice(const std::string& text)
{
    // Without a clock the notice stays until it is dismissed or replaced.
    if (!clock)
        return {};
    // The text is captured by copy, as the caller's string may be gone by then. If another notice
    // replaces it after 4 s, this timer finds a different text at 6 s and leaves that one showing.
    return clock->after(noticeSeconds, [self = QPointer<DeskSocial>(this), text] {
        if (self && self->noticeValue == text)
            self->setNotice(std::nullopt);
    });
}

} // namespace tarvik
